// The window opens inside the screen's available area; presenting takes the
// whole screen and leaving the show gives the window back as it was.
#include "ShellFixture.h"
#include "app/StageView.h"

#include <QGuiApplication>
#include <QScreen>

using namespace zorv;
using namespace zorv::test;

namespace {

// Each test gets its own view over the fixture's scene and real window calls on it, so the checks
// read what the platform reports back.
class WindowPlacementTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        view = std::make_unique<StageView>(scene.get());
    }
    void TearDown() override {
        // The view was built on the scene's bare pointer, so it goes before the base teardown
        // runs.
        view.reset();
        ShellTest::TearDown();
    }
    // Several passes, since handling one batch of events can lead the window system to send
    // another a little later.
    static void events() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    std::unique_ptr<StageView> view;
};

TEST_F(WindowPlacementTest, FromTheScreenTheWindowKeepsInsideTheAvailableArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Asks for 20 pixels more than fits: with 1040 available the request is 1060, so the frame can
    // only pass if the view limits it.
    view->open(QSize(area.width(), area.height() + 20), true);
    events();
    EXPECT_TRUE(view->isMaximized());
    EXPECT_TRUE(area.contains(view->frameGeometry())) << area.height();
}

TEST_F(WindowPlacementTest, ASizeSetByHandIsTheStagesOwn) {
    view->open(QSize(480, 400), false);
    events();
    EXPECT_FALSE(view->isMaximized());
    // Measures the viewport, since the outer window may be larger than the stage.
    EXPECT_EQ(view->viewport()->size(), QSize(480, 400));
}

TEST_F(WindowPlacementTest, PresentingIsFullScreenAndLeavingGivesTheWindowBack) {
    view->open(QSize(1024, 768), true);
    events();
    view->followShows(*shell);
    openInEditor();
    requestView(factory->editor, QStringLiteral("playView"));
    events();
    EXPECT_TRUE(view->isFullScreen());
    raise(factory->play, EventConstants::EVENT_VIEW_CHANGE,
          {{QStringLiteral("screen"), QStringLiteral("previousView")}}); // its Close
    advance(2000);
    events();
    EXPECT_FALSE(view->isFullScreen());
    EXPECT_TRUE(view->isMaximized());
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
}

} // namespace
