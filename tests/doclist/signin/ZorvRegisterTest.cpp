/*
 * Checks registration in two parts. The first calls the static form checks directly, with tables
 * of good and bad input. The second runs the whole screen against the loopback server, where a
 * successful registration goes on to sign in and remember the account, and a failed one returns
 * the form to its ready state. Input that fails a check must stop before any request is sent.
 */
#include "doclist/ZorvRegister.h"

#include "SignInFixture.h"
#include "doclist/ZorvLogin.h"
#include "platform/KeyValueStore.h"
#include "ui/SpriteTextFeild.h"

namespace zorv::test {
namespace {

TEST(RegisterChecks, FirstFailingCheckInOrder) {
    // The key names the check that failed; an empty key means the form passed.
    struct Case {
        const char* email;
        const char* pass;
        const char* retyped;
        const char* key;
    };
    // Each row mends the fault of the row before, so the next check in order shows. The fourth row
    // has two faults, differing passwords and a bad address, and the password mismatch must be
    // reported first.
    const Case cases[] = {
        {"", "", "", "emailempty"},
        {"a@b.com", "", "", "passwordempty"},
        {"a@b.com", "pw", "", "confirmpasswordempty"},
        {"not an email", "pw", "pw2", "passwordmatch"},
        {"not an email", "pw", "pw", "invalidemail"},
        {"ann@example.com", "pw", "pw", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZorvRegister::firstFailedCheck(c.email, c.pass, c.retyped), QString(c.key))
            << c.email;
}

TEST(RegisterChecks, EmailRule) {
    // Dots, hyphens and underscores may join letters and digits in the name, and capitals are
    // accepted on both sides. The last part of the domain may be as short as two letters.
    const char* good[] = {"ann.lee@example.com", "Ann_Lee-2@my-host.example.ORG", "a@b.co",
                          "x1.y2_z3@a-b-c.d.info"};
    // Covers separators that are doubled, mixed side by side, or at either end of a part, a domain
    // without a dot, a digit in its last part, and characters outside the allowed set.
    const char* bad[] = {"ann..lee@example.com", ".ann@example.com",  "ann.@example.com",
                         "ann@examplecom",       "ann@example.c0m",   "ann lee@example.com",
                         "ann+x@example.com",    "ann@@example.com",  "ann@ex@ample.com",
                         "ann@-example.com",     "ann@exa--mple.com", "ann@example..com",
                         "ann@example.",         "@example.com",      "ann@",
                         "ann-_lee@example.com"};
    for (const char* e : good)
        EXPECT_TRUE(ZorvRegister::isValidEmail(e)) << e;
    for (const char* e : bad)
        EXPECT_FALSE(ZorvRegister::isValidEmail(e)) << e;
    // A letter is a to z: other letters fail, those whose lower case is ASCII too.
    for (const char16_t* e : {u"j\u00f6rg@example.com", u"\u0130van@example.com",
                              u"ann@\u212Aiel.com", u"ann@example.\u0441om"})
        EXPECT_FALSE(ZorvRegister::isValidEmail(QString::fromUtf16(e)))
            << QString::fromUtf16(e).toStdString();
}

// Runs the registration screen without a scene, inside the server setup of SignInTest. The base is
// set up before the screen exists and torn down after it is deleted, so the screen never outlives
// what it talks to.
class RegisterScreen : public SignInTest {
protected:
    void SetUp() override {
        SignInTest::SetUp();
        screen = new ZorvRegister();
        screen->setSize(768, 1024);
        events =
            std::make_unique<Events>(screen, QList<EventName>{QZEventConstants::EVENT_LOGIN_SUCCESS,
                                                              QZEventConstants::EVENT_LOGIN_FAILURE,
                                                              EventConstants::EVENT_VIEW_CHANGE});
    }
    void TearDown() override {
        screen->clear();
        delete screen;
        SignInTest::TearDown();
    }
    void type(const QString& email, const QString& pass, const QString& retyped) {
        screen->emailField()->setText(email);
        screen->passwordField()->setText(pass);
        screen->retypeField()->setText(retyped);
    }
    // Either outcome ends the wait. A view change does not count, although it is recorded too.
    bool settled() const {
        return events->count("loginSuccess") + events->count("loginFailure") > 0;
    }
    ZorvRegister* screen = nullptr;
    std::unique_ptr<Events> events;
};

TEST_F(RegisterScreen, RegistersSignsInAndRemembers) {
    // An earlier skip choice is saved first, because registering must leave it in place, unlike
    // signing in on the login screen.
    KeyValueStore skip("ZorvLoginStatus");
    skip.setValue("skip", "true");
    skip.flush();
    type("new.user@example.com", "pw 1", "pw 1");
    tap(screen->registerButton());
    EXPECT_FALSE(screen->registerButton()->isEnabled());
    // Back is locked along with Register while the request is out, so the screen cannot be left
    // halfway.
    EXPECT_FALSE(screen->backButton()->isEnabled());
    EXPECT_EQ(screen->registerButton()->label(), "Registering..");
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(events->count("loginSuccess"), 1);
    EXPECT_TRUE(server->hasAccount("new.user@example.com"));
    // The screen signs in by itself after registering, and does so exactly once.
    EXPECT_EQ(server->countOf("loginX.do"), 1);
    EXPECT_EQ(ValidateLogin::rememberedUserName(), "new.user@example.com");
    EXPECT_EQ(ValidateLogin::rememberedPassword().value_or(""), "pw 1");
    EXPECT_EQ(KeyValueStore("ZorvLoginStatus").value("skip").toString(), "true");
}

TEST_F(RegisterScreen, KnownAddressShowsServerTextAndReturnsToReady) {
    // The address is already taken under another password, so the server refuses the registration
    // and the typed password must not be remembered.
    server->addAccount("ann@example.com", "pw");
    type("ann@example.com", "pw2", "pw2");
    tap(screen->registerButton());
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    const QVariantMap failure = events->last("loginFailure");
    // A refusal by the server carries no type, just its text; the exact wording is left open here
    // and it only has to be present.
    EXPECT_EQ(failure.value("type"), "");
    EXPECT_FALSE(failure.value("message").toString().isEmpty());
    EXPECT_TRUE(screen->registerButton()->isEnabled());
    EXPECT_TRUE(screen->backButton()->isEnabled());
    EXPECT_EQ(screen->registerButton()->label(), "Register");
    EXPECT_EQ(screen->emailField()->text(), "ann@example.com");
    EXPECT_FALSE(ValidateLogin::hasRememberedAccount());
}

TEST_F(RegisterScreen, FailedCheckSendsNothing) {
    // The passwords match and nothing is empty, so the address, whose domain has no dot, is the
    // one fault.
    type("ann@example", "pw", "pw");
    tap(screen->registerButton());
    EXPECT_TRUE(screen->registerButton()->isEnabled());
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(events->names.isEmpty());
}

// The registration form stands where the sign-in form stood, as wide.
TEST_F(RegisterScreen, FormIsAsWideAsTheSignInForm) {
    // The sign-in screen gets the same size as the registration screen, since the positions and
    // widths are compared as plain numbers.
    ZorvLogin login;
    login.setSize(768, 1024);
    for (const UIView* view : std::initializer_list<const UIView*>{
             screen->emailField(), screen->retypeField(), screen->registerButton()}) {
        EXPECT_DOUBLE_EQ(view->width(), login.emailField()->width());
        EXPECT_DOUBLE_EQ(view->x(), login.emailField()->x());
    }
    login.clear();
}

TEST_F(RegisterScreen, BackAsksForSignInView) {
    tap(screen->backButton());
    ASSERT_EQ(events->names, QStringList{"viewChangeHandler"});
    EXPECT_EQ(events->last("viewChangeHandler").value("screen"), "loginView");
    // Like the request for registration on the sign-in screen, this one bubbles up to a parent
    // that can switch views.
    EXPECT_TRUE(events->bubbles.last());
}

} // namespace
} // namespace zorv::test
