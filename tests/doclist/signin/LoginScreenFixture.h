#pragma once

#include "SignInFixture.h"
#include "doclist/ZorvLogin.h"
#include "ui/SpriteTextFeild.h"

#include <QGraphicsScene>

namespace zorv::test {

// The sign-in screen on a scene of its own, 768 x 1024, with every event it
// raises for the shell recorded; one password account on the server.
class LoginScreen : public SignInTest {
protected:
    inline static const QList<EventName> kScreenEvents = {
        QZEventConstants::EVENT_LOGIN_SUCCESS, QZEventConstants::EVENT_LOGIN_FAILURE,
        QZEventConstants::EVENT_CLOSE, EventConstants::EVENT_VIEW_CHANGE,
        EventConstants::EVENT_PROGRESS_BAR_UPDATE};

    void SetUp() override {
        SignInTest::SetUp();
        server->addAccount("ann@example.com", "s3cret pw");
        screen = new ZorvLogin();
        screen->setSize(768, 1024);
        scene.addItem(screen);
        events = std::make_unique<Events>(screen, kScreenEvents);
    }
    void TearDown() override {
        screen->clear();
        delete screen;
        SignInTest::TearDown();
    }
    void type(const QString& email, const QString& pass) {
        screen->emailField()->setText(email);
        screen->passwordField()->setText(pass);
    }
    bool settled() const {
        return events->count("loginSuccess") + events->count("loginFailure") > 0;
    }

    QGraphicsScene scene;
    ZorvLogin* screen = nullptr;
    std::unique_ptr<Events> events;
};

} // namespace zorv::test
