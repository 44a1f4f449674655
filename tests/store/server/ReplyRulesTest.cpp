// The reply rules and the transport of the server client, against the
// loopback document server.
#include "ServerFixture.h"
#include "model/ManageConstants.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/Paths.h"
#include "store/server/DataController.h"
#include "store/server/ValidateResponse.h"

#include <QDomElement>
#include <QFile>
#include <QRegularExpression>

namespace zorv::test {
namespace {

// Tests go through a real request: a reply is planted on the server, DataController sends, and the
// result object is read from the event it dispatches.
class ReplyRules : public ServerTest {
protected:
    // Sends one request and waits for its one result.
    QVariantMap resultOf(const QString& url, const DataController::FormFields& fields = {},
                         int* resultCount = nullptr) {
        DataController controller;
        EventLog log(&controller, QZEventConstants::EVENT_REQ_RESULT);
        controller.send(url, fields);
        // The wait is longer than the fixture's 5000 ms transfer timeout, so a request that hangs
        // still ends with a result inside it.
        EXPECT_TRUE(waitFor([&] { return log.count() > 0; }, 8000));
        // Waiting on after the first result is what lets the count below notice a second one.
        settle();
        if (resultCount)
            *resultCount = log.count();
        EXPECT_EQ(log.count(), 1);
        // value(0) gives false when nothing was logged, so a missing result fails here without an
        // invalid access.
        EXPECT_TRUE(log.bubbles.value(0));
        return log.last();
    }
    // Plants the body as the reply of one endpoint and sends a request there. Which endpoint it is
    // doesn't matter, since only the body decides the result.
    QVariantMap answerTo(const QByteArray& body) {
        server->setFault(QStringLiteral("renameX.do"), DocServer::Fault::withBody(body));
        return resultOf(DataController::address(QStringLiteral("renameX.do")));
    }
};

// One reply body and the result object it must produce. The two flags record whether a key is
// present, which the expected texts alone can't express.
struct ReplyCase {
    const char* body;
    const char* result;
    const char* type;    // "" when none
    const char* message; // "" also for an empty message; see hasMessage
    bool hasMessage;
    bool hasXml;
};

TEST_F(ReplyRules, EachReplyGivesItsResultObject) {
    // Status 1 is a fault whose type depends on the code: IGN019 and IGN020 have their own types,
    // any other or missing code gives serverFailure. Status 2 is a constraint violation. Status 0,
    // an unlisted status such as 7 and no status at all count as success. Markup that doesn't
    // parse is a fault with a fixed message and no xmlResult, whereas an empty or plain text body
    // is a success.
    const ReplyCase cases[] = {
        {R"(<r status="1" code="IGN019" msg="Session over"/>)", "Fault", "sessionTimeOut",
         "Session over", true, true},
        {R"(<r status="1" code="IGN020" msg="Elsewhere"/>)", "Fault", "duplicateLogin", "Elsewhere",
         true, true},
        {R"(<r status="1" code="IGN500" msg="Broken"/>)", "Fault", "serverFailure", "Broken", true,
         true},
        {R"(<r status="1" msg="No code"/>)", "Fault", "serverFailure", "No code", true, true},
        {R"(<r status="1" code="IGN019"/>)", "Fault", "sessionTimeOut", "", true, true},
        {R"(<r status="2" msg="Limit reached"/>)", "Fault", "constraintViolation", "Limit reached",
         true, true},
        {R"(<r status="0"><a/></r>)", "Success", "", "", false, true},
        {R"(<r status="7"/>)", "Success", "", "", false, true},
        {R"(<r><a/></r>)", "Success", "", "", false, true},
        {R"(<r status="0"><unclosed></r>)", "Fault", "serverFailure",
         "Server failure. Please try after some time", true, false},
        {"", "Success", "", "", false, true},
        {"just some text", "Success", "", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const QVariantMap r = answerTo(c.body);
        EXPECT_EQ(r.value("result").toString(), c.result);
        EXPECT_EQ(r.value("type").toString(), c.type);
        // Reading a missing key gives the same empty string as an empty value, so presence is
        // checked separately.
        EXPECT_EQ(r.contains("type"), *c.type != '\0');
        EXPECT_EQ(r.contains("message"), c.hasMessage);
        EXPECT_EQ(r.value("message").toString(), c.message);
        EXPECT_EQ(r.contains("xmlResult"), c.hasXml);
    }
}

TEST_F(ReplyRules, ReplyRootIsKeptWithoutWhitespaceText) {
    const QVariantMap r = answerTo("<r status=\"0\">\n  <documents>\n    <document id=\"7\"/>\n"
                                   "  </documents>\n</r>");
    const QDomElement root = ValidateResponse::xmlResult(r);
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root.tagName(), "r");
    // Text nodes count as children. Had the line breaks and indentation been kept, the root would
    // have three children: whitespace, documents and whitespace.
    EXPECT_EQ(root.childNodes().size(), 1);
    EXPECT_EQ(root.firstChildElement().childNodes().size(), 1);
    EXPECT_EQ(root.firstChildElement().firstChildElement().attribute("id"), "7");
}

TEST_F(ReplyRules, EmptyOrBareTextReplyHasNoChildren) {
    for (const QByteArray& body : {QByteArray(), QByteArray("OK")}) {
        const QDomElement root = ValidateResponse::xmlResult(answerTo(body));
        // The root must exist even for these bodies, so code that looks for child elements simply
        // finds none.
        ASSERT_FALSE(root.isNull());
        EXPECT_FALSE(root.hasChildNodes());
    }
}

TEST_F(ReplyRules, ErrorPageIsNeverASuccess) {
    // A well-formed error page with HTTP status 500 must not count as the
    // server's success.
    server->setFault(QStringLiteral("renameX.do"), DocServer::Fault::httpError(500));
    const QVariantMap r = resultOf(DataController::address(QStringLiteral("renameX.do")));
    EXPECT_EQ(r.value("result"), "Fault");
    EXPECT_EQ(r.value("type"), "serverFailure");
    // The message is the client's fixed text, the same as for markup that doesn't parse, and
    // nothing from the error page.
    EXPECT_EQ(r.value("message"), "Server failure. Please try after some time");
}

TEST_F(ReplyRules, TransportFailureMessageFollowsOnlineState) {
    const QString url = DataController::address(QStringLiteral("renameX.do"));
    server->stop(); // nothing listens any more: connection refused
    struct {
        bool online;
        const char* type;
        const char* message;
    } const cases[] = {
        {true, "serverFailure", "Server failure. Please try after some time"},
        {false, "internetConnectionFailure", "Please check your internet connection"},
    };
    // Both rounds meet the same refused connection. Only the online flag differs, and it alone
    // decides the type and the message.
    for (const auto& c : cases) {
        ManageModel::instance().isNetStatus = c.online;
        const QVariantMap r = resultOf(url);
        EXPECT_EQ(r.value("result"), "Fault");
        EXPECT_EQ(r.value("type"), c.type);
        EXPECT_EQ(r.value("message"), c.message);
        // No reply was received, so there is no XML to hand on.
        EXPECT_FALSE(r.contains("xmlResult"));
    }
}

TEST_F(ReplyRules, HangingRequestEndsOnceAfterTheTimeout) {
    // Shortens the wait for this test only, as TearDown puts the default back. It has to be set
    // before the request is sent.
    HttpClient::instance().setTransferTimeout(500);
    server->setFault(QStringLiteral("logoutX.do"), DocServer::Fault::hang());
    const QVariantMap r = resultOf(DataController::address(QStringLiteral("logoutX.do")));
    EXPECT_EQ(r.value("result"), "Fault");
    EXPECT_EQ(r.value("type"), "serverFailure");
    server->releaseHanging();
    // The controller that sent the request is gone by now, so this gives a late answer the chance
    // to arrive with nobody waiting for it.
    settle(300);
}

TEST_F(ReplyRules, DroppedConnectionEndsOnce) {
    server->setFault(QStringLiteral("logoutX.do"), DocServer::Fault::drop());
    // The fixture left the client online, so a lost connection is reported as a server failure and
    // not as a missing internet connection.
    const QVariantMap r = resultOf(DataController::address(QStringLiteral("logoutX.do")));
    EXPECT_EQ(r.value("result"), "Fault");
    EXPECT_EQ(r.value("type"), "serverFailure");
    EXPECT_FALSE(r.contains("xmlResult"));
}

TEST_F(ReplyRules, PlainAddressOutsideLoopbackIsRefused) {
    // The online flag makes the expected type definite, since an offline client would report
    // internetConnectionFailure.
    ManageModel::instance().isNetStatus = true;
    const QVariantMap r = resultOf(QStringLiteral("http://docs.example.com/renameX.do?docId=1"));
    EXPECT_EQ(r.value("result"), "Fault");
    EXPECT_EQ(r.value("type"), "serverFailure");
}

TEST_F(ReplyRules, QueryValuesArriveWhole) {
    // Holds the characters that have a meaning in a query, plus a non-ASCII letter. Any one left
    // raw could split, cut or change the value.
    const QString name = QStringLiteral("Plan & budget = 100% + more/less ü?#");
    resultOf(DataController::address(QStringLiteral("renameX.do"),
                                     {{"docId", "42"}, {"newName", name}}));
    const auto sent = server->requestsTo("renameX.do");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "POST");
    // Exactly two names: an unencoded ampersand in the value would have produced a third.
    EXPECT_EQ(sent[0].queryNames(), QStringList({"docId", "newName"}));
    EXPECT_EQ(sent[0].queryValue("newName"), name);
    // No form fields were given, so the POST carries nothing in its body.
    EXPECT_TRUE(sent[0].body.isEmpty());
}

TEST_F(ReplyRules, FormFieldsTravelUrlEncodedAsText) {
    QDomDocument doc;
    QDomElement xml = doc.createElement("slides");
    xml.setAttribute("theme", "a&b");
    doc.appendChild(xml);
    // Each field type has its own text form. The double 1700000000123.0 must arrive as
    // 1700000000123, without an exponent or a decimal point, while 0.5 keeps its fraction, true
    // becomes a word and an element becomes its markup.
    resultOf(DataController::address(QStringLiteral("updateDocSharedUsersX.do")),
             {{"docId", "Q&A = yes"},
              {"v", 1700000000123.0},
              {"ratio", 0.5},
              {"publicDoc", true},
              {"filterName[0]", "doc.type"},
              {"content", UIEvent::element(xml)}});
    const auto sent = server->requestsTo("updateDocSharedUsersX.do");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].contentType.startsWith("application/x-www-form-urlencoded"));
    EXPECT_TRUE(sent[0].contentType.contains("UTF-8", Qt::CaseInsensitive));
    EXPECT_TRUE(sent[0].query.isEmpty());
    EXPECT_EQ(sent[0].formValue("docId"), "Q&A = yes");
    EXPECT_EQ(sent[0].formValue("v"), "1700000000123");
    EXPECT_EQ(sent[0].formValue("ratio"), "0.5");
    EXPECT_EQ(sent[0].formValue("publicDoc"), "true");
    EXPECT_EQ(sent[0].formValue("filterName[0]"), "doc.type");
    // The &amp; is XML escaping inside the serialised element. The form encoding is a separate
    // layer that has already been undone here.
    EXPECT_EQ(sent[0].formValue("content"), "<slides theme=\"a&amp;b\"/>");
    // Names travel as they are, values fully encoded.
    EXPECT_TRUE(sent[0].body.contains("filterName[0]=doc.type"));
    // This looks at the raw body because formValue returns decoded text, which would not show how
    // the space was written.
    EXPECT_TRUE(sent[0].body.contains("docId=Q%26A%20%3D%20yes"));
}

TEST_F(ReplyRules, SessionCookieRidesOnLaterRequests) {
    resultOf(DataController::address(QStringLiteral("getAppsInfoX.do")));
    resultOf(DataController::address(QStringLiteral("logoutX.do")));
    const auto sent = server->requests();
    ASSERT_EQ(sent.size(), 2);
    // SetUp emptied the cookie jar, so the first request has no session to show. The second must
    // carry the one the server assigned to the first, even though it goes to another endpoint.
    EXPECT_TRUE(sent[0].cookie.isEmpty());
    EXPECT_TRUE(sent[1].cookie.contains(sent[0].sessionId));
    EXPECT_EQ(sent[1].sessionId, sent[0].sessionId);
}

TEST_F(ReplyRules, StoredReplyFollowsTheSameRules) {
    const QString path = Paths::instance().storageFolder() + "/docInfo.xml";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<r status="1" code="IGN028" msg="No right"/>)");
    // Closing flushes the text to disk before the controller reads the file.
    f.close();
    DataController controller;
    EventLog log(&controller, QZEventConstants::EVENT_REQ_RESULT);
    controller.sendLocalFile(path);
    EXPECT_EQ(log.count(), 0); // later, like a request
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));
    // IGN028 has no type of its own, so it falls under serverFailure, and the code stays readable
    // in the XML.
    EXPECT_EQ(log.last().value("type"), "serverFailure");
    EXPECT_EQ(ValidateResponse::xmlResult(log.last()).attribute("code"), "IGN028");

    // A missing file is treated like a failed request, so the online flag chooses the type here
    // too.
    ManageModel::instance().isNetStatus = false;
    controller.sendLocalFile(path + ".missing");
    // The same log is still listening, so the second result brings the count to two.
    ASSERT_TRUE(waitFor([&] { return log.count() == 2; }));
    EXPECT_EQ(log.last().value("type"), "internetConnectionFailure");
}

TEST_F(ReplyRules, ByteAndTextRepliesComeInStrResult) {
    const QString id = server->addPresentation("Deck", {{"content.xml", "<slides/>"}}, "");
    Q_UNUSED(id);
    DataController controller;
    EventLog log(&controller, QZEventConstants::EVENT_REQ_RESULT);
    // With this result type the reply text goes into strResult as it came, so the markup itself
    // can be searched.
    controller.send(DataController::address("getThemes.do"), {{"userId", "1"}},
                    DataController::RESULT_TYPE_TEXT);
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));
    EXPECT_EQ(log.last().value("result"), "Success");
    EXPECT_TRUE(log.last().value("strResult").toString().contains("<themes>"));
}

} // namespace
} // namespace zorv::test
