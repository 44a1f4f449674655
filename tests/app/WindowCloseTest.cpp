// Closing the window with unsaved changes asks the save question first.
#include "ShellFixture.h"
#include "app/StageView.h"

#include <QCloseEvent>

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
