// The apps-info request at start.
#include "ServerFixture.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "store/server/AppsInfoController.h"

namespace zorv::test {
namespace {

class AppsInfo : public ServerTest {
protected:
    // Runs one start request and returns the data of its completion event. The log is attached
    // before init so that the event cannot be missed, and settle leaves time for a wrong second
    // event to show up in the count.
    QVariantMap runInit() {
        auto& apps = AppsInfoController::instance();
        EventLog log(&apps, QZEventConstants::EVENT_APPS_INFO_COMPLETE);
        apps.init();
        EXPECT_TRUE(waitFor([&] { return log.count() > 0; }));
        settle();
        EXPECT_EQ(log.count(), 1);
        return log.last();
    }
};

TEST_F(AppsInfo, TakesTheSessionId) {
    const QVariantMap data = runInit();
    const QDomElement info = UIEvent::element(data.value("xmlAppInfo"));
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(info.tagName(), "appsinfo");
    const auto sent = server->requestsTo("getAppsInfoX.do");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_TRUE(sent[0].body.isEmpty());
    // The server records the session id of each request, so this compares the stored id with the
    // one really used.
    EXPECT_EQ(ManageModel::instance().strSessionId, sent[0].sessionId);
    EXPECT_EQ(ManageModel::instance().appBaseURL, server->baseUrl());
}

TEST_F(AppsInfo, BaseServerIsTakenOnlyWhenSafe) {
    struct {
        const char* url;
        const char* expected; // "" keeps the old base address
    } const cases[] = {
        {"https://docs.example.com/zorv", "https://docs.example.com/zorv/"},
        {"https://docs.example.com/zorv/", "https://docs.example.com/zorv/"},
        {"http://127.0.0.1:9/zorv", "http://127.0.0.1:9/zorv/"},
        {"http://docs.example.com/zorv", ""},
        {"ftp://docs.example.com/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // An accepted case replaces the base address, so it is set back before each run.
        ManageModel::instance().appBaseURL = server->baseUrl();
        server->setBaseServer(c.url);
        runInit();
        EXPECT_EQ(ManageModel::instance().appBaseURL,
                  *c.expected ? QString(c.expected) : server->baseUrl());
    }
}

TEST_F(AppsInfo, FailedRequestChangesNothing) {
    // A known old value is needed to see that the failure left it alone.
    ManageModel::instance().strSessionId = "before";
    server->setFault("getAppsInfoX.do", DocServer::Fault::status1("IGN500", "Down"));
    const QVariantMap data = runInit();
    // The completion event still comes after a failure, only without this key.
    EXPECT_FALSE(data.contains("xmlAppInfo"));
    EXPECT_EQ(ManageModel::instance().strSessionId, "before");
    EXPECT_EQ(ManageModel::instance().appBaseURL, server->baseUrl());
}

} // namespace
} // namespace zorv::test
