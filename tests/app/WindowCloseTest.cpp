// Closing the window with unsaved changes asks the save question first.
#include "ShellFixture.h"
#include "app/StageView.h"

#include <QCloseEvent>
#include <QTimer>

using namespace zorv;
using namespace zorv::test;

namespace {

class WindowCloseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        view = std::make_unique<StageView>(scene.get());
        view->setCloseGuard([this] { return shell->closeRequested(); });
    }
    void TearDown() override {
        view.reset();
        ShellTest::TearDown();
    }
    // The window's close, as the window system sends it; true when it closes.
    bool closeWindow() {
        QCloseEvent event;
        QCoreApplication::sendEvent(view.get(), &event);
        return event.isAccepted();
    }
    std::unique_ptr<StageView> view;
};

// The window shown and the app's own quit: the window system's close, the
// user's answer to the save question, then the event loop runs until the app
// ends or the step after the answer stops it.
TEST_F(WindowCloseTest, TheQuestionsAnswersThroughTheWindowAndTheRealQuit) {
    struct CloseCase {
        const char* name;
        std::function<void()> choose;
        bool quits;
        qsizetype saves;
    };
    const QList<CloseCase> cases = {
        {"Save", [this] { answer(true); }, true, 1},
        {"Don't save", [this] { answer(false); }, true, 0},
        {"Escape", [this] { shell->closeOnEscape(); }, false, 0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        shell->setExitHandler({}); // the app's own quit
        openInEditor();
        ZorvModel::instance().hasChanges = true;
        view->show();
        constexpr int kStayed = 7;
        QObject round; // a step left over from this case never runs in the next
        QTimer::singleShot(0, &round, [&] {
            view->close(); // as the window system's close button does
            ASSERT_TRUE(question());
            c.choose();
            advance(1000);
            // Still running: the answer kept the app open.
            QTimer::singleShot(0, &round, [] { QCoreApplication::exit(kStayed); });
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(5000);
        const int code = QCoreApplication::exec();
        EXPECT_EQ(code, c.quits ? 0 : kStayed);
        EXPECT_EQ(view->isVisible(), !c.quits);
        EXPECT_EQ(store->saves.size(), c.saves);
        EXPECT_FALSE(shell->popupSlot().isOpen());
    }
}

TEST_F(WindowCloseTest, NothingUnsavedClosesAtOnce) {
    openInEditor();
    EXPECT_TRUE(closeWindow());
    EXPECT_FALSE(shell->popupSlot().isOpen());
}

TEST_F(WindowCloseTest, UnsavedChangesAskAndCancelKeepsTheAppOpen) {
    openInEditor();
    ZorvModel::instance().hasChanges = true;
    EXPECT_FALSE(closeWindow());
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->popupType(), QStringLiteral("saveDoc"));
    pressOutsidePopup(); // cancel
    advance(1000);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EXPECT_TRUE(store->saves.isEmpty());
    EXPECT_TRUE(shell->editor());

    // Don't save: the app exits without a save.
    EXPECT_FALSE(closeWindow());
    answer(false);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(store->saves.isEmpty());
}

TEST_F(WindowCloseTest, SaveExitsOnlyWhenTheSaveSucceeded) {
    openInEditor();
    ZorvModel::instance().hasChanges = true;
    store->saveFailure = QVariantMap{{QStringLiteral("result"), QStringLiteral("Fault")},
                                     {QStringLiteral("type"), QStringLiteral("serverFailure")}};
    EXPECT_FALSE(closeWindow());
    answer(true);
    ASSERT_EQ(store->saves.size(), 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(notice(), noticeOf(QStringLiteral("serverfailure")));
    EXPECT_TRUE(ZorvModel::instance().hasChanges);

    store->saveFailure.reset();
    EXPECT_FALSE(closeWindow());
    answer(true);
    EXPECT_EQ(store->saves.size(), 2);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(WindowCloseTest, WhileASaveRunsTheWindowStays) {
    openInEditor();
    ZorvModel::instance().hasChanges = true;
    store->answerSaves = false;
    requestView(factory->editor, QStringLiteral("docSave"));
    ASSERT_EQ(store->saves.size(), 1);
    EXPECT_FALSE(closeWindow());
    EXPECT_FALSE(shell->popupSlot().isOpen());
    EXPECT_EQ(exits, 0);
}

} // namespace
