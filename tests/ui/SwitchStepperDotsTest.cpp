/*
 * Tests a sliding switch, a stepper that walks through a list of values, and a row of page dots.
 * Input comes as taps and swipes at scene positions, animation time is moved on by hand through
 * FrameClock, and results are read from events, item positions and rendered pixels. The switch
 * reports every write, while the stepper reports only steps that really move, so the listener
 * counts are central to both.
 */
#include "UiTestSupport.h"
#include "model/UIEvent.h"
#include "platform/FrameClock.h"
#include "ui/CustomNumericStpper.h"
#include "ui/CustomToogleButton.h"
#include "ui/ScreenIndicator.h"
#include "ui/SpriteTextFeild.h"
#include "ui/VectorIcon.h"

#include <QDomDocument>

namespace zorv::test {

class SwitchTest : public UiTest {};

TEST_F(SwitchTest, EveryWriteSlidesRedrawsAndSends) {
    auto* sw = stage(std::make_unique<CustomToogleButton>(), QPointF(20, 20));
    auto changes = listen(sw, PlatformEvents::CHANGE);
    // The width is fixed by the switch itself, while the height stays 0 until an owner sets one.
    EXPECT_EQ(sw->width(), 2 * AppScaleValue::INT_PAD_30);
    EXPECT_EQ(sw->height(), 0);
    EXPECT_DOUBLE_EQ(sw->thumb()->x(), AppScaleValue::INT_PAD_2);
    EXPECT_EQ(changes->count, 0) << "nothing sent at construction";

    // The height only centres the parts and does not stretch them: a track 20 high would sit at y
    // 10.
    sw->setHeight(40);
    EXPECT_DOUBLE_EQ(sw->track()->y(), (40 - sw->trackHeight()) / 2);
    EXPECT_DOUBLE_EQ(sw->thumb()->y(), (40 - sw->thumbHeight()) / 2);

    sw->setSelected(true);
    EXPECT_EQ(changes->count, 1);
    // After 150 the thumb must still be under way and after 350 in all it must have arrived.
    // Moving the clock by hand keeps this independent of real time.
    FrameClock::instance().advance(150);
    const double midway = sw->thumb()->x();
    EXPECT_GT(midway, sw->thumbOffX());
    EXPECT_LT(midway, sw->thumbOnX());
    FrameClock::instance().advance(200);
    EXPECT_DOUBLE_EQ(sw->thumb()->x(),
                     sw->trackWidth() - sw->thumbWidth() - AppScaleValue::INT_PAD_2);
    const QImage on = render(QRectF(20, 20, 80, 60));
    // The image starts at the switch's own corner, so a row in the switch is the same row in the
    // image. Column 8 is near the left end, clear of the thumb when it rests at the right.
    const int trackMidY = int(sw->track()->y() + sw->trackHeight() / 2);
    EXPECT_TRUE(near(rgbAt(on, 8, trackMidY), 0xF08A24, 12)) << "orange track";

    // Writing the value it already has still sends a change, so owners cannot treat each event as
    // a flip. The thumb and the colour must come out unchanged.
    sw->setSelected(true); // already on
    EXPECT_EQ(changes->count, 2);
    FrameClock::instance().advance(400);
    EXPECT_DOUBLE_EQ(sw->thumb()->x(), sw->thumbOnX());
    EXPECT_TRUE(near(rgbAt(render(QRectF(20, 20, 80, 60)), 8, trackMidY), 0xF08A24, 12));

    // The tap adds the stage offset of 20 to a point on the track. It flips the switch and sends
    // the third change.
    tapAt(QPointF(20 + 10, 20 + trackMidY));
    EXPECT_FALSE(sw->selected());
    EXPECT_EQ(changes->count, 3);
    FrameClock::instance().advance(400);
    EXPECT_DOUBLE_EQ(sw->thumb()->x(), AppScaleValue::INT_PAD_2);
    EXPECT_FALSE(near(rgbAt(render(QRectF(20, 20, 80, 60)), 8, trackMidY), 0xF08A24, 40));
}

TEST_F(SwitchTest, LeavingTheStageDropsItsParts) {
    // The parts go when the switch leaves the scene, so track() and thumb() can return null on a
    // switch that still exists.
    auto* sw = stage(std::make_unique<CustomToogleButton>());
    scene->removeItem(sw);
    EXPECT_EQ(sw->track(), nullptr);
    EXPECT_EQ(sw->thumb(), nullptr);
    delete sw;
}

class StepperTest : public UiTest {
protected:
    // The stepper stands at the scene origin, so scene, image and stepper coordinates are the same
    // in these tests.
    CustomNumericStpper* makeStepper() {
        auto* s = stage(std::make_unique<CustomNumericStpper>(), QPointF(0, 0));
        s->setSize(200, 44);
        return s;
    }
    // Finding the centre through the scene mapping keeps the taps on the arrows wherever the
    // layout puts them.
    QPointF centreOf(QGraphicsItem* item) {
        return item->mapToScene(item->boundingRect().center());
    }
};

TEST_F(StepperTest, StepsStopAtTheEndsAndSendTheNewValue) {
    auto* s = makeStepper();
    s->setData(QStringList{QStringLiteral("2s"), QStringLiteral("5s"), QStringLiteral("15s"),
                           QStringLiteral("30s"), QStringLiteral("60s"), QStringLiteral("120s"),
                           QStringLiteral("180s")});
    // Index 6 is the last of the seven entries. The listener is added afterwards, so it counts
    // only steps made by input.
    s->setSelectedIndex(6);
    EXPECT_EQ(s->shownText(), QStringLiteral("180s"));
    auto changes = listen(s, CustomNumericStpper::EVENT_SELECTION_CHANGE);
    bool bubblesAndCancels = false;
    EventDispatcher::instance().addEventListener(
        s, CustomNumericStpper::EVENT_SELECTION_CHANGE, changes.get(), QStringLiteral("flags"),
        [&](Event& e) {
            bubblesAndCancels = e.bubbles() && e.cancelable() && dynamic_cast<UIEvent*>(&e);
        });
    // At the end a further step does nothing: there is no event and no wrap back to 2s.
    tapAt(centreOf(s->nextArrow()));
    EXPECT_EQ(changes->count, 0);
    EXPECT_EQ(s->selectedIndex(), 6);
    EXPECT_EQ(s->shownText(), QStringLiteral("180s"));
    tapAt(centreOf(s->previousArrow()));
    EXPECT_EQ(changes->count, 1);
    EXPECT_EQ(s->shownText(), QStringLiteral("120s"));
    EXPECT_EQ(changes->last.value(QStringLiteral("selectedItem")).toString(),
              QStringLiteral("120s"));
    EXPECT_TRUE(bubblesAndCancels);

    s->setSelectedIndex(0);
    EXPECT_EQ(s->shownText(), QStringLiteral("2s"));
    EXPECT_EQ(changes->count, 1) << "setting the index sends nothing";
    // At index 0 a step back is refused, so the first swipe sends nothing. The second moves on to
    // index 1 and sends one event.
    swipe(QPointF(60, 22), QPointF(160, 22)); // towards the right: previous
    EXPECT_EQ(changes->count, 1);
    EXPECT_EQ(s->selectedIndex(), 0);
    swipe(QPointF(160, 22), QPointF(60, 22)); // towards the left: next
    EXPECT_EQ(changes->count, 2);
    EXPECT_EQ(s->shownText(), QStringLiteral("5s"));
}

TEST_F(StepperTest, ElementsShowTheirNameAttributeAndTravelWhole) {
    QDomDocument doc;
    doc.setContent(QStringLiteral("<charts><chart name=\"Pie\"/><chart name=\"Line\"/>"
                                  "<chart name=\"Bar\"/><chart name=\"Column\"/></charts>"));
    QList<QDomElement> charts;
    // Nodes that are not elements are skipped, so the list holds the four charts in document
    // order.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        charts << e;
    auto* s = makeStepper();
    // The leading @ makes the label come from an attribute. The index is set before there is any
    // data, so setData has to apply the index already held.
    s->setLabelFeild(QStringLiteral("@name"));
    s->setSelectedIndex(2);
    s->setData(charts);
    EXPECT_EQ(s->shownText(), QStringLiteral("Bar"));
    auto changes = listen(s, CustomNumericStpper::EVENT_SELECTION_CHANGE);
    tapAt(centreOf(s->nextArrow()));
    ASSERT_EQ(changes->count, 1);
    const QDomElement sent = UIEvent::element(changes->last.value(QStringLiteral("selectedItem")));
    // Comparing QDom elements tests for the same node, so this holds only if the listed element
    // itself was sent and not a copy of its text.
    EXPECT_EQ(sent, charts.at(3));
    EXPECT_EQ(s->shownText(), QStringLiteral("Column"));
}

TEST_F(StepperTest, OutOfRangeIndexLeavesTheTextAndEmptyDataIgnoresInput) {
    auto* s = makeStepper();
    auto changes = listen(s, CustomNumericStpper::EVENT_SELECTION_CHANGE);
    // With no data neither direction may move the index or send an event.
    tapAt(centreOf(s->nextArrow()));
    s->previous();
    EXPECT_EQ(changes->count, 0);
    // An index past the end is kept and shows no text. A step back then goes to the last entry,
    // from 5 to 1 and not to 4, and is reported like any other step.
    s->setSelectedIndex(5);
    s->setData(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(s->shownText().isEmpty());
    s->previous(); // from beyond the end: back into the list
    EXPECT_EQ(s->selectedIndex(), 1);
    EXPECT_EQ(s->shownText(), QStringLiteral("b"));
    EXPECT_EQ(changes->count, 1);
}

TEST_F(StepperTest, LayoutAndTint) {
    auto* s = makeStepper();
    VectorIcon* prev = s->previousArrow();
    VectorIcon* next = s->nextArrow();
    EXPECT_DOUBLE_EQ(prev->x(), AppScaleValue::INT_PAD_10);
    EXPECT_DOUBLE_EQ(prev->y(), (44 - prev->height()) / 2);
    EXPECT_DOUBLE_EQ(next->x(), 200 - next->width() - AppScaleValue::INT_PAD_10);
    SpriteTextFeild* text = s->valueText();
    // The text gives up the width of two arrows and one pad, and centring splits that evenly,
    // leaving one arrow's width and half a pad on each side.
    EXPECT_DOUBLE_EQ(text->width(), 200 - AppScaleValue::INT_PAD_10 - 2 * next->width());
    EXPECT_DOUBLE_EQ(text->x(), (200 - text->width()) / 2);
    EXPECT_EQ(text->height(), 44);

    s->setData(QStringList{QStringLiteral("WWW")});
    s->setColor(0);
    const QImage image = render(QRectF(0, 0, 200, 44));
    // Only nearly opaque pixels are counted, since blended edges would show mixed colours. Each of
    // them must be almost black, and there must be more than 20, so an arrow that was not drawn
    // cannot pass.
    int dark = 0, other = 0;
    for (QGraphicsItem* part :
         {static_cast<QGraphicsItem*>(prev), static_cast<QGraphicsItem*>(next)}) {
        const QRectF r = part->mapRectToScene(part->boundingRect());
        for (int y = int(r.top()); y < int(r.bottom()); ++y)
            for (int x = int(r.left()); x < int(r.right()); ++x)
                if (qAlpha(image.pixel(x, y)) > 220)
                    (rgbAt(image, x, y) < 0x101010 ? dark : other)++;
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(other, 0);
    // The same call colours the value text along with the arrows.
    EXPECT_EQ(text->txtLabel()->charFormatAt(1).foreground().color().rgb() & 0xFFFFFF, 0u);
}

class DotsTest : public UiTest {};

TEST_F(DotsTest, DotsTwentyApartTheSelectedOneFilled) {
    auto* dots = stage(std::make_unique<ScreenIndicator>(), QPointF(20, 20));
    dots->setCount(8);
    dots->setSelected(0);
    const QRectF bounds = dots->drawnBounds();
    // Positions count from the centre of the first dot, so the bounds begin at minus the radius
    // and half the outline. Eight dots have seven gaps, which sets the right edge.
    EXPECT_NEAR(bounds.left(), -AppScaleValue::INT_PAD_4 - 0.5, 0.01);
    EXPECT_NEAR(bounds.top(), -AppScaleValue::INT_PAD_4 - 0.5, 0.01);
    EXPECT_NEAR(bounds.right(), 7 * AppScaleValue::INT_PAD_20 + AppScaleValue::INT_PAD_4 + 0.5,
                0.01);
    // The first dot is centred at 20,20 and each next one 20 further on. The second is therefore
    // at 40, with its outline at 44, and the last at 20 + 7 * 20 = 160.
    QImage image = render(QRectF(0, 0, 200, 40));
    EXPECT_TRUE(near(rgbAt(image, 20, 20), 0x252525)) << "first dot filled";
    EXPECT_LT(alphaAt(image, 40, 20), 20) << "second dot hollow";
    EXPECT_GT(alphaAt(image, 40 + 4, 20), 60) << "with a grey outline";
    EXPECT_TRUE(near(rgbAt(image, 44, 20), 0xA1A1A1, 30));
    dots->setSelected(7);
    image = render(QRectF(0, 0, 200, 40));
    EXPECT_LT(alphaAt(image, 20, 20), 20);
    EXPECT_TRUE(near(rgbAt(image, 160, 20), 0x252525));
    // A count of 0 has to clear what was drawn before, even though dot 7 is still the selected
    // one.
    dots->setCount(0);
    EXPECT_TRUE(dots->graphics().isEmpty());
}

} // namespace zorv::test

namespace zorv::test {

// Checks the painted pixels and not the text format, since a format can hold the right colour
// while nothing is visible. The colour is set after the data, so text already shown has to be
// drawn again.
TEST_F(StepperTest, RestyledValueStaysVisible) {
    auto* s = makeStepper();
    s->setData(QStringList{QStringLiteral("Pie chart"), QStringLiteral("Bar chart")});
    s->setColor(0xF08A24);
    const QImage image = render(QRectF(0, 0, 200, 44));
    const QRectF r = s->valueText()->mapRectToScene(s->valueText()->boundingRect());
    int tinted = 0;
    // Only solid pixels close to the tint count, which leaves out the blended edges of the
    // letters.
    for (int y = int(r.top()); y < int(r.bottom()); ++y)
        for (int x = int(r.left()); x < int(r.right()); ++x)
            if (alphaAt(image, x, y) > 200 && near(rgbAt(image, x, y), 0xF08A24, 30))
                ++tinted;
    EXPECT_GT(tinted, 20);
}

} // namespace zorv::test
