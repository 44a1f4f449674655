/*
 * Drives the help view through its two modes: an eight-page carousel with dots and a Close button,
 * and single pages that close on a tap. Input goes in as dispatched events or as real pointer and
 * key events through a scene, and the results are read back from the view and from the recorded
 * close events. A page change is only asked for by the input and is drawn when the frame clock
 * advances, so each check of a new page follows an advance. The phone flag lives in a shared model
 * and decides which set of pictures is used.
 */
#include "doclist/ZorvHelp.h"

#include "SignInFixture.h"
#include "model/AppScaleValue.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "ui/QZDisplayUtils.h"
#include "ui/ScreenIndicator.h"

#include <QGraphicsPixmapItem>
#include <QKeyEvent>

namespace zorv::test {
namespace {

class HelpPages : public testing::Test {
protected:
    // The model is a singleton that outlives each test, so the flag is reset here and again in
    // TearDown.
    void SetUp() override { ZorvModel::instance().isPhone = false; }
    void TearDown() override {
        // A test that has already freed its view sets the pointer to null, which keeps this from
        // deleting it twice.
        if (help) {
            help->clear();
            delete help;
        }
        ZorvModel::instance().isPhone = false;
    }
    // The recorder is attached before init, so a close event sent during init would be caught too.
    // The advance draws the first page. The fixture holds one view, so a test that opens a second
    // must clear and delete the first.
    ZorvHelp* open(int index, bool navblock, const QString& align) {
        help = new ZorvHelp();
        help->setSize(1024, 768);
        events = std::make_unique<Events>(help, QList<EventName>{QZEventConstants::EVENT_CLOSE});
        help->init(index, navblock, align);
        FrameClock::instance().advance(50);
        return help;
    }
    // A positive dx asks for the previous page and a negative one for the next.
    void swipe(int dx) {
        EventDispatcher::instance().dispatchEvent(
            help,
            Event(PlatformEvents::GESTURE_SWIPE, true, false, {{"offsetX", dx}, {"offsetY", 0}}));
        FrameClock::instance().advance(50);
    }
    ZorvHelp* help = nullptr;
    std::unique_ptr<Events> events;
};

TEST_F(HelpPages, CarouselStartsOnFirstPageAndWrapsOverEightPages) {
    open(0, false, "top");
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen1.jpg");
    ASSERT_NE(help->dots(), nullptr);
    EXPECT_EQ(help->dots()->count(), 8);
    EXPECT_EQ(help->dots()->selected(), 0);
    // The page's dot stands out on the dark ground, whole within the screen.
    const QImage shot = QZDisplayUtils::snapshot(help, QSizeF(1024, 768));
    // The snapshot has the view's own size, 1024 by 768, so a point in view coordinates is also a
    // pixel of the picture. The indicator's origin falls on the first dot, the selected one here.
    const QPointF dot = help->dots()->mapToItem(help, QPointF(0, 0));
    EXPECT_GT(qGray(shot.pixel(dot.toPoint())), 200);
    const QRectF drawn = help->dots()->mapRectToItem(help, help->dots()->drawnBounds());
    EXPECT_LE(drawn.bottom(), 768 - AppScaleValue::INT_PAD_10);
    EXPECT_TRUE(help->closeButton()->isVisible());
    swipe(1); // right: previous, wraps to the last carousel page
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen8.jpg");
    // One step back from dot 0 wraps to 7, the last of eight counted from zero.
    EXPECT_EQ(help->dots()->selected(), 7);
    swipe(-1); // left: next, wraps back to the first
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen1.jpg");
    // Taps on the picture do nothing; the Close button closes.
    EventDispatcher::instance().dispatchEvent(help, Event(PlatformEvents::CLICK, true, false, {}));
    EXPECT_EQ(events->names.size(), 0);
    EventDispatcher::instance().dispatchEvent(help->closeButton(),
                                              Event(PlatformEvents::CLICK, true, false, {}));
    EXPECT_EQ(events->names, QStringList{QZEventConstants::EVENT_CLOSE});
}

TEST_F(HelpPages, SinglePagesAlignAndCloseOnTap) {
    struct Case {
        int index;
        const char* align;
        const char* path;
    };
    // Indexes 9 and 10 lie beyond the eight carousel pages. Opened with navblock set, they show
    // neither dots nor a Close button, and a tap on the view itself closes it.
    for (const Case& c : {Case{9, "top", "assets/helpImages/screen9.png"},
                          Case{10, "bottom", "assets/helpImages/screen10.png"}}) {
        SCOPED_TRACE(c.path);
        open(c.index, true, c.align);
        EXPECT_EQ(help->shownPath(), c.path);
        EXPECT_FALSE(help->closeButton()->isVisible());
        EXPECT_EQ(help->dots(), nullptr);
        QGraphicsPixmapItem* picture = help->picture();
        ASSERT_NE(picture, nullptr);
        const QRectF placed = picture->sceneBoundingRect();
        EXPECT_NEAR(placed.width(), 1024, 0.5);
        // The picture fills the width of 1024, so alignment shows only vertically: the top edge at
        // 0, or the bottom edge at 768.
        if (QString(c.align) == "top")
            EXPECT_NEAR(placed.top(), 0, 0.5);
        else
            EXPECT_NEAR(placed.bottom(), 768, 0.5);
        // A swipe must leave a single page as it is.
        swipe(-1);
        EXPECT_EQ(help->shownPath(), c.path);
        EventDispatcher::instance().dispatchEvent(help,
                                                  Event(PlatformEvents::CLICK, true, false, {}));
        EXPECT_EQ(events->names, QStringList{QZEventConstants::EVENT_CLOSE});
        // Each pass opens its own view, so this one is freed here; the null covers the last pass,
        // after which TearDown runs.
        help->clear();
        delete help;
        help = nullptr;
    }
}

TEST_F(HelpPages, PhoneReadsPhoneTable) {
    // Set before open, because the picture is chosen while the view opens.
    ZorvModel::instance().isPhone = true;
    open(3, false, "top");
    EXPECT_EQ(help->shownPath(), "assets/helpImages/phonescreen3.jpg");
    // Page numbers count from one and dots from zero, so page 3 lights dot 2.
    EXPECT_EQ(help->dots()->selected(), 2);
}

TEST_F(HelpPages, OnlyTheLastAskedPageIsDrawn) {
    open(0, false, "top");
    // Dispatched directly, since swipe() would advance the clock between the two. Both requests
    // add up, 1 to 2 to 3, yet page 1 stays until the clock moves, and then page 3 appears.
    EventDispatcher::instance().dispatchEvent(
        help, Event(PlatformEvents::GESTURE_SWIPE, true, false, {{"offsetX", -1}}));
    EventDispatcher::instance().dispatchEvent(
        help, Event(PlatformEvents::GESTURE_SWIPE, true, false, {{"offsetX", -1}}));
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen1.jpg");
    FrameClock::instance().advance(50);
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen3.jpg");
    help->clear();
    EXPECT_TRUE(help->childItems().isEmpty());
}

TEST_F(HelpPages, RealPointerSwipesAndTaps) {
    QGraphicsScene scene;
    open(0, false, "top");
    scene.addItem(help);
    swipeOn(scene, QPointF(700, 300), QPointF(300, 305));
    FrameClock::instance().advance(50);
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen2.jpg");
    tapAt(scene, QPointF(500, 300)); // on the picture: nothing
    EXPECT_TRUE(events->names.isEmpty());
    tapAt(scene, QPointF(20, 20)); // the Close button
    EXPECT_EQ(events->names, QStringList{QZEventConstants::EVENT_CLOSE});
    // A scene deletes the items it still holds when it is destroyed, and this one goes before
    // TearDown runs, so the view must be taken out first.
    scene.removeItem(help);

    help->clear();
    delete help;
    help = nullptr;
    open(10, true, "bottom");
    scene.addItem(help);
    // The picture is aligned to the bottom and does not reach up to y 100, so this tap must not
    // close the view, while the one at y 700 must.
    tapAt(scene, QPointF(500, 100)); // above the bottom picture: not the view's
    EXPECT_TRUE(events->names.isEmpty());
    tapAt(scene, QPointF(500, 700));
    EXPECT_EQ(events->names, QStringList{QZEventConstants::EVENT_CLOSE});
    scene.removeItem(help);
}

TEST_F(HelpPages, KeysAndPageDotsTurnTheCarousel) {
    QGraphicsScene scene;
    open(0, false, "top");
    scene.addItem(help);
    // Keys go to the scene, as they would from a window, and each is followed by an advance so
    // that the page is drawn.
    const auto press = [&scene](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(&scene, &e);
        FrameClock::instance().advance(50);
    };
    press(Qt::Key_Right);
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen2.jpg");
    // Space and Page Down both step forward, 2 to 3 to 4; Left and Page Up then step back to 2.
    press(Qt::Key_Space);
    press(Qt::Key_PageDown);
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen4.jpg");
    press(Qt::Key_Left);
    press(Qt::Key_PageUp);
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen2.jpg");

    // A click near the sixth dot shows the sixth page.
    ScreenIndicator* dots = help->dots();
    // Dots stand INT_PAD_20 apart, so the sixth starts at five steps; the extra 3 and 2 put the
    // click slightly off its origin.
    const QPointF sixth = dots->mapToScene(QPointF(5 * AppScaleValue::INT_PAD_20 + 3, 2));
    tapAt(scene, sixth);
    FrameClock::instance().advance(50);
    EXPECT_EQ(help->shownPath(), "assets/helpImages/screen6.jpg");
    EXPECT_EQ(dots->selected(), 5);
    EXPECT_TRUE(events->names.isEmpty());
    scene.removeItem(help);
}

} // namespace
} // namespace zorv::test
