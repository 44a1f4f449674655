/*
 * Gives each server test a loopback server of its own and a way to observe the events the client
 * dispatches. The model, the login, the cookie jar and the HTTP client are singletons that outlive
 * a test, so SetUp points them at the new server and resets them, and TearDown restores what could
 * affect later tests. A test creates an EventLog before it triggers an action, waits for the count
 * to rise, then reads the data.
 */
#pragma once

#include "docserver/DocServer.h"
#include "model/ManageModel.h"
#include "platform/EventDispatcher.h"
#include "platform/net/CookieJar.h"
#include "platform/net/HttpClient.h"
#include "store/server/ValidateLogin.h"
#include "support/TestSupport.h"

#include <QObject>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QStrings in assertion messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline std::ostream& operator<<(std::ostream& os, const QString& text) {
    return os << text.toStdString();
}

namespace zorv::test {

// Collects the data of every event of one name dispatched on a target.
class EventLog : public QObject {
public:
    // The log must exist before the action it observes, because earlier events are not collected.
    EventLog(QObject* target, const EventName& type) {
        EventDispatcher::instance().addEventListener(target, type, this, QStringLiteral("log"),
                                                     [this](Event& e) {
                                                         events.append(e.data);
                                                         bubbles.append(e.bubbles());
                                                     });
    }
    int count() const { return events.size(); }
    // Gives an empty map when nothing was logged, so checks on it fail without an invalid access.
    QVariantMap last() const { return events.isEmpty() ? QVariantMap() : events.last(); }
    QList<QVariantMap> events;
    QList<bool> bubbles;
};

// A started loopback server as the app's base address, online, signed out.
class ServerTest : public testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<DocServer>();
        ASSERT_TRUE(server->start());
        auto& model = ManageModel::instance();
        // The server has to be started before its base address is read.
        model.appBaseURL = server->baseUrl();
        model.isNetStatus = true;
        model.strAppType = QStringLiteral("zorv");
        model.signOut();
        ValidateLogin::instance().resetState();
        HttpClient::instance().cookieJar().clear();
        HttpClient::instance().setTransferTimeout(5000);
    }
    void TearDown() override {
        ValidateLogin::instance().resetState();
        HttpClient::instance().setTransferTimeout(HttpClient::DEFAULT_TRANSFER_TIMEOUT_MS);
        server.reset();
    }

    // Lets any late answer arrive, so "exactly once" means once.
    static void settle(int ms = 150) {
        // The condition is never true, so waitFor runs for its full time.
        waitFor([] { return false; }, ms);
    }

    std::unique_ptr<DocServer> server;
};

} // namespace zorv::test
