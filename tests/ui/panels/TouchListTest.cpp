/*
 * Drives a scrolling list by pointer, touch and wheel, and checks where its content comes to rest.
 * The usual set-up puts one item in a window 300 high whose top is at scene y 100, so an item 1000
 * high scrolls between 0 and 300 - 1000 = -700. Positions turn negative as the content moves up.
 * Input acts on the list at once, while coasting, springing back and the bar's fading run on the
 * frame clock that tick() moves, so a test can check the state at release before any of them
 * begins.
 */
#include "ui/TouchList.h"

#include "StageFixture.h"
#include "TestBlock.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"

#include <QApplication>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QTest>
#include <cmath>

using namespace zorv;
using zorv::test::TestBlock;

namespace {

// One period of the list's own timer, so tick(n) stands for n runs of it.
constexpr double kTick = TouchList::TIMER_PERIOD;

class TouchListTest : public zorv::test::StageFixture {
protected:
    // A list of 1024 x 300 at (0, 100) holding one item of the given height.
    TouchList* makeList(qreal contentHeight) {
        list = new TouchList(1024, 300);
        list->setPos(0, 100);
        scene->addItem(list);
        // The item refuses presses, so they reach the list itself.
        content = new TestBlock(1024, contentHeight, false);
        list->addListItem(content);
        return list;
    }
    void tick(int n = 1) { advance(kTick * n); }

    TouchList* list = nullptr;
    TestBlock* content = nullptr;
};

// The threshold is 40 pixels and has to be exceeded: 200 to 160 is exactly 40, so the content
// stays put. The same move already takes focus from the field and marks the content with
// STOP_KEYBOARD.
TEST_F(TouchListTest, MoveOfExactlyTheThresholdDoesNotScrollButStopsTheKeyboard) {
    makeList(1000);
    auto* field = new TestBlock(10, 10);
    field->setFlag(QGraphicsItem::ItemIsFocusable);
    scene->addItem(field);
    field->setFocus();
    ASSERT_EQ(scene->focusItem(), field);

    press({500, 200});
    moveTo({500, 160});
    EXPECT_EQ(list->scrollY(), 0);
    EXPECT_FALSE(list->isDragging());
    EXPECT_EQ(scene->focusItem(), nullptr);
    EXPECT_TRUE(content->property(TouchList::STOP_KEYBOARD).toBool());
    release({500, 160});
    EXPECT_EQ(list->inertia(), 0);
}

// Going from 200 to 159 is 41 pixels, one over the threshold, and the content moves by all 41, not
// by the 1 in excess. Pulled 41 past the top, it shows only the square root, about 6.4.
TEST_F(TouchListTest, DragPastTheThresholdJumpsByTheWholeOffsetAndRubberBandsAtTheTop) {
    makeList(1000);
    press({500, 200});
    moveTo({500, 159});
    EXPECT_TRUE(list->isDragging());
    EXPECT_DOUBLE_EQ(list->scrollY(), -41);
    // Back down past the top: the part beyond the end is rubber-banded.
    moveTo({500, 241});
    EXPECT_DOUBLE_EQ(list->scrollY(), std::sqrt(41.0));
    // Once dragging, small moves are followed too.
    moveTo({500, 190});
    // Offsets count from the press and not from the last position: 190 - 200 = -10, with no trace
    // left of the rubber-banding.
    EXPECT_DOUBLE_EQ(list->scrollY(), -10);
}

TEST_F(TouchListTest, ItemsAddedBeforeTheStageStillScroll) {
    list = new TouchList(1024, 300);
    list->setPos(0, 100);
    content = new TestBlock(1024, 1000, false);
    list->addListItem(content); // builds the parts before the list is placed
    scene->addItem(list);
    press({500, 200});
    moveTo({500, 150});
    EXPECT_TRUE(list->isDragging());
    EXPECT_DOUBLE_EQ(list->scrollY(), -50);
    release({500, 150});
}

// An item of 120 in a window of 300 has nowhere to scroll, so 0 is its resting place for both
// directions. A pull of 50 shows as about 7.07 either way, and the sign picks the spring factor
// used on the way back.
TEST_F(TouchListTest, ShortContentRubberBandsBothWaysAndSpringsBack) {
    struct Case {
        double moveBy;
        double factor;
    };
    for (const Case c : {Case{50, TouchList::TOP_SPRING}, Case{-50, TouchList::SHORT_SPRING}}) {
        SCOPED_TRACE(c.moveBy);
        makeList(120);
        press({500, 250});
        moveTo({500, 250 + c.moveBy});
        const double expected = c.moveBy > 0 ? std::sqrt(c.moveBy) : -std::sqrt(-c.moveBy);
        EXPECT_DOUBLE_EQ(list->scrollY(), expected);
        release({500, 250 + c.moveBy});
        double y = expected;
        while (y != 0) {
            tick();
            y *= c.factor;
            // Below one pixel the list snaps to 0, which is also what ends this loop.
            if (std::abs(y) < 1)
                y = 0;
            EXPECT_NEAR(list->scrollY(), y, 1e-9);
            EXPECT_EQ(list->inertia(), 0);
        }
        tick();
        EXPECT_EQ(list->scrollY(), 0);
        // Makes room for the next round, which puts its list in the same place.
        delete list;
    }
}

// The speed at release is the length of the last move, 30, and not of the whole drag of 80. A tick
// first moves the content by the speed and then lowers the speed, so the first step is a full 30,
// from -920 to -890.
TEST_F(TouchListTest, ReleaseCoastsWithDecayingSpeedUntilOnePixelPerTick) {
    makeList(3000);
    list->activate(-1000);
    press({500, 100});
    moveTo({500, 150});
    moveTo({500, 180}); // the last move: 30 pixels
    EXPECT_DOUBLE_EQ(list->scrollY(), -920);
    release({500, 180});
    EXPECT_DOUBLE_EQ(list->inertia(), 30);

    double speed = 30;
    double y = -920;
    int steps = 0;
    while (speed > 1) {
        tick();
        y += speed;
        speed *= TouchList::INERTIA_FACTOR;
        EXPECT_NEAR(list->scrollY(), y, 1e-9);
        ++steps;
    }
    EXPECT_EQ(steps, 33); // 30 * 0.9^33 < 1
    // Further ticks must change nothing once the speed has dropped to one pixel or less.
    tick(5);
    EXPECT_NEAR(list->scrollY(), y, 1e-9);
    EXPECT_EQ(list->inertia(), 0);
}

TEST_F(TouchListTest, ContentBeyondItsEndReturnsATenthPerTickAndSnaps) {
    makeList(1000); // lowest holder y: 300 - 1000 = -700
    list->activate(-800);
    EXPECT_EQ(list->scrollY(), -800); // not clamped
    // Distance beyond the end: 100, then 90, then 81, until it is 1 or less and the next tick
    // lands exactly on -700.
    double d = 100;
    while (d > 1) {
        tick();
        d *= 1 - TouchList::BOTTOM_SPRING;
        EXPECT_NEAR(list->scrollY(), -700 - d, 1e-9);
    }
    tick();
    EXPECT_DOUBLE_EQ(list->scrollY(), -700);
}

TEST_F(TouchListTest, CoastingPastAnEndStopsAndSpringsBack) {
    makeList(1000);
    list->activate(-690);
    press({500, 300});
    moveTo({500, 250});
    // The last move was 50 upwards, so the release leaves a speed that would carry the content
    // further out. The tick has to drop that speed and bring the content back instead.
    moveTo({500, 200}); // holder at -690 - 100 = past the end, rubber-banded
    release({500, 200});
    const double past = list->scrollY();
    ASSERT_LT(past, -700);
    tick();
    EXPECT_EQ(list->inertia(), 0);
    EXPECT_GT(list->scrollY(), past);
}

TEST_F(TouchListTest, ScrollBarFadesInWhileDraggingAndFollowsTheContent) {
    makeList(600);
    EXPECT_TRUE(list->scrollBarDrawn());
    // The bar takes the same share of the window as the window does of the content: half of 300,
    // or 150.
    EXPECT_DOUBLE_EQ(list->scrollBarLength(), 300.0 / 600 * 300);
    EXPECT_EQ(list->scrollBarAlpha(), 0);

    press({500, 300});
    moveTo({500, 200});
    tick(3);
    EXPECT_NEAR(list->scrollBarAlpha(), 0.3, 1e-9);
    // Having scrolled 100 of 600, the bar stands a sixth of the way down, at 50. Three ticks have
    // brought its alpha to 0.3, a tenth per tick.
    EXPECT_DOUBLE_EQ(list->scrollBarY(), 300 * (100.0 / 600));
    release({500, 200});
    tick(30);
    EXPECT_EQ(list->scrollBarAlpha(), 0);

    // A taller item redraws the bar shorter and transparent.
    content->setHeight(1200);
    // TestBlock sends no signal when its height changes, so the list has to be told.
    list->updateListItemHeight(content);
    EXPECT_DOUBLE_EQ(list->scrollBarLength(), 300.0 / 1200 * 300);
    EXPECT_EQ(list->scrollBarAlpha(), 0);

    // Content that fits shows no bar.
    content->setHeight(200);
    list->updateListItemHeight(content);
    EXPECT_FALSE(list->scrollBarDrawn());
}

// A press swaps the listener for MOUSE_DOWN for one for MOUSE_MOVE on the list and one for
// MOUSE_UP on the scene, and the release swaps them back. A listener left behind would show up
// here.
TEST_F(TouchListTest, NoListenerOutlivesThePressAndDeactivateTakesItOutOfService) {
    makeList(1000);
    auto& d = EventDispatcher::instance();
    EXPECT_TRUE(d.hasEventListener(list, PlatformEvents::MOUSE_DOWN));
    press({500, 300});
    EXPECT_FALSE(d.hasEventListener(list, PlatformEvents::MOUSE_DOWN));
    EXPECT_TRUE(d.hasEventListener(list, PlatformEvents::MOUSE_MOVE));
    EXPECT_TRUE(d.hasEventListener(scene.get(), PlatformEvents::MOUSE_UP));
    release({500, 300});
    EXPECT_TRUE(d.hasEventListener(list, PlatformEvents::MOUSE_DOWN));
    EXPECT_FALSE(d.hasEventListener(list, PlatformEvents::MOUSE_MOVE));
    EXPECT_FALSE(d.hasEventListener(list, PlatformEvents::MOUSE_UP));
    EXPECT_FALSE(d.hasEventListener(scene.get(), PlatformEvents::MOUSE_UP));

    list->deactivate();
    EXPECT_FALSE(list->timerRunning());
    press({500, 300});
    moveTo({500, 200});
    // The same drag that scrolls a list in service leaves this one at 0.
    EXPECT_EQ(list->scrollY(), 0);
    release({500, 200});
    list->activate(0);
    EXPECT_TRUE(list->timerRunning());
}

TEST_F(TouchListTest, DragStartingOnAnItemThatTakesPressesScrollsToo) {
    makeList(1000);
    auto* button = new TestBlock(100, 40); // takes presses, like a row's button
    // The button covers scene y 200 to 240, so the press at 220 lands on it and not on the bare
    // list.
    button->setPos(10, 100);
    button->setParentItem(list->selectedList());
    press({50, 220});
    EXPECT_EQ(button->presses, 1);
    moveTo({50, 150});
    EXPECT_DOUBLE_EQ(list->scrollY(), -70);
    release({50, 150});

    // Content scrolled out of the area is masked: it takes no presses there.
    auto* below = new TestBlock(100, 40);
    below->setPos(10, 420); // at list y 350 with the content at -70: below the area
    below->setParentItem(list->selectedList());
    // No tick has run since the release, so coasting hasn't moved the content yet. The block
    // therefore covers scene y 450 to 490, and the press at 470 would hit it but for the mask,
    // which ends at 400.
    ASSERT_DOUBLE_EQ(list->scrollY(), -70);
    press({50, 470});
    release({50, 470});
    EXPECT_EQ(below->presses, 0);
}

TEST_F(TouchListTest, ReleaseAnywhereOnTheStageEndsTheDrag) {
    makeList(1000);
    press({500, 300});
    moveTo({500, 200});
    // The release reaches the stage only (the press was grabbed elsewhere).
    Event up(PlatformEvents::MOUSE_UP, false, false,
             {{QStringLiteral("stageX"), 900.0}, {QStringLiteral("stageY"), 700.0}});
    // Sent to the scene alone, so the drag can end only through the listener the press put there.
    // The speed is still that of the last move, -100.
    EventDispatcher::instance().dispatchEvent(scene.get(), up);
    EXPECT_FALSE(list->isDragging());
    EXPECT_DOUBLE_EQ(list->inertia(), -100);
}

TEST_F(TouchListTest, MouseAndTouchDragsThroughARealViewScrollTheListAlike) {
    makeList(1000);
    QGraphicsView view(scene.get());
    // Without a frame or scroll bars, the viewport is as large as the scene and maps to it one to
    // one.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(1024, 768);
    view.show();
    test::SceneInput(&view).drag(QPointF(500, 300), QPointF(500, 200), 10);
    EXPECT_DOUBLE_EQ(list->scrollY(), -100);
    // The drag of 100 is made in ten moves, so the last one, and with it the speed, is 10.
    EXPECT_DOUBLE_EQ(list->inertia(), -10);
    tick();
    EXPECT_DOUBLE_EQ(list->scrollY(), -110);
    // Lets the coasting run out: 10 * 0.9^22 is below 1, so 40 ticks are more than enough and the
    // touch drag starts from rest.
    tick(40);

    // The same drag by touch.
    const double before = list->scrollY();
    QWidget* vp = view.viewport();
    const QPoint start = view.mapFromScene(QPointF(500, 300));
    static QPointingDevice* touch = QTest::createTouchDevice();
    // The temporary that touchEvent() returns sends its points when it is destroyed at the end of
    // the statement, so each line here is an event of its own.
    QTest::touchEvent(vp, touch).press(0, start);
    for (int dy = 10; dy <= 100; dy += 10)
        QTest::touchEvent(vp, touch).move(0, start - QPoint(0, dy));
    QTest::touchEvent(vp, touch).release(0, start - QPoint(0, 100));
    EXPECT_DOUBLE_EQ(list->scrollY(), before - 100);
    EXPECT_DOUBLE_EQ(list->inertia(), -10);
}

} // namespace

namespace {
// Sends a wheel turn to the scene, which passes it to the items under the given point. A delta of
// 120 is one notch, and negative values scroll down.
void wheel(QGraphicsScene* scene, QPointF at, int delta) {
    QGraphicsSceneWheelEvent e(QEvent::GraphicsSceneWheel);
    e.setScenePos(at);
    e.setScreenPos(at.toPoint());
    e.setDelta(delta);
    e.setOrientation(Qt::Vertical);
    QCoreApplication::sendEvent(scene, &e);
}
} // namespace

// The wheel moves the content directly and shows the bar at full alpha with no fade. Its distance
// follows the delta, so 240 counts as two steps, and it stops dead at 0 and -700 with no
// rubber-banding.
TEST_F(TouchListTest, TheWheelScrollsBetweenTheEnds) {
    makeList(1000);
    wheel(scene.get(), {500, 200}, -120); // one notch down
    EXPECT_DOUBLE_EQ(list->scrollY(), -TouchList::WHEEL_STEP);
    EXPECT_DOUBLE_EQ(list->scrollBarAlpha(), 1);
    tick();
    EXPECT_DOUBLE_EQ(list->scrollY(), -TouchList::WHEEL_STEP); // no coasting
    for (int i = 0; i < 30; ++i)
        wheel(scene.get(), {500, 200}, -120);
    EXPECT_DOUBLE_EQ(list->scrollY(), 300 - 1000); // stops at the bottom end
    wheel(scene.get(), {500, 200}, 240);
    EXPECT_DOUBLE_EQ(list->scrollY(), 300 - 1000 + 2 * TouchList::WHEEL_STEP);
    for (int i = 0; i < 30; ++i)
        wheel(scene.get(), {500, 200}, 120);
    EXPECT_DOUBLE_EQ(list->scrollY(), 0);
    // Outside the list the wheel does nothing to it.
    wheel(scene.get(), {500, 50}, -120);
    EXPECT_DOUBLE_EQ(list->scrollY(), 0);
}

TEST_F(TouchListTest, TheWheelLeavesAShortListAndAListOutOfServiceAlone) {
    makeList(200);
    wheel(scene.get(), {500, 200}, -120);
    EXPECT_DOUBLE_EQ(list->scrollY(), 0);
    // The second half needs content that could scroll, so that being out of service is the one
    // reason it stays at 0.
    delete content;
    content = new TestBlock(1024, 1000, false);
    list->addListItem(content);
    list->deactivate();
    wheel(scene.get(), {500, 200}, -120);
    EXPECT_DOUBLE_EQ(list->scrollY(), 0);
}
