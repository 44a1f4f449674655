/*
 * Tests the popup layer: stacking, modal blocking, notices of presses outside a popup, removal and
 * stage keys. A block as large as the stage stands in for the application's screens and counts the
 * presses that get through to it. A modal popup keeps outside presses from that block, a non-modal
 * one lets them pass, and both are told about them. Removed popups leave the layer at once, but
 * their objects are deleted later through the event queue.
 */
#include "StageFixture.h"
#include "TestBlock.h"
#include "platform/EventDispatcher.h"

#include <QPointer>

using namespace zorv;
using zorv::test::TestBlock;

namespace {

class PopUpManagerTest : public zorv::test::StageFixture {
protected:
    // The base SetUp has to run first because it makes the scene, which then owns the screen
    // block.
    void SetUp() override {
        StageFixture::SetUp();
        screen = new TestBlock(1024, 768);
        scene->addItem(screen);
    }
    // Counts the outside notices of a popup.
    int* watchOutside(QGraphicsObject* popup) {
        // Each counter is allocated separately, so its address stays the same while the vector
        // grows, and it lives until the fixture is destroyed.
        auto* count = new int(0);
        counters.emplace_back(count);
        EventDispatcher::instance().addEventListener(
            popup, PopUpManager::MOUSE_DOWN_OUTSIDE, popup, QStringLiteral("count"),
            [count](Event& e) {
                ++*count;
                // Listeners rely on the notice carrying the position of the press.
                EXPECT_TRUE(e.data.contains(QStringLiteral("stageX")));
            });
        return count;
    }

    PopUpManager& manager = PopUpManager::instance();
    // Owned by the scene; tests also use it as the popups' owner and as a listener context.
    TestBlock* screen = nullptr;
    std::vector<std::unique_ptr<int>> counters;
};

TEST_F(PopUpManagerTest, ModalPopupSitsAboveTheScreensAndBlocksPressesOutsideIt) {
    auto* popup = manager.createPopUp<TestBlock>(screen, true, 200, 100);
    manager.centerPopUp(popup);
    // (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
    EXPECT_EQ(popup->pos(), QPointF(412, 334));
    EXPECT_EQ(popup->parentItem(), manager.layer());
    EXPECT_TRUE(manager.isModal(popup));
    EXPECT_EQ(manager.ownerOf(popup), screen);
    int* outside = watchOutside(popup);

    click({10, 10});
    EXPECT_EQ(*outside, 1);
    EXPECT_EQ(screen->presses, 0);

    // The popup spans 412 to 612 and 334 to 434, so this press lands on it and adds no outside
    // notice.
    click({500, 380});
    EXPECT_EQ(*outside, 1);
    EXPECT_EQ(popup->presses, 1);
}

TEST_F(PopUpManagerTest, NonModalPopupHearsPressesOutsideAndLetsThemThrough) {
    auto* popup = manager.createPopUp<TestBlock>(screen, false, 200, 100);
    popup->setPos(0, 0);
    int* outside = watchOutside(popup);
    // One press does two things here: the popup is notified and the screen still receives it.
    click({600, 600});
    EXPECT_EQ(*outside, 1);
    EXPECT_EQ(screen->presses, 1);
    EXPECT_FALSE(manager.hasModalPopUp());
}

TEST_F(PopUpManagerTest, StackedPopupsHearOnlyPressesOutsideThemAndAboveTheTopModal) {
    // The order of creation is the stacking order, lowest first, and popUps() lists them the same
    // way.
    auto* lowest = manager.createPopUp<TestBlock>(screen, false, 100, 100);
    auto* modal = manager.createPopUp<TestBlock>(screen, true, 400, 400);
    auto* top = manager.createPopUp<TestBlock>(screen, false, 50, 50);
    lowest->setPos(900, 600);
    modal->setPos(100, 100);
    top->setPos(120, 120);
    int* nLowest = watchOutside(lowest);
    int* nModal = watchOutside(modal);
    int* nTop = watchOutside(top);

    click({300, 300}); // inside the modal popup, outside the top one
    EXPECT_EQ(*nTop, 1);
    EXPECT_EQ(*nModal, 0);
    // The point is within the lowest popup's own box, yet the modal popup's blocker lies above it.
    // The lowest popup therefore gets neither the press nor a notice.
    click({950, 650}); // on the lowest popup, which the modal one covers
    EXPECT_EQ(*nTop, 2);
    EXPECT_EQ(*nModal, 1);
    EXPECT_EQ(*nLowest, 0);
    EXPECT_EQ(lowest->presses, 0);
    EXPECT_EQ(manager.popUps(), (QList<QGraphicsObject*>{lowest, modal, top}));
}

TEST_F(PopUpManagerTest, ClosingOnTheOutsideNoticeStillKeepsThatPressFromTheScreens) {
    auto* popup = manager.createPopUp<TestBlock>(screen, true, 200, 100);
    EventDispatcher::instance().addEventListener(
        popup, PopUpManager::MOUSE_DOWN_OUTSIDE, screen, QStringLiteral("close"),
        [this, popup](Event&) { manager.removePopUp(popup); });
    QPointer<TestBlock> guard(popup);
    click({600, 600});
    EXPECT_EQ(screen->presses, 0);
    EXPECT_FALSE(manager.isPopUp(popup));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // With the blocker gone, the next press reaches the screen.
    click({600, 600});
    EXPECT_EQ(screen->presses, 1);
}

TEST_F(PopUpManagerTest, RemovingAPopupTakesItsBlockerAndKeepsItWhenAsked) {
    auto* popup = manager.createPopUp<TestBlock>(screen, true, 200, 100);
    const int itemsWithPopup = int(scene->items().size());
    // With false the object is kept and stays the caller's to use; by default it is deleted.
    manager.removePopUp(popup, false);
    EXPECT_EQ(popup->scene(), nullptr);
    // Two items fewer: the popup and its blocker.
    EXPECT_EQ(int(scene->items().size()), itemsWithPopup - 2);
    EXPECT_FALSE(manager.hasModalPopUp());
    // Shown again later, it comes back on top.
    manager.addPopUp(popup, screen, false);
    EXPECT_EQ(popup->scene(), scene.get());
    manager.removePopUp(popup);
}

TEST_F(PopUpManagerTest, PopupsGoWithTheirOwner) {
    auto* owner = new TestBlock(10, 10);
    scene->addItem(owner);
    // A guarded pointer, as the manager deletes the popup after its owner is gone.
    QPointer<TestBlock> popup = manager.createPopUp<TestBlock>(owner, true, 200, 100);
    delete owner;
    // The list is empty right away, although the popup object lives until the deletion below is
    // delivered.
    EXPECT_TRUE(manager.popUps().isEmpty());
    EXPECT_FALSE(manager.hasModalPopUp());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    click({600, 600});
    EXPECT_EQ(screen->presses, 1);
}

TEST_F(PopUpManagerTest, TheLayerCoversTheApplicationAndFollowsTheScene) {
    EXPECT_EQ(manager.layerWidth(), 1024);
    EXPECT_EQ(manager.layerHeight(), 768);
    // A change of the scene rectangle, as on turning a device, must resize the layer without a
    // further call.
    scene->setSceneRect(0, 0, 800, 1280);
    EXPECT_EQ(manager.layerWidth(), 800);
    EXPECT_EQ(manager.layerHeight(), 1280);
    EXPECT_GT(manager.layer()->zValue(), screen->zValue());
}

TEST_F(PopUpManagerTest, StageKeysReachListenersWithoutTheFocus) {
    QList<int> codes;
    EventDispatcher::instance().addEventListener(
        scene.get(), Stage::KEY_DOWN, screen, QStringLiteral("keys"),
        [&codes](Event& e) { codes.append(e.data.value(QStringLiteral("keyCode")).toInt()); });
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    key(Qt::Key_Escape);
    key(Qt::Key_A);
    // Return and the keypad's Enter share the code 13, so listeners need one check for both.
    EXPECT_EQ(codes, (QList<int>{13, 13, 27, 65}));
}

TEST_F(PopUpManagerTest, EveryStageKeyCodeBelongsToOneKey) {
    QList<int> codes;
    EventDispatcher::instance().addEventListener(
        scene.get(), Stage::KEY_DOWN, screen, QStringLiteral("keys"),
        [&codes](Event& e) { codes.append(e.data.value(QStringLiteral("keyCode")).toInt()); });
    // Keys without a stage number keep their large Qt value. Cutting that value to its low byte
    // would mix keys up: Caps Lock is 0x01000024 in Qt, and 0x24 is 36, the code of Home.
    const QList<std::pair<int, int>> cases{
        {Qt::Key_Back, Stage::KEY_ESCAPE},
        {Qt::Key_Backspace, 8},
        {Qt::Key_Home, 36},
        {Qt::Key_Down, 40},
        {Qt::Key_Delete, 46},
        {Qt::Key_7, '7'},
        {Qt::Key_Comma, ','},
        // No stage number: Caps Lock is not Home, F1 not the digit 0, Print not Tab.
        {Qt::Key_CapsLock, Qt::Key_CapsLock},
        {Qt::Key_F1, Qt::Key_F1},
        {Qt::Key_Print, Qt::Key_Print}};
    for (const auto& [qtKey, code] : cases) {
        codes.clear();
        key(qtKey);
        EXPECT_EQ(codes, QList<int>{code}) << "Qt key 0x" << std::hex << qtKey;
    }
}

} // namespace
