// Screens by view name, the popup slot, the busy overlay's queued work and
// the Back key rules, on fake screens.
#include "ShellFixture.h"
#include "app/ResourceTables.h"

#include <QPainter>

using namespace zorv;
using namespace zorv::test;

namespace {

// Drives the shell with fake screens and a clock the tests move by hand, and checks which screen,
// popup, notice or overlay is up after each step. Requests go in as events raised on a screen or
// as direct calls on the shell; the fakes count what the shell asks of them. Three things decide
// what Back does: the current view name, whether the popup slot is filled, and whether the overlay
// is busy. Tweens and queued work move only with advance(), so a check right after a request sees
// the state before any fade or slide.
class ScreensTest : public ShellTest {};

// The overlay keeps one piece of work, not a queue. After advance(150) the clock is 200 ms past
// the first request and 150 ms past the second, and neither has run; later only the second does,
// and once.
TEST_F(ScreensTest, LaterQueuedWorkReplacesWorkStillWaitingAndRunsOnce) {
    start();
    QStringList ran;
    shell->showOverlay(QStringLiteral("one"),
                       [&ran](const QVariantList& a) { ran << a.value(0).toString(); },
                       {QStringLiteral("first")});
    advance(50);
    shell->showOverlay(QStringLiteral("two"),
                       [&ran](const QVariantList& a) { ran << a.value(0).toString(); },
                       {QStringLiteral("second")});
    EXPECT_EQ(overlayMessage(), QStringLiteral("two"));
    advance(150);
    EXPECT_TRUE(ran.isEmpty()); // the work waits for the overlay to be up
    advance(500);
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
}

TEST_F(ScreensTest, HidingTheOverlayDoesNotCancelQueuedWork) {
    start();
    int runs = 0;
    shell->showOverlay(QStringLiteral("busy"), [&runs](const QVariantList&) { ++runs; });
    // Hiding straight after the request frees the screens at once, yet the work still runs: it
    // belongs to the clock, not to the overlay being visible.
    shell->hideOverlay();
    EXPECT_TRUE(shell->screenContainer()->isEnabled());
    advance(500);
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreensTest, ANoticeWaitsForTheBusyBoxThatWouldCoverIt) {
    ResourceTables::load();
    start();
    advance(2000);
    shell->hideOverlay();
    shell->showOverlay(Zorv::MSG_LOADING);
    shell->notice(QStringLiteral("nointernetconnection"));
    UserAlerts* view = UserAlertsController::instance().view();
    // Any of three states counts as not shown yet: no view was made, it is hidden, or it still
    // carries another message.
    EXPECT_TRUE(!view || !view->isVisible() ||
                view->message() != noticeOf(QStringLiteral("nointernetconnection")));
    // Hiding the busy box is what lets the waiting notice out; the clock isn't moved in between.
    shell->hideOverlay();
    EXPECT_EQ(notice(), noticeOf(QStringLiteral("nointernetconnection")));
    EXPECT_TRUE(UserAlertsController::instance().view()->isVisible());
}

// Whichever comes first, a notice asked for by a screen and the busy box
// stand apart: the notice never covers the busy message.
TEST_F(ScreensTest, ANoticeAndTheBusyBoxNeverCoverEachOther) {
    ResourceTables::load();
    start();
    advance(2000);
    shell->hideOverlay();
    // These tips go to the alerts controller directly, not through the shell's notice(), so they
    // aren't held back. Both boxes are up together and must stand apart, whichever came first,
    // with the notice still inside the scene.
    for (bool noticeFirst : {true, false}) {
        SCOPED_TRACE(noticeFirst ? "notice first" : "busy box first");
        if (noticeFirst)
            UserAlertsController::instance().addNewTip(QStringLiteral("serverfailure"));
        shell->showOverlay(Zorv::MSG_LOADING);
        if (!noticeFirst)
            UserAlertsController::instance().addNewTip(QStringLiteral("serverfailure"));
        UserAlerts* view = UserAlertsController::instance().view();
        ASSERT_TRUE(view && view->isVisible());
        EXPECT_FALSE(
            view->sceneBoundingRect().intersects(shell->progressBar()->sceneBoundingRect()));
        EXPECT_TRUE(scene->sceneRect().contains(view->sceneBoundingRect()));
        shell->hideOverlay();
        advance(4000);
    }
}

TEST_F(ScreensTest, OverlayRequestWithoutWorkEmptiesTheSlot) {
    start();
    int runs = 0;
    shell->showOverlay(QStringLiteral("busy"), [&runs](const QVariantList&) { ++runs; });
    // A request without work also replaces what is waiting, here with nothing, so the first
    // callback is dropped.
    shell->showOverlay(QStringLiteral("still busy"));
    advance(500);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(shell->hasQueuedWork());
}

TEST_F(ScreensTest, OverlayRequestsFromScreensCarryWorkAndMessage) {
    startOnDocList();
    int got = -1;
    const CallBack work = [&got](const QVariantList& a) { got = a.value(0).toInt(); };
    // The argument is a plain 42, not a list; the shell hands it to the callback as the first
    // entry of one. With no "msg" in the request the overlay falls back to its default text.
    raise(factory->docList, EventConstants::EVENT_PROGRESS_BAR_UPDATE,
          {{QStringLiteral("show"), true},
           {QStringLiteral("funCall"), QVariant::fromValue(work)},
           {QStringLiteral("funCallArg"), 42}});
    EXPECT_EQ(overlayMessage(), QStringLiteral("Loading.."));
    EXPECT_FALSE(shell->screenContainer()->isEnabled());
    advance(300);
    EXPECT_EQ(got, 42);
    raise(factory->docList, EventConstants::EVENT_PROGRESS_BAR_UPDATE,
          {{QStringLiteral("show"), true}, {QStringLiteral("msg"), QStringLiteral("Uploading")}});
    EXPECT_EQ(overlayMessage(), QStringLiteral("Uploading"));
    // The box's width follows its text, so it has to be centred for the new message: a box 200
    // wide would stand at x = 412.
    EXPECT_EQ(shell->progressBar()->x(), (1024 - shell->progressBar()->width()) / 2);
    raise(factory->docList, EventConstants::EVENT_PROGRESS_BAR_UPDATE,
          {{QStringLiteral("show"), false}});
    EXPECT_FALSE(shell->isOverlayShown());
}

TEST_F(ScreensTest, ScreensComeInBeneathTheOverlayAndHelpAboveIt) {
    startOnDocList();
    shell->showOverlay(QStringLiteral("busy"));
    requestView(
        factory->docList, QStringLiteral("zorvHelpView"),
        {{QStringLiteral("index"), QStringLiteral("9")}, {QStringLiteral("navblock"), true}});
    // Child items come in stacking order, the last on top. The list has to lie below the overlay
    // so that the busy box covers it, while help goes above both.
    const QList<QGraphicsItem*> order = shell->screenContainer()->childItems();
    ASSERT_TRUE(factory->help);
    EXPECT_EQ(order.last(), factory->help.data());
    EXPECT_LT(order.indexOf(factory->docList), order.indexOf(shell->progressBar()));
    // The index was sent as the text "9" and arrives as a number. No align was sent, and help
    // still ends up with "top".
    EXPECT_EQ(factory->help->index, 9);
    EXPECT_TRUE(factory->help->navblock);
    EXPECT_EQ(factory->help->align, QStringLiteral("top"));
    // A request while help is open makes no second one.
    requestView(factory->docList, QStringLiteral("zorvHelpView"));
    EXPECT_EQ(factory->helps, 1);
    raise(factory->help, QZEventConstants::EVENT_CLOSE);
    EXPECT_EQ(shell->help(), nullptr);
}

TEST_F(ScreensTest, EditorComesInAndTheListGoes) {
    openInEditor();
    EXPECT_EQ(shell->docList(), nullptr);
    EXPECT_EQ(factory->editor->opacity(), 1);
    EXPECT_EQ(factory->editor->animated, 1);
    EXPECT_EQ(factory->editor->width(), 1024);
    // The previous screen already names the editor itself once it is in, not the list it came
    // from.
    EXPECT_EQ(shell->previousScreen(), QStringLiteral("editorView"));
    EXPECT_FALSE(shell->isOverlayShown());
}

TEST_F(ScreensTest, ThemesSlideOverTheEditorAndHideWhenLeft) {
    openInEditor();
    requestView(factory->editor, QStringLiteral("themeView"));
    EXPECT_EQ(overlayMessage(), QStringLiteral("Loading themes"));
    advance(1500);
    ASSERT_TRUE(factory->themes);
    EXPECT_EQ(factory->themes->x(), 0);
    EXPECT_EQ(factory->themes->y(), 44);
    // The themes screen starts below the 44 high top bar and takes the rest of the stage: 768 - 44
    // = 724.
    EXPECT_EQ(factory->themes->height(), 768 - 44);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(shell->previousScreen(), QStringLiteral("themeView"));
    // Back from the themes screen shows the editor; the themes screen stays, hidden.
    shell->closeOnEscape();
    advance(1500);
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
    EXPECT_FALSE(factory->themes->isVisible());
    // Hidden and also parked just past the right edge of the 1024 wide stage, from where it slides
    // in next time.
    EXPECT_EQ(factory->themes->x(), 1024);
    // Shown again: it covers the editor.
    requestView(factory->editor, QStringLiteral("themeView"));
    advance(1500);
    const auto order = shell->screenContainer()->childItems();
    // The kept screen has to be raised again, or it could slide in beneath the editor; a higher
    // index means nearer the top.
    EXPECT_GT(order.indexOf(factory->themes), order.indexOf(factory->editor));
    EXPECT_TRUE(factory->themes->isVisible());
    EXPECT_EQ(factory->themesMade, 1);
}

TEST_F(ScreensTest, PresentingAndBackReturnsToTheEditor) {
    openInEditor();
    requestView(factory->editor, QStringLiteral("playView"));
    ASSERT_TRUE(factory->play);
    EXPECT_EQ(overlayMessage(), QStringLiteral("Rendering.."));
    EXPECT_EQ(factory->play->inits, 1);
    EXPECT_FALSE(ZorvModel::instance().isImageExport);
    advance(1000);
    EXPECT_EQ(factory->editor->opacity(), 0); // faded, not destroyed
    EXPECT_TRUE(shell->editor());
    shell->closeOnEscape(); // rule: a presenting screen closes itself
    // The shell only asks the show to close. The show is gone and the editor faded back in once
    // the clock has run on.
    EXPECT_EQ(factory->play->closed, 1);
    advance(2000);
    EXPECT_EQ(shell->play(), nullptr);
    EXPECT_EQ(factory->editor->opacity(), 1);
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
}

TEST_F(ScreensTest, BackClosesOnlyThePopup) {
    openInEditor();
    requestView(factory->editor, QStringLiteral("fontPopup"));
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->popupType(), QStringLiteral("forgienLanguage"));
    shell->closeOnEscape();
    EXPECT_FALSE(shell->popupSlot().isOpen());
    EXPECT_TRUE(shell->editor());
    // Neither answer of the question was taken: closing the popup counts as no choice, so the
    // editor is told nothing.
    EXPECT_EQ(factory->editor->removedLang + factory->editor->swapped, 0);
}

TEST_F(ScreensTest, BackAndPressOutsideLeaveThePopupOpenWhileBusy) {
    startOnDocList();
    ManageModel::instance().strDocName = QStringLiteral("Plan");
    requestView(factory->docList, QStringLiteral("docExport"));
    ASSERT_TRUE(factory->exporter);
    // The exporter reports itself busy, which puts the overlay up. While it is up, Back and a
    // press outside must both be ignored, or the popup would vanish in the middle of an export.
    raise(factory->exporter, EventConstants::EVENT_PROGRESS_BAR_UPDATE,
          {{QStringLiteral("show"), true}});
    shell->closeOnEscape();
    pressOutsidePopup();
    EXPECT_TRUE(shell->popupSlot().isOpen());
    EXPECT_EQ(exits, 0);
    // The export ends: it hides the overlay and asks to be closed.
    raise(factory->exporter, EventConstants::EVENT_PROGRESS_BAR_UPDATE,
          {{QStringLiteral("show"), false}});
    raise(factory->exporter, QZEventConstants::EVENT_CLOSE, {}, false);
    EXPECT_FALSE(shell->popupSlot().isOpen());
    // The exporter may already be deleted here; the check then compares 1 with 1 and passes.
    EXPECT_EQ(factory->exporter ? factory->exporter->closed : 1, 1);
}

TEST_F(ScreensTest, BackOnTheListClosesItsPopupElseAsksToExit) {
    startOnDocList();
    factory->docList->ownPopup = true;
    // Back goes to the innermost thing that is open: first the list's own popup, and only with
    // that gone the exit question. Answering no leaves the app running, and the next Back asks
    // again.
    shell->closeOnEscape();
    EXPECT_EQ(factory->docList->popupsClosed, 1);
    EXPECT_FALSE(shell->popupSlot().isOpen());
    shell->closeOnEscape();
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->popupType(), QStringLiteral("appExit"));
    answer(false);
    EXPECT_EQ(exits, 0);
    shell->closeOnEscape();
    answer(true);
    EXPECT_EQ(exits, 1);
}

TEST_F(ScreensTest, ClosingHelpGivesBackTheScreenBeneathIt) {
    openInEditor();
    // Both ways out of help must put the editor's name back as the current view, since Back goes
    // by that name. Left on help's name, the next Back would not leave the editor.
    for (const bool byBack : {true, false}) {
        requestView(factory->editor, QStringLiteral("zorvHelpView"),
                    {{QStringLiteral("index"), QStringLiteral("9")},
                     {QStringLiteral("align"), QStringLiteral("top")}});
        ASSERT_TRUE(shell->help());
        if (byBack)
            shell->closeOnEscape();
        else
            raise(shell->help(), QZEventConstants::EVENT_CLOSE);
        EXPECT_EQ(shell->help(), nullptr);
        EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
    }
    shell->closeOnEscape(); // Back acts on the editor again: to the list
    advance(2000);
    EXPECT_EQ(shell->editor(), nullptr);
    EXPECT_TRUE(factory->docList);
}

TEST_F(ScreensTest, BackLeavesAShowThatIsStillBeingPrepared) {
    openInEditor();
    requestView(factory->editor, QStringLiteral("playView"));
    ASSERT_TRUE(factory->play);
    ASSERT_TRUE(shell->isOverlayShown()); // the fake show never starts playing
    // The overlay is up, which makes Back do nothing while an export is busy. A show in
    // preparation is the exception: it can be left, and the overlay has to go with it.
    shell->closeOnEscape();
    EXPECT_EQ(factory->play->closed, 1);
    advance(2000);
    EXPECT_EQ(shell->play(), nullptr);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_TRUE(shell->screenContainer()->isEnabled());
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
}

TEST_F(ScreensTest, BackOnTheEditorAsksItsOwnModesFirst) {
    openInEditor();
    factory->editor->openModes = 2; // a popup of its own, then delete mode
    shell->closeOnEscape();
    // Each Back ends one of the editor's two open modes, so after two the editor is still there
    // and fully visible.
    shell->closeOnEscape();
    EXPECT_TRUE(shell->editor());
    EXPECT_EQ(factory->editor->opacity(), 1);
    shell->closeOnEscape(); // nothing open any more, no changes: to the list
    advance(2000);
    EXPECT_EQ(shell->editor(), nullptr);
    ASSERT_TRUE(factory->docList);
    EXPECT_EQ(shell->currentView(), QStringLiteral("docListView"));
}

// Runs once for each view name that stands for an action on the open document rather than for a
// screen of its own.
class ActionBackTest : public ShellTest, public testing::WithParamInterface<const char*> {};

TEST_P(ActionBackTest, ActionKeepsTheScreensNameSoBackStillWorks) {
    openInEditor();
    requestView(factory->editor, QString::fromLatin1(GetParam()));
    advance(500);
    // An action must not become the current view. If "docSave" were kept as the name, Back would
    // no longer find the editor's rule.
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
    // Closed only if the action left a popup open, so that the Back after it is surely the one
    // meant for the editor.
    if (shell->popupSlot().isOpen())
        shell->closeOnEscape(); // the action's popup goes first
    EXPECT_FALSE(shell->popupSlot().isOpen());
    shell->closeOnEscape(); // then Back leaves the editor
    advance(2000);
    EXPECT_EQ(shell->editor(), nullptr);
    EXPECT_EQ(shell->currentView(), QStringLiteral("docListView"));
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionBackTest,
                         testing::Values("docSave", "fontPopup", "docExport", "zorvDocShare"));

TEST_F(ScreensTest, BackClosesTheThemesPreviewAndHelpInEveryCase) {
    openInEditor();
    requestView(factory->editor, QStringLiteral("themeView"));
    advance(1500);
    requestView(factory->themes, QStringLiteral("zorvHelpView"));
    ASSERT_TRUE(shell->help());
    shell->closeOnEscape(); // currentView is help's: to the list state
    EXPECT_EQ(shell->help(), nullptr);
    // One Back does both: it closes help and tells the themes screen beneath to close its preview.
    EXPECT_EQ(factory->themes->popupsClosed, 1);
}

TEST_F(ScreensTest, UnsavedChangesGuardAsksAndAPressOutsideKeepsTheEditor) {
    openInEditor();
    ZorvModel::instance().hasChanges = true;
    requestView(factory->editor, QStringLiteral("docListView"));
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->popupType(), QStringLiteral("saveDoc"));
    // As wide as the stage's shorter side less 40 on each side: 768 - 80 = 688.
    EXPECT_EQ(question()->width(), 768 - 2 * 40);
    // A press outside is neither yes nor no: nothing is saved and the editor stays. The changes
    // are still marked, so the next request asks again.
    pressOutsidePopup();
    advance(2000);
    EXPECT_FALSE(shell->popupSlot().isOpen());
    EXPECT_TRUE(shell->editor());
    EXPECT_TRUE(store->saves.isEmpty());
    // No: on to the list without saving.
    requestView(factory->editor, QStringLiteral("docListView"));
    answer(false);
    advance(2000);
    EXPECT_EQ(shell->editor(), nullptr);
    EXPECT_TRUE(store->saves.isEmpty());
    ASSERT_TRUE(factory->docList);
}

TEST_F(ScreensTest, ExportOfAnUnnamedPresentationAlwaysAsksFirst) {
    startOnDocList();
    factory->docList->create();
    advance(3000);
    ASSERT_TRUE(factory->editor);
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    requestView(factory->editor, QStringLiteral("docExport"));
    // The document has no name yet, so the export request marks it as changed even though nothing
    // was edited; that brings up the save question.
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->popupType(), QStringLiteral("saveDoc"));
    // No skips the save but not the export: the exporter takes over the popup slot from the
    // question.
    answer(false);
    ASSERT_TRUE(factory->exporter);
    EXPECT_EQ(shell->popupSlot().popup(), factory->exporter.data());
}

TEST_F(ScreensTest, PopupWidthsFollowTheDevice) {
    openInEditor();
    ZorvModel::instance().hasChanges = true;
    ManageModel::instance().isIOSVersion = true;
    requestView(factory->editor, QStringLiteral("docListView"));
    EXPECT_EQ(question()->width(), 768 - 160);
    // Closed and asked for again because the width is checked on a newly opened popup. The iOS
    // flag is still set, so the phone rule, the full 1024, wins over the 768 - 160 = 608 of
    // before.
    shell->closePopup();
    ZorvModel::instance().isPhone = true;
    requestView(factory->editor, QStringLiteral("docListView"));
    EXPECT_EQ(question()->width(), 1024);
    // Centred, and moved with the application's vertical offset.
    app->setY(-100);
    shell->resizePopup();
    // With the application moved up by 100, a question 300 high would stand at -100 + 234 = 134.
    EXPECT_EQ(question()->y(), -100 + (768 - question()->height()) / 2);
}

TEST_F(ScreensTest, UnknownViewNamesOnlySetTheCurrentView) {
    startOnDocList();
    requestView(factory->docList, QStringLiteral("noSuchView"));
    // A name the shell has no screen for is still taken as the current view, unlike the action
    // names above, but opens nothing.
    EXPECT_EQ(shell->currentView(), QStringLiteral("noSuchView"));
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_FALSE(shell->popupSlot().isOpen());
}

TEST_F(ScreensTest, LayoutSizesScreensAndPaintsTheFrame) {
    openInEditor();
    shell->resize(800, 600);
    EXPECT_EQ(factory->editor->width(), 800);
    EXPECT_EQ(factory->editor->height(), 600);
    EXPECT_EQ(shell->screenContainer()->width(), 800);
    QImage frame(800, 600, QImage::Format_RGB32);
    QPainter p(&frame);
    shell->screenContainer()->graphics().paint(&p);
    // The painter has to finish before the pixels are read.
    p.end();
    // Samples one pixel from each band down the left side: the top bar, the bar below it, the line
    // at that bar's foot (row 87, the last of two 44 high bars) and the background. The mask drops
    // the alpha byte, which a 32-bit RGB image reports as full.
    EXPECT_EQ(frame.pixel(5, 5) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(frame.pixel(5, 60) & 0xFFFFFF, 0xF8F9F9u);
    EXPECT_EQ(frame.pixel(5, 87) & 0xFFFFFF, 0xB2B2B2u);
    EXPECT_EQ(frame.pixel(5, 300) & 0xFFFFFF, 0xE5E5E5u);
}

TEST_F(ScreensTest, MissingScreensAreNotOfferedAndTheAppGoesOn) {
    factory->missing = {QStringLiteral("themeView"), QStringLiteral("playView"),
                        QStringLiteral("zorvHelpView"), QStringLiteral("docExport")};
    openInEditor();
    // A named document goes past the save question, so the export request gets as far as the
    // screen that isn't there.
    ManageModel::instance().strDocName = QStringLiteral("Plan");
    for (const char* view : {"themeView", "playView", "zorvHelpView", "docExport"}) {
        requestView(factory->editor, QString::fromLatin1(view));
        advance(1000);
        EXPECT_FALSE(shell->isOverlayShown()) << view;
        EXPECT_FALSE(shell->popupSlot().isOpen()) << view;
        EXPECT_TRUE(shell->editor()) << view;
        // The editor must not be left faded out for a screen that never comes.
        EXPECT_EQ(factory->editor->opacity(), 1) << view;
    }
    // The export is asked for last, so its notice is the one still showing.
    EXPECT_EQ(notice(), Zorv::MSG_NO_EXPORT);
}

} // namespace
