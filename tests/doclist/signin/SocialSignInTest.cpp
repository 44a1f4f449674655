/*
 * Tests signing in through an outside provider, from the tap on a provider button to the confirmed
 * user, with a fake web view in place of a browser. A tap requests socialOauthLogin.do, the reply
 * names the provider page, and a web view opens on it. The tests fetch that page themselves to
 * learn the end address and then report this address through the fake view. The screen should
 * close the view, ask the server to confirm with authUser.do and raise a success or failure event.
 * Other tests break this chain at one step: a failed start, a refusal, a cancel, a skip or a
 * cleared screen.
 */
#include "FakeWebView.h"
#include "LoginScreenFixture.h"
#include "model/AppScaleValue.h"
#include "platform/CredentialStore.h"
#include "platform/KeyValueStore.h"
#include "platform/Xml.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>

namespace zorv::test {
namespace {

const QString kAccount = QStringLiteral("sam@example.com");

class SocialSignInTest : public LoginScreen {
protected:
    void SetUp() override {
        LoginScreen::SetUp();
        FakeWebView::install();
        server->setSocialAccount(kAccount);
        // The app's server session, as the apps-info reply names it.
        const QByteArray info = get(server->baseUrl() + "getAppsInfoX.do");
        // The session id is the jsid attribute of apps, which lies inside appsinfo below the root
        // element. The confirmation request later has to carry a matching session, so SetUp stops
        // if it is empty.
        const QDomElement apps =
            Xml::child(Xml::child(Xml::parse(info).value().documentElement(), "appsinfo"), "apps");
        ManageModel::instance().strSessionId = apps.attribute("jsid");
        ASSERT_FALSE(ManageModel::instance().strSessionId.isEmpty());
        KeyValueStore status("ZorvLoginStatus");
        // Presets the skip mark so that expectNothingRemembered() can show that a sign-in left it
        // alone. It is flushed because the checks read it through KeyValueStore objects of their
        // own.
        status.setValue("skip", "true");
        status.flush();
    }
    void TearDown() override {
        // The screen goes first, because clearing it may still close a web view that belongs to
        // the fake.
        LoginScreen::TearDown();
        FakeWebView::uninstall();
    }
    // Makes the asynchronous request blocking by waiting for its callback. The reply is used
    // without a check for failure, so call it for addresses that are expected to answer.
    QByteArray get(const QString& url) {
        QByteArray body;
        bool done = false;
        HttpClient::instance().get(QUrl(url), [&](const Result<HttpReply>& r) {
            body = r.value().body;
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return body;
    }
    // The order is that of the screen: the requests show 0 as facebook, 1 as linkedin and 2 as
    // google.
    UIButton* provider(int i) const { return screen->providerButtons()[i]; }
    // Sends real mouse input to the button's centre, unlike tap(), so the scene decides which item
    // receives it.
    void tapOn(UIButton* b) {
        tapAt(scene, b->mapToScene(QPointF(b->width() / 2, b->height() / 2)));
    }
    // Taps a provider button and waits for the provider page in the web view.
    FakeWebView* openProvider(int i = 0) {
        // Views of earlier passes may still be listed, so it waits for the number to grow and not
        // just for a view to exist.
        const int before = FakeWebView::views().size();
        tapOn(provider(i));
        EXPECT_TRUE(waitFor([&] { return FakeWebView::views().size() > before; }));
        FakeWebView* view = FakeWebView::last();
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(view ? view->loaded.size() : 0, 1);
        return view;
    }
    // Where the server's provider page sends the browser on to.
    QString endAddressOf(FakeWebView* view) {
        return SocialProvider::sendsOnTo(get(view->loaded.value(0).toString()));
    }
    void expectNothingRemembered() {
        EXPECT_TRUE(ValidateLogin::rememberedUserName().isEmpty());
        EXPECT_FALSE(ValidateLogin::rememberedPassword().has_value());
        EXPECT_EQ(KeyValueStore("ZorvLoginStatus").value("skip").toString(), "true");
    }
    // The state in which another attempt can start: no button locked and no busy sign left over.
    void expectReady() {
        EXPECT_EQ(screen->social()->state(), SocialSignIn::State::Ready);
        for (UIButton* b : screen->providerButtons())
            EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(screen->busyIndicator(), nullptr);
    }
};

// Pointed at, a provider button keeps its own colour; once the web view lies
// over the buttons, none of them keeps the pointed-at look.
TEST_F(SocialSignInTest, ProviderButtonsKeepTheirColourAndLoseThePointerUnderTheWebView) {
    const uint own[] = {0x3B5998, 0x0274B3, 0xD94A38};
    for (int i = 0; i < 3; ++i) {
        const QColor hover(QRgb(provider(i)->getStyle("rollOverColor").toUInt()));
        // Compares hue alone, so a lighter or darker shade passes. Hue runs from 0 to 1: the first
        // colour has about 0.613, so roughly 0.583 to 0.643 is accepted.
        EXPECT_NEAR(hover.hslHueF(), QColor(QRgb(own[i])).hslHueF(), 0.03) << i;
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        enter.setScenePos(provider(i)->sceneBoundingRect().center());
        // The hover event goes directly to the item, so the three buttons can be pointed at
        // together and the later check covers them all.
        scene.sendEvent(provider(i), &enter);
        EXPECT_TRUE(provider(i)->isHovered());
    }
    openProvider(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(provider(i)->isHovered()) << i;
}

TEST_F(SocialSignInTest, ProviderPageThenEndAddressSignsInTheConfirmedUser) {
    tapOn(provider(0));
    // Only the tapped button is locked while its request runs; the second one stays usable.
    EXPECT_FALSE(provider(0)->isEnabled());
    EXPECT_TRUE(provider(1)->isEnabled());
    ASSERT_EQ(events->count("progressBarUpdate"), 1);
    EXPECT_EQ(events->last("progressBarUpdate").value("show"), true);
    ASSERT_TRUE(waitFor([&] { return FakeWebView::last() != nullptr; }));
    FakeWebView* view = FakeWebView::last();
    const auto start = server->requestsTo("socialOauthLogin.do");
    ASSERT_EQ(start.size(), 1);
    EXPECT_EQ(start[0].method, "GET");
    EXPECT_EQ(start[0].queryValue("mode"), "client");
    EXPECT_EQ(start[0].queryValue("id"), "facebook");
    EXPECT_EQ(view->loaded.value(0).toString(),
              server->baseUrl() + "socialProviderPage.do?id=facebook");
    EXPECT_EQ(events->last("progressBarUpdate").value("show"), false);
    // Laid over the screen below the top bar, full width.
    EXPECT_EQ(view->stage, &scene);
    const double top = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_1;
    // The view starts below the top bar and its height is reduced by the same amount, so it ends
    // exactly at the screen's lower edge of 1024.
    EXPECT_EQ(view->viewPort, QRectF(0, top, 768, 1024 - top));
    EXPECT_NE(screen->busyIndicator(), nullptr);
    EXPECT_TRUE(screen->social()->isWebViewOpen());

    const QString end = endAddressOf(view);
    // The provider page's own address must not count as the end of the sign-in. Only the completed
    // load takes the busy sign away.
    view->changed(view->loaded[0].toString());
    view->complete();
    EXPECT_EQ(screen->busyIndicator(), nullptr);
    view->go(end);
    EXPECT_TRUE(view->released);
    EXPECT_FALSE(view->location().contains("dummyRedirect.do")) << "the end page is not loaded";
    for (UIButton* b : screen->providerButtons())
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(screen->busyIndicator(), nullptr);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(events->count("loginSuccess"), 1);
    EXPECT_TRUE(events->last("loginSuccess").isEmpty());
    // The progress update comes after loginSuccess, so a listener cannot assume that the success
    // event closes the sequence.
    EXPECT_EQ(events->names.last(), "progressBarUpdate");
    const auto confirm = server->requestsTo("authUser.do");
    ASSERT_EQ(confirm.size(), 1);
    // The confirmation must name the session the server saw on the apps-info request in SetUp,
    // which ties the provider's result to this application's session.
    EXPECT_EQ(confirm[0].queryValue("n"), server->requestsTo("getAppsInfoX.do")[0].sessionId);
    auto& model = ManageModel::instance();
    EXPECT_EQ(model.strUserName, kAccount);
    EXPECT_TRUE(ValidateLogin::instance().isLoggedIn);
    EXPECT_TRUE(ValidateLogin::instance().webEnable);
    // Asks the server too, so it is not enough that the client merely believes it is signed in.
    EXPECT_EQ(server->sessionUser(model.strSessionId), kAccount);
    expectNothingRemembered();
}

// Facebook's "#_=_" or none; the address seen as about to change or as changed.
TEST_F(SocialSignInTest, EndAddressIsTakenOnItsFirstNotificationWithOrWithoutTheTail) {
    for (bool tail : {false, true}) {
        for (bool aboutToChange : {true, false}) {
            SCOPED_TRACE(
                QString("tail %1, about to change %2").arg(tail).arg(aboutToChange).toStdString());
            SocialProvider p;
            p.facebookTail = tail;
            server->setSocialProvider(p);
            server->clearRequests();
            // One screen serves the four combinations, so events, login state and user name of the
            // previous pass are removed; a leftover loginSuccess would satisfy settled() at once.
            events->names.clear();
            events->data.clear();
            ValidateLogin::instance().resetState();
            ManageModel::instance().strUserName.clear();
            FakeWebView* view = openProvider();
            const QString end = endAddressOf(view);
            EXPECT_EQ(end.endsWith("#_=_"), tail);
            // The cast makes both branches void, as the conditional operator requires when one of
            // them has no value.
            aboutToChange ? (void)view->changing(end) : view->changed(end);
            // The second notification for the same address finds the view gone.
            view->changed(end);
            view->changing(end);
            ASSERT_TRUE(waitFor([&] { return settled(); }));
            EXPECT_EQ(events->count("loginSuccess"), 1);
            // The address was reported three times, yet one confirmation may be sent: the first
            // report has to end the handling of this view.
            EXPECT_EQ(server->countOf("authUser.do"), 1);
            EXPECT_EQ(ManageModel::instance().strUserName, kAccount);
        }
    }
}

TEST_F(SocialSignInTest, FailedProviderPartsAndRefusedConfirmations) {
    struct Case {
        const char* name;
        SocialProvider provider;
        const char* notice; // nullptr: nothing is reported
    };
    SocialProvider failsWithMsg;
    failsWithMsg.providerFails = true;
    failsWithMsg.failureMsg = "This account is disabled";
    SocialProvider failsSilently;
    failsSilently.providerFails = true;
    SocialProvider noCreds;
    noCreds.withoutCreds = true;
    SocialProvider refused;
    refused.refuseConfirmation = true;
    SocialProvider foreign;
    foreign.foreignEnd = true;
    // With a null notice the screen goes back to ready without an event. Otherwise the provider's
    // own message is expected, or "Server failure" where it gave none.
    const QList<Case> cases = {
        {"provider failed with a message", failsWithMsg, "This account is disabled"},
        {"provider failed without one", failsSilently, "Server failure"},
        {"end address without credentials", noCreds, "Server failure"},
        {"confirmation refused", refused, nullptr},
        {"end page on another host", foreign, "Server failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setSocialProvider(c.provider);
        server->clearRequests();
        events->names.clear();
        events->data.clear();
        FakeWebView* view = openProvider(2);
        const QString end = endAddressOf(view);
        ASSERT_TRUE(end.contains("dummyRedirect.do"));
        view->go(end);
        EXPECT_TRUE(view->released);
        // A failed provider or missing credentials still lead to one authUser.do request; of these
        // cases only the foreign end page sends none.
        if (c.provider.foreignEnd) {
            EXPECT_EQ(server->countOf("authUser.do"), 0)
                << "nothing is confirmed for a foreign page";
        } else {
            ASSERT_TRUE(waitFor([&] { return server->countOf("authUser.do") == 1; }));
        }
        if (c.notice) {
            ASSERT_TRUE(waitFor([&] { return settled(); }));
            EXPECT_EQ(events->count("loginFailure"), 1);
            EXPECT_EQ(events->last("loginFailure").value("type"), "Fault");
            EXPECT_EQ(events->last("loginFailure").value("message"), c.notice);
        } else {
            // A refused confirmation raises neither success nor failure, so the state of the
            // social sign-in is the only sign that it is over.
            ASSERT_TRUE(
                waitFor([&] { return screen->social()->state() == SocialSignIn::State::Ready; }));
            EXPECT_FALSE(settled());
        }
        EXPECT_EQ(events->count("loginSuccess"), 0);
        EXPECT_FALSE(ValidateLogin::instance().isLoggedIn);
        EXPECT_TRUE(ManageModel::instance().strUserName.isEmpty());
        expectReady();
    }
}

TEST_F(SocialSignInTest, TheEndAddressNeverSetsTheIdentity) {
    SocialProvider p;
    p.recordUser = "mallory@example.net";
    server->setSocialProvider(p);
    FakeWebView* view = openProvider(1);
    const QString end = endAddressOf(view);
    // Makes sure the other name really is in the end address; without it the test would pass and
    // prove nothing.
    ASSERT_TRUE(QUrl::fromPercentEncoding(end.toUtf8()).contains("mallory@example.net"));
    view->go(end);
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_EQ(events->count("loginSuccess"), 1);
    // The user is the account the server confirmed, not the one written in the address.
    EXPECT_EQ(ManageModel::instance().strUserName, kAccount);
    EXPECT_EQ(server->requestsTo("socialOauthLogin.do")[0].queryValue("id"), "linkedin");
}

TEST_F(SocialSignInTest, BackArrowCancelsAndGmailStartsAgain) {
    FakeWebView* view = openProvider(0);
    const QString end = endAddressOf(view);
    // Drops the progress events of the start, so the empty list below speaks for the back arrow
    // alone.
    events->names.clear();
    tapOn(screen->backButton());
    EXPECT_TRUE(view->released);
    EXPECT_TRUE(events->names.isEmpty()) << "the screen stays, nothing is reported";
    expectReady();
    // A later notice of the closed view (not yet destroyed) changes nothing.
    view->go(end);
    // A condition that is never true makes waitFor a plain pause of 100 ms that keeps processing
    // events, long enough for an unwanted request to show.
    waitFor([] { return false; }, 100);
    EXPECT_EQ(server->countOf("authUser.do"), 0);

    // A new view (openProvider waits for one more); the old one may be gone and
    // its address taken again, so the two are not compared.
    FakeWebView* again = openProvider(2);
    ASSERT_NE(again, nullptr);
    ASSERT_FALSE(again->released);
    EXPECT_FALSE(provider(2)->isEnabled());
    EXPECT_EQ(server->requestsTo("socialOauthLogin.do").last().queryValue("id"), "google");
    // Without a web view the back arrow closes the screen.
    again->fail();
    EXPECT_TRUE(again->released);
    expectReady();
    EXPECT_EQ(events->count("loginFailure"), 0);
    tapOn(screen->backButton());
    EXPECT_EQ(events->names.last(), "close");
}

TEST_F(SocialSignInTest, SkipWhileTheProviderPageIsShownClosesIt) {
    KeyValueStore status("ZorvLoginStatus");
    // SetUp has already stored the skip mark; unless it is removed here, the last check would pass
    // without the button doing anything.
    status.clear();
    status.flush();
    FakeWebView* view = openProvider(0);
    tapOn(screen->skipButton());
    EXPECT_TRUE(view->released);
    EXPECT_EQ(events->names.last(), "close");
    EXPECT_EQ(KeyValueStore("ZorvLoginStatus").value("skip").toString(), "true");
}

TEST_F(SocialSignInTest, ClearAbandonsAPendingRequestAndAnOpenWebView) {
    server->setFault("socialOauthLogin.do", DocServer::Fault::hang());
    tapOn(provider(0));
    // The start request has to be held by the server before the screen is cleared, so that its
    // reply truly comes late.
    ASSERT_TRUE(waitFor([&] { return server->countOf("socialOauthLogin.do") == 1; }));
    screen->clear();
    server->releaseHanging();
    waitFor([] { return false; }, 300);
    EXPECT_TRUE(FakeWebView::views().isEmpty());
    // The one entry is the progress event of the tap. clear() reports nothing, not even the end of
    // the progress, so whoever calls it must hide the bar.
    EXPECT_EQ(events->names, QStringList{"progressBarUpdate"});
}

TEST_F(SocialSignInTest, ClearClosesTheOpenWebView) {
    FakeWebView* view = openProvider(0);
    const QString end = endAddressOf(view);
    screen->clear();
    EXPECT_TRUE(view->released);
    // The fake view can still report after its release, which imitates a notice already on its
    // way; it must not start a confirmation.
    view->go(end);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(server->countOf("authUser.do"), 0);
}

TEST_F(SocialSignInTest, AStartThatFailsLeavesTheButtonsReadyWithoutANotice) {
    struct Case {
        const char* name;
        DocServer::Fault fault;
    };
    const QList<Case> cases = {
        {"http error", DocServer::Fault::httpError(500)},
        {"not xml", DocServer::Fault::notXml()},
        {"no first child", DocServer::Fault::withBody("<social/>")},
        {"a local file",
         DocServer::Fault::withBody("<social><url>file:///etc/passwd</url></social>")},
        {"not a web address",
         DocServer::Fault::withBody("<social><url>javascript:alert(1)</url></social>")},
        {"dropped", DocServer::Fault::drop()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setFault("socialOauthLogin.do", c.fault.once());
        events->names.clear();
        events->data.clear();
        tapOn(provider(1));
        // The first update shows the bar and the second hides it, so two of them mark the end of a
        // failed start, which raises no other event to wait for.
        ASSERT_TRUE(waitFor([&] { return events->count("progressBarUpdate") == 2; }));
        EXPECT_EQ(events->last("progressBarUpdate").value("show"), false);
        // The replies with a file or script address are readable XML, so this shows that the
        // address itself is checked before a view is opened.
        EXPECT_TRUE(FakeWebView::views().isEmpty());
        EXPECT_EQ(events->count("loginFailure"), 0);
        expectReady();
    }
}

TEST_F(SocialSignInTest, WithoutABrowserEngineTheButtonsSaySo) {
    WebView::setUnsupported(true);
    tapOn(provider(0));
    EXPECT_EQ(events->count("loginFailure"), 1);
    EXPECT_EQ(events->last("loginFailure").value("message"), ZorvLogin::MSG_NO_SOCIAL);
    // The missing engine is noticed before anything is sent, so the button is not left locked
    // waiting for a reply.
    EXPECT_EQ(server->countOf("socialOauthLogin.do"), 0);
    EXPECT_TRUE(provider(0)->isEnabled());
}

TEST(SocialEndAddress, DecodesPercentCodesOnlyAndDropsTheFacebookTail) {
    struct Case {
        const char* location;
        std::optional<QString> record;
    };
    // A "+" stays a plus while "%2B" is decoded to one, so "a+b%2Bc" becomes "a+b+c". An empty
    // authCreds gives an empty text, but a missing one gives no value, so callers can tell the two
    // apart.
    const QList<Case> cases = {
        {"http://h/dummyRedirect.do?x=1&authCreds=%3Cc%20a%3D%221%22%2F%3E", "<c a=\"1\"/>"},
        {"http://h/dummyRedirect.do?x=1&authCreds=%3Cc%2F%3E#_=_", "<c/>"},
        {"http://h/dummyRedirect.do?x=1&authCreds=a+b%2Bc", "a+b+c"},
        {"http://h/dummyRedirect.do?x=1&authCreds=", ""},
        {"http://h/dummyRedirect.do?x=1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // Even an address without credentials counts as the end address, so the web view can be
        // closed before the missing record is dealt with.
        EXPECT_TRUE(SocialSignIn::isEndAddress(c.location));
        EXPECT_EQ(SocialSignIn::credentialsText(c.location), c.record);
    }
    EXPECT_FALSE(SocialSignIn::isEndAddress("https://provider.example/login"));
}

} // namespace
} // namespace zorv::test
