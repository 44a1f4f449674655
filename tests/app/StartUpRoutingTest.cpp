// From the shell's init to its first screen, by the start-up report, the
// network, Skip and the remembered account; the loopback document server
// answers the theme catalogue and the silent sign-in.
#include "ShellFixture.h"
#include "app/SignInFlow.h"
#include "app/StartUpFlow.h"
#include "app/ThemeCatalogueRequest.h"
#include "platform/KeyValueStore.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// The group name "Online" is what the tests of a failed request look for, to see that this
// catalogue has survived.
const QByteArray kCatalogue = "<themes><c1 name=\"Online\"><theme id=\"77\" module=\"skyline\" "
                              "name=\"Skyline\"/></c1></themes>";

class StartUpTest : public ShellTest {
protected:
    // Call it before the start-up report, which is when the choice matters. The value is the text
    // "true", and flush() writes it out so that another KeyValueStore of the same name can see it.
    void rememberSkip() {
        KeyValueStore status(StartUpFlow::SO_LOGIN_STATUS);
        status.setValue(StartUpFlow::KEY_SKIP, QStringLiteral("true"));
        status.flush();
    }
    int catalogueRequests() const {
        // Without a server nothing can have been requested, so offline tests get 0 and not a null
        // access.
        return server ? server->countOf(ThemeCatalogueRequest::STR_URL_GET_THEMES) : 0;
    }
    // Until the list has come in and loaded its local list.
    void untilDocList() {
        ASSERT_TRUE(waitUntil([this] { return factory->docList != nullptr; }));
        advance(1000);
        // Compares the whole list, so a second load, giving {false, false}, fails as well. This
        // makes the helper fit only for the first arrival of a document list.
        ASSERT_EQ(factory->docList->inits, QList<bool>{false});
        EXPECT_EQ(shell->currentView(), QStringLiteral("docListView"));
        EXPECT_FALSE(shell->isOverlayShown());
    }
};

// The store reports nothing in this test, so all that is checked is the work of init() and the
// first resize().
TEST_F(StartUpTest, InitStartsTheStoreUnderTheOverlay) {
    start();
    EXPECT_EQ(store->documentFiles, (QStringList{QStringLiteral("content.xml"),
                                                 QStringLiteral("META-INF/manifest.xml")}));
    EXPECT_EQ(store->workingFolders, QStringList{StartUpFlow::workingFolder()});
    EXPECT_TRUE(StartUpFlow::workingFolder().endsWith(QStringLiteral("/veskTemp/")));
    EXPECT_EQ(store->initApplications, 1);
    EXPECT_EQ(overlayMessage(), QStringLiteral("Loading.."));
    EXPECT_EQ(shell->screenContainer()->parentItem(), app);
}

TEST_F(StartUpTest, FirstReportLoadsTheResourceTables) {
    start();
    EXPECT_TRUE(ZorvModel::instance().xmlLabel.isNull());
    store->report(QStringLiteral("showSplashScreen"));
    EXPECT_EQ(ZorvModel::instance().xmlLabel.tagName(), QStringLiteral("labels"));
    EXPECT_EQ(ZorvModel::instance().xmlUserAlert.tagName(), QStringLiteral("useralerts"));
    EXPECT_FALSE(DataHelper::xmlTooltips.isNull());
    EXPECT_FALSE(ZorvModel::instance().xmlChartType.isNull());
    EXPECT_FALSE(ZorvModel::instance().xmlNonDataChart.isNull());
    // No theme list in a fresh storage folder: a later report reads all again.
    EXPECT_TRUE(ZorvModel::instance().xmlAppThemes.isNull());
    // Emptied by hand, so that a filled table below can only come from the second report. That
    // report has an empty type and still reads the tables.
    ZorvModel::instance().xmlLabel = XmlTree();
    store->report(QString());
    EXPECT_FALSE(ZorvModel::instance().xmlLabel.isNull());
}

TEST_F(StartUpTest, OfflineWithoutSkipGivesTheNoticeAndTheList) {
    start();
    store->report(QStringLiteral("showActivationScreen"));
    // Checked before any waiting: the notice is raised during the report itself, and the list
    // follows.
    EXPECT_EQ(notice(), noticeOf(QStringLiteral("nointernetconnection")));
    untilDocList();
    EXPECT_EQ(factory->logins, 0);
}

TEST_F(StartUpTest, OnlineWithSkipAsksForTheCatalogueWithoutFields) {
    goOnline();
    server->setThemeCatalogue(kCatalogue);
    rememberSkip();
    start();
    store->report(QStringLiteral("showActivationScreen"));
    untilDocList();
    ASSERT_EQ(catalogueRequests(), 1);
    // Nobody is signed in on this path, so there is no userId to send; compare the remembered
    // account's request, which carries one.
    EXPECT_TRUE(server->requestsTo(ThemeCatalogueRequest::STR_URL_GET_THEMES)[0].form.isEmpty());
    EXPECT_EQ(ZorvModel::instance().xmlInnAppOnlineThemes.tagName(), QStringLiteral("themes"));
    EXPECT_EQ(factory->logins, 0);
    EXPECT_EQ(factory->docList->localized, 1);
}

TEST_F(StartUpTest, OnlineWithNothingRememberedFadesTheSignInScreenIn) {
    goOnline();
    start();
    store->report(QStringLiteral("showActivationScreen"));
    ASSERT_TRUE(factory->login);
    EXPECT_FALSE(shell->isOverlayShown());
    // The screen exists at once but starts invisible. The checks bracket the fade: under way at
    // 250 ms, complete by 550 ms (250 + 300).
    EXPECT_EQ(factory->login->opacity(), 0);
    advance(250);
    EXPECT_GT(factory->login->opacity(), 0);
    EXPECT_LT(factory->login->opacity(), 1);
    advance(300);
    EXPECT_EQ(factory->login->opacity(), 1);
    EXPECT_EQ(factory->login->width(), 1024);
    // Neither the catalogue nor the list is fetched ahead; both wait for the sign-in.
    EXPECT_EQ(catalogueRequests(), 0);
    EXPECT_EQ(factory->docList, nullptr);
}

TEST_F(StartUpTest, RememberedAccountSignsInSilentlyThenTheList) {
    goOnline();
    // The id the server gives the account is compared below with the userId field of the catalogue
    // request, which shows that the request was made after the sign-in and for this user.
    const QString id =
        server->addAccount(QStringLiteral("ann@example.com"), QStringLiteral("s3cret"));
    ValidateLogin::rememberAccount(QStringLiteral("ann@example.com"), QStringLiteral("s3cret"));
    start();
    store->report(QStringLiteral("showActivationScreen"));
    untilDocList();
    EXPECT_EQ(server->countOf(QStringLiteral("loginX.do")), 1);
    EXPECT_EQ(factory->logins, 0);
    ASSERT_EQ(catalogueRequests(), 1);
    const auto catalogue = server->requestsTo(ThemeCatalogueRequest::STR_URL_GET_THEMES)[0];
    EXPECT_EQ(catalogue.formValue(QStringLiteral("userId")), id);
    EXPECT_TRUE(ValidateLogin::instance().webEnable);
    EXPECT_FALSE(shell->signIn().silentSignInRunning());
}

TEST_F(StartUpTest, RefusedRememberedPasswordShowsTheServerMessageThenSignIn) {
    goOnline();
    // The server knows another password than the one remembered below, so the silent sign-in
    // reaches it and is refused.
    server->addAccount(QStringLiteral("ann@example.com"), QStringLiteral("new-password"));
    ValidateLogin::rememberAccount(QStringLiteral("ann@example.com"),
                                   QStringLiteral("old-password"));
    QString refusal;
    // Records the message of the failure event, so that the notice can be compared with what was
    // really sent and not with a fixed text. The shell is given as the listener's owner.
    EventDispatcher::instance().addEventListener(
        &ValidateLogin::instance(), QZEventConstants::EVENT_LOGIN_FAILURE, shell.get(),
        QStringLiteral("test"),
        [&refusal](Event& e) { refusal = e.data.value("message").toString(); });
    start();
    store->report(QStringLiteral("showActivationScreen"));
    ASSERT_TRUE(waitUntil([this] { return factory->login != nullptr; }));
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(notice(), noticeOf(refusal));
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(catalogueRequests(), 0);
    // A later sign-in on the screen runs the success steps once.
    QPointer<FakeLogin> login = factory->login;
    // Raised on the screen without a request to the server. The catalogue count was 0 until now,
    // so 1 below means that the success steps ran a single time, with nothing left over from the
    // failed silent attempt.
    raise(login, QZEventConstants::EVENT_LOGIN_SUCCESS);
    untilDocList();
    EXPECT_EQ(catalogueRequests(), 1);
    EXPECT_EQ(shell->login(), nullptr);
    // The QPointer turns null once the screen is destroyed. Either it is already gone, or it is
    // still waiting for deletion and has been cleared exactly once.
    EXPECT_EQ(login ? login->cleared : 1, 1);
}

TEST_F(StartUpTest, HandedOverFileOpensInTheEditorWithoutACatalogue) {
    goOnline();
    start();
    store->report(QStringLiteral("initFileParam"));
    EXPECT_EQ(overlayMessage(), QStringLiteral("Opening..."));
    // The fake store does not set the name of the handed-over file, so the test does; the last
    // checks make sure that opening keeps it.
    ManageModel::instance().strDocName = QStringLiteral("Trip.zorv");
    store->openWith(
        QStringLiteral("<slides><slide type=\"top\"><title>Trip</title></slide></slides>"),
        QStringLiteral("<manifest/>"));
    // No screen has asked for this document, so the test itself sends the loaded event, with the
    // answer that openWith() prepared.
    store->dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, *store->openAnswer);
    ASSERT_TRUE(factory->editor);
    EXPECT_EQ(factory->editor->data.firstChildElement("slide").text(), QStringLiteral("Trip"));
    advance(2000);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Trip.zorv"));
    // The condition is never true, so this waits the full 100 ms and gives a stray request time to
    // arrive before the count is checked.
    waitFor([] { return false; }, 100);
    EXPECT_EQ(catalogueRequests(), 0);
}

TEST_F(StartUpTest, EmptyTypeFirstGoesOnAsSplashLaterChangesNothing) {
    goOnline();
    start();
    store->report(QString());
    untilDocList();
    EXPECT_EQ(catalogueRequests(), 1);
    openFromList();
    // Taken after the editor has opened, so that a list made by the second empty report would show
    // as a difference.
    const int lists = factory->docLists;
    store->report(QString());
    advance(2000);
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
    EXPECT_TRUE(factory->editor);
    EXPECT_EQ(factory->docLists, lists);
    waitFor([] { return false; }, 100);
    EXPECT_EQ(catalogueRequests(), 1);
}

TEST_F(StartUpTest, CatalogueThatIsNotXmlKeepsTheEarlierOne) {
    goOnline();
    server->setThemeCatalogue("this is not <xml");
    // Stands for a catalogue from an earlier fetch. It has to be set after SetUp, which clears the
    // models, and before the start-up that requests a new one.
    ZorvModel::instance().xmlInnAppOnlineThemes = Xml::parse(kCatalogue).value().documentElement();
    start();
    store->report(QStringLiteral("showSplashScreen"));
    untilDocList();
    EXPECT_EQ(ZorvModel::instance().xmlInnAppOnlineThemes.firstChildElement("c1").attribute("name"),
              QStringLiteral("Online"));
}

TEST_F(StartUpTest, CatalogueThatIsRefusedKeepsTheEarlierOne) {
    goOnline();
    server->setFault(ThemeCatalogueRequest::STR_URL_GET_THEMES,
                     DocServer::Fault::status1(QStringLiteral("IGN001"), QStringLiteral("no")));
    ZorvModel::instance().xmlInnAppOnlineThemes = Xml::parse(kCatalogue).value().documentElement();
    start();
    store->report(QStringLiteral("showSplashScreen"));
    untilDocList();
    // The refused request is counted too, which proves that the catalogue was kept after a real
    // answer and not because nothing was asked.
    EXPECT_EQ(catalogueRequests(), 1);
    EXPECT_EQ(ZorvModel::instance().xmlInnAppOnlineThemes.firstChildElement("c1").attribute("name"),
              QStringLiteral("Online"));
}

TEST_F(StartUpTest, CatalogueRequestThatHangsStillEndsOnTheList) {
    goOnline();
    // The client gives up after 300 ms, well within the 5000 ms that waitUntil allows; with the
    // usual timeout of 5000 ms both would end at about the same time.
    HttpClient::instance().setTransferTimeout(300);
    server->setFault(ThemeCatalogueRequest::STR_URL_GET_THEMES, DocServer::Fault::hang());
    start();
    store->report(QStringLiteral("showSplashScreen"));
    EXPECT_TRUE(shell->isOverlayShown());
    untilDocList();
    // Lets go of the request the server is still holding, before TearDown destroys the server.
    server->releaseHanging();
}

TEST_F(StartUpTest, ReachabilityChangeRefreshesTheList) {
    start();
    store->report(QStringLiteral("showSplashScreen"));
    advance(1000);
    ASSERT_TRUE(factory->docList);
    const int options = factory->docList->webOptions;
    store->dispatch(AIRWebConstants::EVENT_NET_STATUS_CHANGE);
    store->dispatch(AIRWebConstants::EVENT_NET_STATUS_CHANGE);
    // Both events count, though nothing changed between them: the web options are refreshed twice
    // more and the list loads twice more, 1 + 2 = 3 times in all.
    EXPECT_EQ(factory->docList->webOptions, options + 2);
    EXPECT_EQ(factory->docList->inits, (QList<bool>{false, false, false}));
}

TEST_F(StartUpTest, SignOutDestroysTheThemesScreenAndFetchesTheCatalogueAgain) {
    goOnline();
    server->setThemeCatalogue(kCatalogue);
    start();
    store->report(QStringLiteral("showSplashScreen"));
    untilDocList();
    // A themes screen made on the way through the editor.
    store->openWith(QStringLiteral("<slides/>"), QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Plan"));
    advance(3000);
    requestView(factory->editor, QStringLiteral("themeView"));
    advance(2000);
    ASSERT_TRUE(factory->themes);
    QPointer<FakeThemes> themes = factory->themes;
    // Back to the list, because the sign-out below is raised from there. The themes screen is kept
    // on this way and goes only with the sign-out.
    requestView(factory->editor, QStringLiteral("docListView"));
    advance(3000);
    ASSERT_TRUE(factory->docList);
    raise(factory->docList, QZEventConstants::EVENT_LOGOUT_SUCCESS);
    EXPECT_EQ(shell->themes(), nullptr);
    EXPECT_EQ(themes ? themes->cleared : 1, 1);
    // The count covers the whole test: one request at start-up and one after the sign-out.
    ASSERT_TRUE(waitUntil([this] { return catalogueRequests() == 2; }));
}

TEST_F(StartUpTest, WithoutADocumentListTheStageSaysSo) {
    // Makes the factory give no document list; it has to be set before the shell asks for one.
    factory->missing.insert(QStringLiteral("docListView"));
    start();
    store->report(QStringLiteral("showSplashScreen"));
    advance(1000);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(notice(), Zorv::MSG_NO_DOC_LIST);
    // The view name still moves on to the list although there is no such screen, and the container
    // must not stay disabled as during a transition.
    EXPECT_EQ(shell->currentView(), QStringLiteral("docListView"));
    EXPECT_TRUE(shell->screenContainer()->isEnabled());
}

} // namespace
