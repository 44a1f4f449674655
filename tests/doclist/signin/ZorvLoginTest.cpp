/*
 * Exercises the sign-in screen against a loopback server: typed fields and a tap or key go in, and
 * recorded events, button state, stored account and server request counts come out. A sign-in
 * first fetches a key and then posts the credentials, so a fault in either step must end in one
 * failure notice. Tests that reach the server wait until the screen has settled before checking
 * the outcome; those that must not reach it check at once and look for an empty request list. The
 * account name goes to a key-value store and the password to the credential store.
 */
#include "LoginScreenFixture.h"
#include "platform/CredentialStore.h"
#include "platform/KeyValueStore.h"
#include "platform/input/DeviceInput.h"
#include "ui/SpriteTextFeild.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>

namespace zorv::test {
namespace {

TEST_F(LoginScreen, SuccessRemembersAccountWithPasswordOnlyInCredentialStore) {
    // Leaves an earlier skip choice on disk, so the check further down can show that a successful
    // sign-in removes it.
    KeyValueStore skip("ZorvLoginStatus");
    skip.setValue("skip", "true");
    skip.flush();
    EXPECT_TRUE(screen->emailField()->text().isEmpty());
    EXPECT_TRUE(screen->passwordField()->text().isEmpty());
    type("ann@example.com", "s3cret pw");
    tap(screen->loginButton());
    // Looked at straight after the tap, before the reply is waited for: the button is disabled so
    // that a second tap cannot start another sign-in.
    EXPECT_FALSE(screen->loginButton()->isEnabled());
    EXPECT_EQ(screen->loginButton()->label(), "Authenticating...");
    ASSERT_EQ(events->count("progressBarUpdate"), 1);
    EXPECT_EQ(events->last("progressBarUpdate").value("show"), true);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(events->count("loginSuccess"), 1);
    EXPECT_EQ(events->count("loginFailure"), 0);
    EXPECT_EQ(ManageModel::instance().strUserName, "ann@example.com");

    EXPECT_EQ(ValidateLogin::rememberedUserName(), "ann@example.com");
    EXPECT_EQ(ValidateLogin::rememberedPassword().value_or(""), "s3cret pw");
    // A new store object is opened, so this reads what was saved and not the copy held in skip.
    EXPECT_TRUE(KeyValueStore("ZorvLoginStatus").data().isEmpty());
    // Written at once, and no password in the key-value store file.
    QFile file(KeyValueStore("QZAIRStatus").filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_TRUE(stored.contains("ann@example.com"));
    // The search uses just the part before the space, so it would still match if the space were
    // stored in some encoded form.
    EXPECT_FALSE(stored.contains("s3cret"));
}

TEST_F(LoginScreen, RefusedOrUnreachableGivesOneNoticeAndReady) {
    // Only a refusal blames the credentials; a server or connection failure
    // gives the notice of the reply rules, and the account is not in question.
    struct Case {
        const char* name;
        const char* pass;
        std::function<void()> fault;
        const char* message;
    };
    // The server is not started again inside the loop, so the case that stops it has to stay last.
    const QList<Case> cases = {
        {"refused", "wrong", [] {}, "Invalid UserID/Password"},
        {"501 on sign-in", "s3cret pw",
         [this] { server->setFault("loginX.do", DocServer::Fault::httpError(501)); },
         "serverfailure"},
        {"unreadable reply", "s3cret pw",
         [this] { server->setFault("loginX.do", DocServer::Fault::notXml()); }, "serverfailure"},
        {"no key", "s3cret pw",
         [this] { server->setFault("getAuthKeyX.do", DocServer::Fault::httpError(500)); },
         "serverfailure"},
        {"server down", "s3cret pw", [this] { server->stop(); }, "serverfailure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are per case, so what the previous pass recorded is dropped first,
        // along with its server fault.
        events->names.clear();
        events->data.clear();
        server->clearFaults();
        c.fault();
        type("ann@example.com", c.pass);
        tap(screen->loginButton());
        ASSERT_TRUE(waitFor([&] { return settled(); }, 8000));
        EXPECT_EQ(events->count("loginSuccess"), 0);
        EXPECT_EQ(events->count("loginFailure"), 1);
        const QVariantMap failure = events->last("loginFailure");
        EXPECT_EQ(failure.value("message"), c.message);
        // The failure type follows from the message: the credentials text goes with a request to
        // check them, and everything else counts as a server failure.
        if (QString::fromLatin1(c.message) == "Invalid UserID/Password")
            EXPECT_EQ(failure.value("type"), "Please check credentials");
        else
            EXPECT_EQ(failure.value("type"), "serverFailure");
        // After any failure the form is usable again with the address still filled in, and no
        // account has been remembered.
        EXPECT_TRUE(screen->loginButton()->isEnabled());
        EXPECT_EQ(screen->loginButton()->label(), "Login");
        EXPECT_EQ(screen->emailField()->text(), "ann@example.com");
        EXPECT_FALSE(ValidateLogin::hasRememberedAccount());
    }
}

TEST_F(LoginScreen, EmptyFieldsSendNothing) {
    // Both fields empty, then each one alone: a single missing value is enough to stop the
    // sign-in.
    const QList<std::pair<QString, QString>> cases = {
        {"", ""}, {"ann@example.com", ""}, {"", "pw"}};
    for (const auto& [email, pass] : cases) {
        events->names.clear();
        events->data.clear();
        type(email, pass);
        tap(screen->loginButton());
        EXPECT_EQ(events->count("progressBarUpdate"), 0);
        // There is no wait before this, because the failure is sent during the tap itself.
        EXPECT_EQ(events->last("loginFailure").value("message"),
                  "User ID/Password can not be empty");
        EXPECT_EQ(events->last("loginFailure").value("type"), "Please check credentials");
        EXPECT_TRUE(screen->loginButton()->isEnabled());
    }
    // The key request is the first step of a sign-in, so none of these means that nothing was
    // started in any of the three cases.
    EXPECT_TRUE(server->requestsTo("getAuthKeyX.do").isEmpty());
}

TEST_F(LoginScreen, EnterSignsInOnlyWhileAFieldHasTheKeyboard) {
    type("ann@example.com", "s3cret pw");
    // The key event comes from the shared device input and not from a field, so the screen hears
    // it whatever has focus and must check for itself.
    auto enter = [] {
        EventDispatcher::instance().dispatchEvent(
            &DeviceInput::instance(),
            Event(DeviceInput::ENTER_KEY, false, false, {{"keyCode", DeviceInput::KEY_ENTER}}));
    };
    enter();
    EXPECT_TRUE(events->names.isEmpty());

    // A graphics item reports focus only while its scene is active, so the scene is told that its
    // window was activated before setFocus is called.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    screen->passwordField()->txtLabel()->setFocus();
    ASSERT_TRUE(screen->passwordField()->inFocus());
    enter();
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(events->count("loginSuccess"), 1);
}

TEST_F(LoginScreen, SkipRecordsChoiceAndCloses) {
    tap(screen->skipButton());
    EXPECT_EQ(events->names, QStringList{"close"});
    EXPECT_EQ(KeyValueStore("ZorvLoginStatus").value("skip").toString(), "true");
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(LoginScreen, RealTapOnSkip) {
    // Aims at the button's centre in scene coordinates, so the tap has to find the button by hit
    // testing instead of being dispatched to it.
    const QPointF centre = screen->skipButton()->mapToScene(
        QPointF(screen->skipButton()->width() / 2, screen->skipButton()->height() / 2));
    tapAt(scene, centre);
    EXPECT_EQ(events->names, QStringList{"close"});
    EXPECT_EQ(KeyValueStore("ZorvLoginStatus").value("skip").toString(), "true");
}

TEST_F(LoginScreen, BackClosesWithoutSkipAndRegisterAsksForRegistration) {
    tap(screen->backButton());
    EXPECT_EQ(events->names, QStringList{"close"});
    // Skip and Back both send close; the stored choice is what tells them apart.
    EXPECT_FALSE(KeyValueStore("ZorvLoginStatus").contains("skip"));
    tap(screen->registerButton());
    EXPECT_EQ(events->last("viewChangeHandler").value("screen"), "registerView");
    // The request bubbles, so a parent of the screen can act on it.
    EXPECT_TRUE(events->bubbles.last());
}

TEST_F(LoginScreen, ClearRemovesChildrenAndListeners) {
    // The pointer is fetched before clear() because the button is tapped afterwards, to show that
    // its listener is gone.
    UIButton* login = screen->loginButton();
    screen->clear();
    EXPECT_TRUE(screen->childItems().isEmpty());
    tap(login);
    EXPECT_TRUE(events->names.isEmpty());
}

} // namespace
} // namespace zorv::test
