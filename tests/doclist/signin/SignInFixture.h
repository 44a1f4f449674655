/*
 * Gives the sign-in tests a common base: a loopback server that the application is pointed at, a
 * recorder for dispatched events, and helpers for simulated input. SignInTest starts a new server
 * for each test and resets the process-wide model, login state, cookies and timeout, so that no
 * test inherits a session from the one before. Events subscribes to named events on one target and
 * keeps their names and data in order of arrival. Tests act on the screen through the tap and
 * swipe helpers and then query that recorder.
 */
#pragma once

#include "docserver/DocServer.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/net/CookieJar.h"
#include "platform/net/HttpClient.h"
#include "store/server/ValidateLogin.h"
#include "support/SceneInput.h"
#include "support/TestSupport.h"
#include "ui/PlatformEvents.h"
#include "ui/UIButton.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QObject>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// Collects the data of every event of one name dispatched on a target.
class Events : public QObject {
public:
    // One call appends to the three lists, so equal positions belong to the same event. last()
    // finds a position in names and reads data there, so a test must clear both lists together
    // before it calls last() again.
    Events(QObject* target, const QList<EventName>& types) {
        for (const EventName& type : types)
            EventDispatcher::instance().addEventListener(target, type, this, type,
                                                         [this, type](Event& e) {
                                                             names.append(type);
                                                             data.append(e.data);
                                                             bubbles.append(e.bubbles());
                                                         });
    }
    int count(const QString& type) const { return names.count(type); }
    QVariantMap last(const QString& type) const {
        for (qsizetype i = names.size() - 1; i >= 0; --i)
            if (names[i] == type)
                return data[i];
        // An event that was never seen and one with empty data look the same here, so check
        // count() when the difference matters.
        return {};
    }
    QStringList names;
    QList<QVariantMap> data;
    QList<bool> bubbles;
};

inline void tap(UIButton* button) {
    // Dispatches the click straight to the button, past the scene. The test for enabled and
    // visible stands in for what real input would respect, and a null button is ignored.
    if (button && button->isEnabled() && button->isVisible())
        EventDispatcher::instance().dispatchEvent(button,
                                                  Event(PlatformEvents::CLICK, true, false, {}));
}

// Real scene mouse input, turned into taps and swipes by the pointer bridge.
inline void tapAt(QGraphicsScene& scene, QPointF p) {
    SceneInput(&scene).click(p);
}
inline void swipeOn(QGraphicsScene& scene, QPointF from, QPointF to) {
    SceneInput(&scene).drag(from, to);
}

// The loopback server as the app's base address, online, signed out.
class SignInTest : public testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<DocServer>();
        // The address is read from the server below, so SetUp stops if it did not start.
        ASSERT_TRUE(server->start());
        auto& model = ManageModel::instance();
        model.appBaseURL = server->baseUrl();
        model.isNetStatus = true;
        model.strAppType = QStringLiteral("zorv");
        model.signOut();
        ValidateLogin::instance().resetState();
        HttpClient::instance().cookieJar().clear();
        HttpClient::instance().setTransferTimeout(5000);
    }
    void TearDown() override {
        // Login state and timeout belong to shared instances that outlive the server, so they are
        // reset here and not left to the next test.
        ValidateLogin::instance().resetState();
        HttpClient::instance().setTransferTimeout(HttpClient::DEFAULT_TRANSFER_TIMEOUT_MS);
        server.reset();
    }
    std::unique_ptr<DocServer> server;
};

} // namespace zorv::test
