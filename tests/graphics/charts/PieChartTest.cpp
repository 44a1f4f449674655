/*
 * Checks a PieChart built from chart XML: slice angles, the legend, selection, boundary dragging,
 * typing and highlighting. The fixture puts the pie inside a larger host and finds points on it by
 * angle and distance from the centre. Selecting a slice brings up the add button and the boundary
 * handles; a change then goes into the chart element, which the tests read back. Angles are in
 * degrees and start at the right-hand side, growing clockwise on screen.
 */
#include "graphics/charts/PieChart.h"

#include "ChartsTestSupport.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/PieChartItem.h"
#include "graphics/content/ChartsElement.h"
#include "ui/SpriteButton.h"
#include "ui/UIView.h"

#include <cmath>

using namespace zorv;
using namespace zorv::test;

namespace {

constexpr quint32 kNormal = 0x5F5F5F;
constexpr quint32 kHighlight = 0xF2C50D;

class Pie : public ChartsTest {
protected:
    // The limits start at 0 and 100, which makes it visible when the chart replaces them. Unlike
    // in the line chart tests, each item carries a highlight attribute, so "false" has to be read
    // as unmarked.
    QDomElement charts(const QStringList& values, int highlighted = -1) {
        QString xml = "<charts chartType='normalChart' chartName='pieChart' prefix='$' "
                      "format='1,000' maxChartValue='100' minChartValue='0'>";
        for (int i = 0; i < values.size(); ++i)
            xml += QString("<chart name='n%1' value='%2' highlight='%3'/>")
                       .arg(i)
                       .arg(values[i], i == highlighted ? "true" : "false");
        return parse(xml + "</charts>");
    }
    // The pie inside a host that follows the pointer, as the chart host does.
    PieChart* build(const QDomElement& element, bool editable, double w = 960, double h = 600) {
        host = stage(new UIView);
        host->setSize(w + 200, h + 200);
        // The almost invisible fill gives the host a drawn surface that reaches 200 beyond the
        // pie's box to the right and below.
        Graphics& g = host->graphics();
        g.beginFill(0, 0.00001);
        g.drawRect(0, 0, w + 200, h + 200);
        g.endFill();
        auto* pie = new PieChart(editable, host);
        pie->setWidth(w);
        pie->setHeight(h);
        pie->fontStyle(kNormal, kHighlight, "ZorvFontFalse");
        pie->data(element);
        return pie;
    }
    // Gives each slice as its start and end angle in degrees, in item order.
    static QList<std::pair<double, double>> angles(PieChart* pie) {
        QList<std::pair<double, double>> out;
        for (PieChartItem* s : pie->slices())
            out << std::pair{s->chartStartValue(), s->chartEndValue()};
        return out;
    }
    static QStringList values(const QDomElement& charts) {
        QStringList out;
        for (const QDomElement& item : ChartsElement::items(charts))
            out << item.attribute("value");
        return out;
    }
    // Screen y grows downwards, so a positive sine moves the point down: 90 degrees is below the
    // centre and 270 above it.
    QPointF atAngle(PieChart* pie, double degrees, double distance) {
        const double a = degrees * M_PI / 180;
        return pie->mapToScene(pie->centre() +
                               QPointF(distance * std::cos(a), distance * std::sin(a)));
    }
    UIView* host = nullptr;
};

} // namespace

TEST_F(Pie, ViewModeGeometryOfTheHostsBody) {
    // The values sum to 330, so the first slice spans 40 * 360 / 330, about 43.6 degrees. The
    // diameter is 520 in a height of 600, and the centre lies at half the height, 300, in both
    // directions.
    PieChart* pie = build(charts({"40", "30", "60", "50", "80", "70"}), false);
    EXPECT_EQ(pie->diameter(), 520);
    EXPECT_EQ(pie->centre(), QPointF(300, 300));
    EXPECT_DOUBLE_EQ(pie->total(), 330);
    const auto a = angles(pie);
    ASSERT_EQ(a.size(), 6);
    EXPECT_DOUBLE_EQ(a[0].first, 0);
    EXPECT_DOUBLE_EQ(a[0].second, 40 * 360.0 / 330);
    EXPECT_DOUBLE_EQ(a[5].second, 360);
    const QList<quint32> palette = ZorvUtils::getChartColorValue();
    for (int i = 0; i < 6; ++i) {
        // Slice colours follow the position in the palette; these items have no colour of their
        // own.
        EXPECT_EQ(pie->slices()[i]->color(), palette[i]);
        EXPECT_EQ(pie->slices()[i]->radius(), 260);
        EXPECT_EQ(pie->nameField(i)->x(), 760);
        EXPECT_EQ(pie->valueField(i)->x(), 910);
        EXPECT_EQ(pie->deleteButton(i), nullptr);
    }
    // Legend rows P40 apart, the block centred in the height.
    EXPECT_EQ(pie->nameField(0)->y(), (600 - 6 * 40) / 2.0);
    EXPECT_EQ(pie->nameField(0)->text(), "n0");
    // View mode shows the prefix and padding spaces, while a field in edit mode shows the bare
    // number, as the drag test reads it.
    EXPECT_EQ(pie->valueField(1)->text(), "$ 30 ");
    // The dots and the white inner disc, seen in the drawing.
    const QImage img = render(QRectF(0, 0, 960, 600));
    // Row 0 starts at (600 - 240) / 2 = 180, so its dot is sampled 20 lower, at the middle of the
    // 40 high row. The mask drops the alpha byte.
    EXPECT_EQ(img.pixel(720, int((600 - 240) / 2.0 + 20)) & 0xFFFFFF, palette[0]);
    EXPECT_EQ(img.pixel(300 + 100, 300) & 0xFFFFFF, 0xFFFFFFu); // inside the 104 disc
    // The point is about 111.8 from the centre, just outside the disc, and at about 10 degrees,
    // inside the first slice.
    EXPECT_EQ(img.pixel(300 + 110, 300 + 20) & 0xFFFFFF, palette[0]);
}

TEST_F(Pie, OneItemIsAFullRing) {
    PieChart* pie = build(charts({"12"}), false);
    ASSERT_EQ(pie->slices().size(), 1);
    EXPECT_EQ(angles(pie)[0], (std::pair<double, double>{0, 360}));
}

// Values that sum to 0 or do not read as numbers draw no slice, without
// dividing by zero; negative values count as 0 in the drawing only.
TEST_F(Pie, UnusableTotalsDrawTheLegendOnly) {
    // One unreadable value is enough to drop all slices, even beside a good 10. In "5, -5" the
    // negative counts as 0, so the total is 5 and both slices exist; "-1, -2" leaves a total of 0.
    const struct {
        QStringList values;
        int slices;
    } cases[] = {
        {{"0", "0", ""}, 0},
        {{"10", "abc"}, 0},
        {{"5", "-5"}, 2},
        {{"-1", "-2"}, 0},
    };
    for (const auto& c : cases) {
        QDomElement element = charts(c.values);
        PieChart* pie = build(element, false);
        EXPECT_EQ(pie->slices().size(), c.slices) << c.values.join(",").toStdString();
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_NE(pie->nameField(i), nullptr);
        for (PieChartItem* s : pie->slices()) {
            EXPECT_TRUE(std::isfinite(s->chartStartValue()));
            EXPECT_TRUE(std::isfinite(s->chartEndValue()));
        }
        // Drawing must not repair the data: the negative and unreadable texts stay in the element.
        EXPECT_EQ(values(element), c.values);
    }
    PieChart* pie = build(charts({"5", "-5"}), false);
    EXPECT_EQ(angles(pie)[0], (std::pair<double, double>{0, 360}));
    // The item that counts as 0 gets a slice of no width at the end of the circle.
    EXPECT_EQ(angles(pie)[1], (std::pair<double, double>{360, 360}));
}

TEST_F(Pie, AddAndDeleteLimits) {
    QDomElement element = charts({"10", "20", "30"});
    PieChart* pie = build(element, true, 600, 400);
    // Select the middle slice (60 to 180 degrees) by pressing on it.
    tapAt(atAngle(pie, 120, 0.7 * pie->diameter() / 2));
    // A tap at 0.7 of the radius hits the ring, outside the white disc in the middle.
    EXPECT_EQ(pie->selectedIndex(), 1);
    ASSERT_NE(pie->addButton(), nullptr);
    tap(pie->addButton());
    // The new item goes right behind the selected one, so it is found at index 2.
    EXPECT_EQ(values(element), (QStringList{"10", "20", "6", "30"}));
    const QDomElement added = ChartsElement::items(element)[2];
    EXPECT_EQ(added.attribute("name"), "");
    EXPECT_EQ(added.attribute("color"), "0xB8CF36");
    // The rebuild drops the selection; the new item takes its position's colour.
    EXPECT_EQ(pie->selectedIndex(), -1);
    EXPECT_EQ(pie->slices()[2]->color(), ZorvUtils::getChartColorValue()[2]);

    tap(pie->deleteButton(0));
    EXPECT_EQ(values(element), (QStringList{"20", "6", "30"}));
    tap(pie->deleteButton(0));
    tap(pie->deleteButton(0));
    EXPECT_EQ(values(element), (QStringList{"6", "30"})); // at two items delete does nothing

    QDomElement full = charts({"1", "2", "3", "4", "5", "6", "7", "8"});
    PieChart* eight = build(full, true, 600, 400);
    // The values sum to 36, so the first slice spans 10 degrees and a tap at 5 hits its middle.
    tapAt(atAngle(eight, 5, 0.7 * eight->diameter() / 2));
    EXPECT_EQ(eight->selectedIndex(), 0);
    // With eight items the pie makes no add button at all, where the line chart hides its own;
    // addItem() refuses a direct call too.
    EXPECT_EQ(eight->addButton(), nullptr);
    eight->addItem(0);
    EXPECT_EQ(ChartsElement::items(full).size(), 8);
}

TEST_F(Pie, DraggingABoundaryChangesOnlyItsTwoSlices) {
    // Three equal values give slices of 120 degrees, so the tap at 180 selects the one from 120 to
    // 240.
    QDomElement element = charts({"30", "30", "30"});
    PieChart* pie = build(element, true, 600, 400);
    const double r = pie->diameter() / 2.0;
    tapAt(atAngle(pie, 180, 0.7 * r));
    ASSERT_EQ(pie->selectedIndex(), 1);
    ASSERT_NE(pie->handleKnob(1), nullptr);
    // Handle i stands at the end of slice i, so selecting slice 1 shows handles 0 and 1, one on
    // each of its boundaries.
    EXPECT_DOUBLE_EQ(pie->handle(0)->rotation(), 120);
    EXPECT_DOUBLE_EQ(pie->handle(1)->rotation(), 240);

    const QPointF knob = pie->handleKnob(1)->mapToScene(QPointF());
    // The knob's place comes from rotations and sines, so it is compared with a small tolerance.
    EXPECT_NEAR(QLineF(knob, atAngle(pie, 240, r + 20 + 10)).length(), 0, 1e-6);
    pressAt(knob);
    moveTo(atAngle(pie, 270, r + 30));
    EXPECT_DOUBLE_EQ(pie->slices()[1]->chartEndValue(), 270);
    EXPECT_DOUBLE_EQ(pie->slices()[2]->chartStartValue(), 270);
    EXPECT_DOUBLE_EQ(pie->slices()[0]->chartEndValue(), 120);
    // The total of 90 over 360 degrees gives 0.25 per degree: 150 degrees are 37.5 and 90 degrees
    // are 22.5. After rounding the values sum to 91, while the angles keep using the total of the
    // build.
    EXPECT_EQ(values(element), (QStringList{"30", "38", "23"})); // 37.5 and 22.5, halves up
    EXPECT_EQ(pie->valueField(1)->text(), "38");
    EXPECT_DOUBLE_EQ(pie->handle(1)->rotation(), 270);

    // Past the far boundary of the neighbour: ignored.
    moveTo(atAngle(pie, 10, r));
    EXPECT_DOUBLE_EQ(pie->slices()[1]->chartEndValue(), 270);
    // A neighbour narrower than 5 degrees: ignored.
    moveTo(atAngle(pie, 357, r));
    EXPECT_DOUBLE_EQ(pie->slices()[1]->chartEndValue(), 270);

    releaseAt(atAngle(pie, 270, r + 30));
    // The limits are brought up to date from the values on release, replacing the 100 and 0 of the
    // fixture.
    EXPECT_EQ(element.attribute("maxChartValue"), "38");
    EXPECT_EQ(element.attribute("minChartValue"), "23");
    // Released: moves are no longer followed; the total stays that of the build.
    moveTo(atAngle(pie, 300, r));
    EXPECT_DOUBLE_EQ(pie->slices()[1]->chartEndValue(), 270);
    EXPECT_DOUBLE_EQ(pie->total(), 90);
}

TEST_F(Pie, TypedValuesAndNames) {
    QDomElement element = charts({"10", "20"});
    PieChart* pie = build(element, true, 600, 400);
    auto updates = listen(pie, ChartEventConstants::EVENT_CHART_VALUE_UPDATE);
    typeInto(pie->valueField(0), "1,000");
    // The thousands separator is accepted while typing but not stored.
    EXPECT_EQ(ChartsElement::items(element)[0].attribute("value"), "1000");
    EXPECT_EQ(updates->count, 1);
    typeInto(pie->valueField(1), "20");
    EXPECT_EQ(updates->count, 1); // unchanged value: no event
    // Typing is limited to digits, "," and ".".
    typeInto(pie->valueField(1), "2x5");
    // The "x" is dropped and the digits around it are kept, so the value becomes 25.
    EXPECT_EQ(ChartsElement::items(element)[1].attribute("value"), "25");

    typeInto(pie->nameField(1), "North");
    EXPECT_EQ(ChartsElement::items(element)[1].attribute("name"), "North");
    // An emptied name stays in the element as an empty attribute, and the field shows its prompt
    // instead.
    emptyField(pie->nameField(1));
    EXPECT_EQ(ChartsElement::items(element)[1].attribute("name"), "");
    EXPECT_TRUE(pie->nameField(1)->isPromptShown());
    EXPECT_EQ(pie->nameField(1)->prompt(), "label");
}

// The highlight replaces the slice's colour, so the chart has to remember the old one to bring it
// back. Switching off first must not restore a colour that was never saved.
TEST_F(Pie, HighlightColoursTheMarkedSliceAndOffRestoresIt) {
    PieChart* pie = build(charts({"10", "20", "30"}, 1), false);
    const quint32 own = pie->slices()[1]->color();
    pie->setHighLight(false); // off before on changes nothing
    EXPECT_EQ(pie->slices()[1]->color(), own);
    pie->setHighLight(true);
    EXPECT_EQ(pie->slices()[1]->color(), kHighlight);
    EXPECT_EQ(pie->slices()[0]->color(), ZorvUtils::getChartColorValue()[0]);
    pie->setHighLight(false);
    EXPECT_EQ(pie->slices()[1]->color(), own);
}
