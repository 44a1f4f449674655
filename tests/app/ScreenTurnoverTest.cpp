// Screens that come and go quickly: a presenting screen on its way out is
// never handed out again, and a file handed over during a direct play ends in
// a usable screen.
#include "ShellFixture.h"
#include "app/OpenFlow.h"

using namespace zorv;
using namespace zorv::test;

namespace {

const QString kContent = QStringLiteral(
    "<slides theme=\"marvel\"><slide type=\"top\"><title>A</title></slide></slides>");

class ScreenTurnoverTest : public ShellTest {
protected:
    // What a presenting screen does once it plays.
    void playing() {
        ASSERT_TRUE(factory->play);
        raise(factory->play, EventConstants::EVENT_PROGRESS_BAR_UPDATE,
              {{QStringLiteral("show"), false}});
    }
    void expectUsable() {
        EXPECT_FALSE(shell->isOverlayShown()) << overlayMessage().toStdString();
        EXPECT_TRUE(shell->screenContainer()->isEnabled());
    }
};

TEST_F(ScreenTurnoverTest, PresentingAgainRightAfterCloseGetsAFreshScreen) {
    openInEditor();
    requestView(factory->editor, QStringLiteral("playView"));
    advance(1000);
    playing();
    QPointer<FakePlay> first = factory->play;
    shell->closeOnEscape(); // Close: back to the editor, the screen fades out
    advance(300);           // well within its 0.6 s fade
    requestView(factory->editor, QStringLiteral("playView"));
    EXPECT_EQ(factory->plays, 2);
    EXPECT_NE(shell->play(), first.data());
    playing();
    advance(2000);
    ASSERT_NE(shell->play(), nullptr);
    EXPECT_EQ(shell->play(), factory->play.data());
    EXPECT_EQ(factory->play->inits, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->cleared, 1); // the one that left is gone
    EXPECT_EQ(factory->play->cleared, 0);
    expectUsable();
    // And Back still reaches the screen that plays.
    shell->closeOnEscape();
    EXPECT_EQ(factory->play->closed, 1);
}

TEST_F(ScreenTurnoverTest, FileHandedOverDuringADirectPlayOpensTheEditor) {
    startOnDocList();
    store->openWith(kContent, QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Plan"), {}, true);
    advance(3000);
    playing();
    ASSERT_EQ(factory->plays, 1);
    ASSERT_EQ(shell->editor(), nullptr);

    store->openWith(kContent, QStringLiteral("<manifest/>"));
    store->report(QStringLiteral("initFileParam"));
    store->dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, *store->openAnswer);
    advance(3000);
    ASSERT_NE(shell->editor(), nullptr);
    EXPECT_EQ(shell->play(), nullptr);
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
    expectUsable();
}

TEST_F(ScreenTurnoverTest, DirectPlayWhileAScreenPlaysRebuildsIt) {
    startOnDocList();
    store->openWith(kContent, QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Plan"), {}, true);
    advance(3000);
    playing();
    // Another open that asks for a direct play while this screen is up.
    store->dispatch(AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE, {});
    shell->openFlow().listenForOpen();
    store->dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, *store->openAnswer);
    EXPECT_EQ(factory->plays, 2);
    EXPECT_EQ(factory->play->inits, 1);
    playing();
    advance(2000);
    EXPECT_EQ(shell->play(), factory->play.data());
    expectUsable();
}

} // namespace

namespace {

// What the shell and its sign-in flow listen for on the screens.
const QList<EventName> kShellEvents = {EventConstants::EVENT_VIEW_CHANGE,
                                       EventConstants::EVENT_PROGRESS_BAR_UPDATE,
                                       EventConstants::EVENT_OPEN_DOC_FROM_DOCLIST,
                                       EventConstants::EVENT_EDITOR_CREATION_COMPLETE,
                                       EventConstants::EVENT_THEME_LIST_CREATION_COMPLETE,
                                       QZEventConstants::EVENT_LOGOUT_SUCCESS,
                                       QZEventConstants::EVENT_LOGIN_SUCCESS,
                                       QZEventConstants::EVENT_LOGIN_FAILURE,
                                       QZEventConstants::EVENT_CLOSE};

// A screen on its way out, not deleted yet (that waits for the event loop),
// that nobody listens on any more.
void expectLetGo(QObject* shell, const QPointer<QObject>& screen) {
    ASSERT_TRUE(screen);
    auto& d = EventDispatcher::instance();
    EXPECT_FALSE(d.hasListenersBetween(shell, screen));
    for (const EventName& type : kShellEvents)
        EXPECT_FALSE(d.hasEventListener(screen, type)) << type.toString().toStdString();
}

} // namespace

TEST_F(ScreenTurnoverTest, ScreensTakenDownKeepNoListenerOfTheShell) {
    auto& d = EventDispatcher::instance();
    startOnDocList();
    QPointer<QObject> list = factory->docList.data();
    EXPECT_TRUE(d.hasListenersBetween(shell.get(), list));
    openFromList();
    ASSERT_EQ(shell->docList(), nullptr);
    expectLetGo(shell.get(), list);

    requestView(factory->editor, QStringLiteral("zorvHelpView"));
    QPointer<QObject> help = factory->help.data();
    EXPECT_TRUE(d.hasListenersBetween(shell.get(), help));
    raise(factory->help, QZEventConstants::EVENT_CLOSE);
    ASSERT_EQ(shell->help(), nullptr);
    expectLetGo(shell.get(), help);

    requestView(factory->editor, QStringLiteral("playView"));
    advance(1000);
    playing();
    QPointer<QObject> play = factory->play.data();
    EXPECT_TRUE(d.hasListenersBetween(shell.get(), play));
    shell->closeOnEscape(); // fades out: let go of at once, deleted once faded
    expectLetGo(shell.get(), play);
    advance(1000);

    QPointer<QObject> editor = factory->editor.data();
    EXPECT_TRUE(d.hasListenersBetween(shell.get(), editor));
    requestView(factory->editor, QStringLiteral("docListView"));
    advance(3000);
    ASSERT_EQ(shell->editor(), nullptr);
    expectLetGo(shell.get(), editor);
    expectUsable();
}

TEST_F(ScreenTurnoverTest, SignInScreenClosedKeepsNoListenerOfTheSignInFlow) {
    goOnline();
    start();
    store->report(QStringLiteral("showActivationScreen"));
    ASSERT_TRUE(factory->login);
    QPointer<QObject> login = factory->login.data();
    EXPECT_TRUE(EventDispatcher::instance().hasEventListener(login, QZEventConstants::EVENT_CLOSE));
    advance(600);
    raise(factory->login, QZEventConstants::EVENT_CLOSE);
    ASSERT_EQ(shell->login(), nullptr);
    expectLetGo(shell.get(), login);
}
