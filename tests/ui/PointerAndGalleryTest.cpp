/*
 * Sends made-up touches and keys to a scene and checks which view receives the resulting event,
 * then renders the widget gallery to image files. The pointer tests place filled views, attach
 * listeners and press or release at scene points, or ask the bridge directly which view lies under
 * a point. Listener counts add up over a test, so later expectations include the earlier events.
 */
#include "Gallery.h"
#include "UiTestSupport.h"
#include "support/QtWarnings.h"
#include "ui/PointerBridge.h"
#include "ui/UITextField.h"
#include "ui/UIView.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zorv::test {

class PointerBridgeTest : public UiTest {
protected:
    // Makes a filled view at r, given in the parent's coordinates, or in the scene's when there is
    // no parent. The fill is needed because a view without a drawing takes no touches. The parent
    // or the scene owns the result.
    UIView* box(QGraphicsItem* parent, QRectF r) {
        auto* v = new UIView(parent);
        if (!parent)
            scene->addItem(v);
        v->setPos(r.topLeft());
        v->setSize(r.width(), r.height());
        v->graphics().beginFill(0x808080);
        v->graphics().drawRect(0, 0, r.width(), r.height());
        v->graphics().endFill();
        return v;
    }
};

TEST_F(PointerBridgeTest, TapsClickTheInnermostViewHoldingBothEnds) {
    UIView* row = box(nullptr, QRectF(0, 0, 300, 50));
    UIView* a = box(row, QRectF(10, 10, 30, 30));
    UIView* b = box(row, QRectF(45, 10, 30, 30));
    auto rowClicks = listen(row, PlatformEvents::CLICK);
    auto aClicks = listen(a, PlatformEvents::CLICK);
    auto aOutside = listen(a, PlatformEvents::RELEASE_OUTSIDE);
    tapAt(QPointF(20, 20));
    EXPECT_EQ(aClicks->count, 1);
    EXPECT_EQ(rowClicks->count, 1) << "bubbles to the row";
    EXPECT_EQ(rowClicks->lastTarget, a);
    // The press at x 20 is in a, which spans 10 to 40, and the release at x 50 is in b, which
    // spans 45 to 75. The innermost view holding both points is the row, so its count goes from 1
    // to 2 while a only hears of the release outside.
    pressAt(QPointF(20, 20));
    releaseAt(QPointF(50, 20));
    EXPECT_EQ(aClicks->count, 1);
    EXPECT_EQ(aOutside->count, 1);
    EXPECT_EQ(rowClicks->count, 2);
    EXPECT_EQ(rowClicks->lastTarget, row) << "press on a, release on b: the row is clicked";
    (void)b;
}

TEST_F(PointerBridgeTest, StrokesSwipeInsteadOfClicking) {
    UIView* pad = box(nullptr, QRectF(0, 0, 400, 100));
    auto clicks = listen(pad, PlatformEvents::CLICK);
    auto swipes = listen(pad, PlatformEvents::GESTURE_SWIPE);
    // The stroke runs 200 to the left and 5 down. Only the main direction is reported, so offsetX
    // is -1 and offsetY stays 0.
    swipe(QPointF(300, 50), QPointF(100, 55));
    EXPECT_EQ(swipes->count, 1);
    EXPECT_EQ(swipes->last.value(QStringLiteral("offsetX")).toInt(), -1);
    EXPECT_EQ(swipes->last.value(QStringLiteral("offsetY")).toInt(), 0);
    EXPECT_EQ(clicks->count, 0);
    swipe(QPointF(100, 50), QPointF(300, 50));
    EXPECT_EQ(swipes->last.value(QStringLiteral("offsetX")).toInt(), 1);
    swipe(QPointF(100, 50), QPointF(110, 52)); // too short: a tap
    EXPECT_EQ(swipes->count, 2);
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(PointerBridgeTest, HiddenDisabledAndShieldedViewsPassTouchesOn) {
    UIView* under = box(nullptr, QRectF(0, 0, 100, 100));
    UIView* over = box(nullptr, QRectF(0, 0, 100, 100));
    // Both views cover the same square, and the one added later lies on top.
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(50, 50)), over);
    over->setEnabled(false);
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(50, 50)), under);
    // Each way of switching the view off is undone before the next is tried, so every result has a
    // single cause.
    over->setEnabled(true);
    over->setVisible(false);
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(50, 50)), under);
    over->setVisible(true);
    over->setAcceptedMouseButtons(Qt::NoButton);
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(50, 50)), under);

    UIView* container = box(nullptr, QRectF(200, 0, 100, 100));
    UIView* child = box(container, QRectF(10, 10, 20, 20));
    // The child covers 210 to 230 by 10 to 30 in the scene, so this point lies in both the child
    // and its container.
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(215, 15)), child);
    container->setProperty("mouseChildren", false);
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(215, 15)), container);
    // A view without a drawing takes no touches itself.
    auto* empty = new UIView;
    scene->addItem(empty);
    empty->setPos(400, 0);
    empty->setSize(100, 100);
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(450, 50)), nullptr);
}

TEST_F(PointerBridgeTest, KeysStandInForHorizontalSwipesOutsideTextFields) {
    scene->setSceneRect(0, 0, 400, 300);
    UIView* page = box(nullptr, QRectF(0, 0, 400, 300));
    auto swipes = listen(page, PlatformEvents::GESTURE_SWIPE);
    auto* field = new UITextField;
    scene->addItem(field);
    field->setInput(true);
    field->setPos(10, 10);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int offsetX;
    };
    // An offset of 0 marks keys that must not swipe. Forward keys give -1, the same as a stroke to
    // the left; Shift turns Space round, and Control keeps Right from swiping.
    for (const Case& c : {Case{Qt::Key_Right, {}, -1}, Case{Qt::Key_PageDown, {}, -1},
                          Case{Qt::Key_Space, {}, -1}, Case{Qt::Key_Left, {}, 1},
                          Case{Qt::Key_PageUp, {}, 1}, Case{Qt::Key_Space, Qt::ShiftModifier, 1},
                          Case{Qt::Key_Right, Qt::ControlModifier, 0}, Case{Qt::Key_A, {}, 0}}) {
        // The previous round left the focus in the text field, where keys do not swipe.
        scene->setFocusItem(nullptr);
        const int before = swipes->count;
        QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(scene.get(), &key);
        EXPECT_EQ(swipes->count, before + (c.offsetX != 0 ? 1 : 0)) << c.key;
        if (c.offsetX != 0) {
            EXPECT_EQ(swipes->last.value("offsetX").toInt(), c.offsetX) << c.key;
        }
        // Typed into a text field, the same key stays text.
        scene->setFocusItem(field);
        // The expected count is the same as after the first key press, so this second one must add
        // nothing.
        QKeyEvent typed(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(scene.get(), &typed);
        EXPECT_EQ(swipes->count, before + (c.offsetX != 0 ? 1 : 0)) << c.key;
    }
}

TEST(GalleryTest, RendersEveryWidgetWithoutWarnings) {
    QTemporaryDir dir;
    // Must exist before the rendering starts in order to catch its warnings.
    QtWarnings warnings;
    const QStringList files = gallery::renderAll(dir.path(), 1);
    EXPECT_EQ(warnings.count(), 0) << warnings.text();
    EXPECT_EQ(files.size(), 7);
    // The images are read back while the temporary directory still exists; it is removed when the
    // test ends.
    for (const QString& f : files) {
        const QImage image(f);
        EXPECT_FALSE(image.isNull()) << f.toStdString();
        EXPECT_GT(image.width(), 100);
    }
}

} // namespace zorv::test
