// The social sign-in on the real browser engine: from a tap on a provider
// button through the loopback server's provider page to "loginSuccess".
#include "SignInFixture.h"
#include "doclist/ZorvLogin.h"
#include "platform/CredentialStore.h"
#include "platform/FrameClock.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/webview/WebEngineWebView.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QScreen>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

namespace zorv::test {
namespace {

// The server is told to confirm this account, and the tests expect it as the signed-in user name.
const QString kAccount = QStringLiteral("sam@example.com");

// The engine's own view behind the web view.
QWebEngineView* browser(const WebEngineWebView& web) {
    // Gives null if the widget is not the engine's view, so callers need a web view that has
    // already created one.
    return qobject_cast<QWebEngineView*>(web.widget());
}

// Any other platform, such as the offscreen one that main() picks when no display is set, makes
// the tests skip.
bool hasDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb") ||
           QGuiApplication::platformName() == QLatin1String("wayland");
}

// Shows a real sign-in screen in a window, with the loopback server behind it. Tests tap a
// provider button and then watch the events, the server's request counts and the browser widget.
class WebEngineSignIn : public SignInTest {
protected:
    void SetUp() override {
        // A skip returns from SetUp at once, but TearDown still runs, which is why it checks both
        // screen and server for null.
        if (!WebView::isSupported())
            GTEST_SKIP() << "built without Qt WebEngine";
        if (!hasDisplay())
            GTEST_SKIP() << "no display (run it under xvfb-run)";
        SignInTest::SetUp();
        server->setSocialAccount(kAccount);
        // The callback writes to this local by reference, so SetUp must wait for the reply before
        // it returns.
        bool done = false;
        HttpClient::instance().get(
            QUrl(server->baseUrl() + "getAppsInfoX.do"), [&](const Result<HttpReply>& r) {
                const QDomElement apps = Xml::child(
                    Xml::child(Xml::parse(r.value().body).value().documentElement(), "appsinfo"),
                    "apps");
                // The session id comes from the application info reply and has to be in the model
                // before a provider is tapped.
                ManageModel::instance().strSessionId = apps.attribute("jsid");
                done = true;
            });
        ASSERT_TRUE(waitFor([&] { return done; }));
        // Scene and window are both 800 by 600, and the frame and scroll bars are turned off, so a
        // scene coordinate equals a viewport pixel. The geometry checks of the web view rely on
        // this.
        scene.setSceneRect(0, 0, 800, 600);
        view = std::make_unique<QGraphicsView>(&scene);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(800, 600);
        view->show();
        screen = new ZorvLogin();
        screen->setSize(800, 600);
        scene.addItem(screen);
        events = std::make_unique<Events>(screen,
                                          QList<EventName>{QZEventConstants::EVENT_LOGIN_SUCCESS,
                                                           QZEventConstants::EVENT_LOGIN_FAILURE});
    }
    void TearDown() override {
        if (screen) {
            // The screen goes first, while its scene and window still exist; deleting the item
            // also takes it out of the scene.
            screen->clear();
            delete screen;
        }
        view.reset();
        // Objects given to deleteLater() are destroyed only when this kind of event is delivered.
        // Sending it by hand finishes them off before the server is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (server)
            SignInTest::TearDown();
    }
    // The index must be below the number of provider buttons, as it is not checked. The tap goes
    // through the scene at the button's centre.
    void tapProvider(int i) {
        UIButton* b = screen->providerButtons()[i];
        tapAt(scene, b->mapToScene(QPointF(b->width() / 2, b->height() / 2)));
    }
    // A picture of the window as the display shows it, for the looks review.
    void snapshot(const QString& name) {
        // Without the variable no picture is taken, so ordinary runs write nothing.
        const QString dir = qEnvironmentVariable("ZORV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        view->screen()->grabWindow(view->winId()).save(dir + "/" + name);
    }

    QGraphicsScene scene;
    std::unique_ptr<QGraphicsView> view;
    ZorvLogin* screen = nullptr;
    std::unique_ptr<Events> events;
};

TEST_F(WebEngineSignIn, ProviderPageSendsTheBrowserOnAndTheServerConfirms) {
    struct Case {
        bool tail, redirect;
    };
    // The server's counts are not reset between passes, so this running total is what they are
    // compared with. It also picks the button: 1, 2 and 3 modulo 3 give buttons 1, 2 and 0, so
    // each provider is used once.
    int pages = 0;
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.tail ? "with #_=_" : "without #_=_") +
                     (c.redirect ? ", by an HTTP redirect" : ", by the page"));
        SocialProvider p;
        p.facebookTail = c.tail;
        p.byRedirect = c.redirect;
        server->setSocialProvider(p);
        events->names.clear();
        // The previous pass left the user signed in; without this reset the isLoggedIn check below
        // could pass on old state.
        ValidateLogin::instance().resetState();
        tapProvider(++pages % 3);
        ASSERT_TRUE(waitFor([&] { return !events->names.isEmpty(); }, 90000));
        ASSERT_EQ(events->names, QStringList{"loginSuccess"});
        EXPECT_EQ(ManageModel::instance().strUserName, kAccount);
        EXPECT_TRUE(ValidateLogin::instance().isLoggedIn);
        EXPECT_EQ(server->countOf("socialProviderPage.do"), pages);
        EXPECT_EQ(server->countOf("authUser.do"), pages);
        // The end page itself was never fetched: the view stopped before it.
        EXPECT_EQ(server->countOf("dummyRedirect.do"), 0);
        // The web view is released as soon as the sign-in has succeeded.
        EXPECT_EQ(screen->social()->webView(), nullptr);
    }
}

TEST_F(WebEngineSignIn, TheWebViewLiesBelowTheTopBarUntilThePageIsLeft) {
    SocialProvider p;
    // Keeps the provider page open until its link is followed, which leaves time to inspect the
    // web view.
    p.holdPage = true;
    server->setSocialProvider(p);
    tapProvider(0);
    ASSERT_TRUE(waitFor([&] { return screen->social()->webView() != nullptr; }, 30000));
    auto* web = dynamic_cast<WebEngineWebView*>(screen->social()->webView());
    ASSERT_NE(web, nullptr);
    // Two separate moments are awaited: the server has been asked for the page, and the busy
    // indicator has gone. Only then is the widget expected to be visible.
    ASSERT_TRUE(waitFor([&] { return server->countOf("socialProviderPage.do") == 1; }, 60000));
    ASSERT_TRUE(waitFor([&] { return screen->busyIndicator() == nullptr; }, 60000));
    ASSERT_TRUE(web->widget()->isVisible());
    // As a child of the viewport the widget has its geometry in viewport pixels, which makes the
    // numbers below comparable.
    EXPECT_EQ(web->widget()->parentWidget(), view->viewport());
    const QRect over = web->widget()->geometry();
    // The top 45 pixels stay free for the bar. The widget takes the remaining 555, and since
    // QRect::bottom() is top plus height minus one, its last row is 45 + 555 - 1 = 599.
    EXPECT_EQ(over.top(), int(screen->mapToScene(0, 0).y() + 45));
    EXPECT_EQ(over.width(), 800);
    EXPECT_EQ(over.bottom(), 599);
    // Its own profile, off the record: cookies, cache and storage stay in memory.
    QWebEngineProfile* profile = browser(*web)->page()->profile();
    EXPECT_TRUE(profile->isOffTheRecord());
    EXPECT_NE(profile, QWebEngineProfile::defaultProfile());
    EXPECT_EQ(profile->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);
    EXPECT_FALSE(
        profile->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    waitFor([] { return false; }, 1500); // let the page paint
    snapshot("signin-webview-open.png");
    // A QPointer turns null when its object is destroyed, so it can later tell a deleted widget
    // from a hidden one.
    const QPointer<QWidget> widget = web->widget();

    // The user follows the page's link; the engine goes on to the end address.
    browser(*web)->page()->runJavaScript("document.getElementById('go').click();");
    ASSERT_TRUE(waitFor([&] { return !events->names.isEmpty(); }, 60000));
    EXPECT_EQ(events->names, QStringList{"loginSuccess"});
    EXPECT_EQ(screen->social()->webView(), nullptr);
    // The browser widget, its page and profile are gone, not just hidden.
    EXPECT_TRUE(waitFor([&] {
        // Repeated on each poll, because the deletion may be posted after the success event has
        // already arrived.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return widget.isNull();
    }));
}

// One address the web view must not open, with the name that labels its test.
struct Refused {
    const char* name;
    const char* address;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused. Failures then show the case name instead of raw bytes.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

// Adds the address parameter to the sign-in fixture, reusing its window and server; the test makes
// its own web view in that scene.
class WebEngineRefuses : public WebEngineSignIn, public ::testing::WithParamInterface<Refused> {};

// Neither a local file nor plain http off loopback is opened, as the page or
// by a page.
TEST_P(WebEngineRefuses, AnAddressNeitherAsThePageNorFromAPage) {
    const QString address = QString::fromLatin1(GetParam().address);
    WebEngineWebView web;
    QStringList seen;
    QObject listener;
    // Both kinds of event go into one list in order of arrival, each as its type followed by the
    // location it carries.
    for (const EventName& type : {WebView::LOCATION_CHANGE, WebView::ERROR})
        EventDispatcher::instance().addEventListener(
            &web, type, &listener, type, [&seen, type](Event& e) {
                seen << type.toString() + " " + e.data.value("location").toString();
            });
    web.setViewPort(&scene, QRectF(0, 45, 800, 555));
    web.loadURL(QUrl(address));
    // Checked without a wait: the refusal is reported during loadURL itself, as exactly one error
    // and no change of location.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith(WebView::ERROR));
    // A web page that sends the browser there stays where it is.
    web.loadURL(QUrl(server->baseUrl() + "openWebDoc.do?docId=none"));
    ASSERT_TRUE(waitFor([&] { return web.location().contains("openWebDoc.do"); }, 60000));
    // The address is placed between single quotes in the script, so a new case must not contain
    // one.
    browser(web)->page()->runJavaScript(
        QStringLiteral("window.location.href = '%1';").arg(address));
    // A refused navigation gives nothing to wait for, so a fixed 1.5 seconds is allowed in which a
    // wrong one would show up.
    waitFor([] { return false; }, 1500);
    EXPECT_TRUE(web.location().contains("openWebDoc.do")) << web.location().toStdString();
    // The list still holds the entry from the first, direct attempt, so that error must not carry
    // the refused address either.
    for (const QString& s : seen)
        EXPECT_FALSE(s.contains(address)) << s.toStdString();
}

// The lambda turns each case name into the test's suffix, so names must be unique and made of
// letters, digits or underscores. Names under .invalid are reserved and never resolve.
INSTANTIATE_TEST_SUITE_P(Addresses, WebEngineRefuses,
                         ::testing::Values(Refused{"localFile", "file:///etc/hostname"},
                                           Refused{"plainHttpElsewhere", "http://zorv.invalid/"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zorv::test

// The order matters: the environment and the OpenGL attribute are read when QApplication is built,
// so they are set before it, while folders, credential store and clock are set before any test
// runs.
int main(int argc, char** argv) {
    // Chromium refuses to run as root with its sandbox; it makes no calls
    // of its own to the outside (the machine may have no network).
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Appended to what the caller has set, so flags given from outside stay in force.
    flags += " --disable-background-networking";
    if (geteuid() == 0)
        flags += " --no-sandbox";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    // With no display at all the offscreen platform is forced, and hasDisplay() then skips the
    // tests. With a display, a platform chosen by the caller is kept and xcb is the default.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The source folder is built in as a macro and serves as the default; a value from the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        qputenv("ZORV_APP_DIR", ZORV_SOURCE_DIR);
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has no effect once the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The folder is deleted with this object, so it has to live until all tests have run.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("storage");
    QDir(dir.path()).mkpath("documents");
    zorv::Paths::instance().setStorageFolder(dir.path() + "/storage");
    zorv::Paths::instance().setDocumentsFolder(dir.path() + "/documents");
    // Passwords are kept in memory, so a run neither reads nor changes the credentials of the user
    // who starts it.
    zorv::CredentialStore::setInstance(std::make_unique<zorv::MemoryCredentialStore>());
    zorv::FrameClock::instance().setManual(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
