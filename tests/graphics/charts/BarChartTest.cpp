/*
 * Builds bar charts from small pieces of XML on the fixture's stage and checks their layout, both
 * upright and sideways, and what editing does to them. The XML element is both input and output:
 * the chart draws from it, and taps, drags and typed limits write back into it. Tests therefore
 * keep the element and read it again after each action, while listeners count the events sent.
 * Charts built as not editable cover the presented look, and the others cover handles, buttons and
 * axis entry.
 */
#include "graphics/charts/BarChart.h"

#include "ChartsTestSupport.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/charts/BarChartItem.h"
#include "graphics/content/ChartsElement.h"
#include "support/IconOnlyButtons.h"
#include "ui/SpriteButton.h"
#include "ui/UIView.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <cmath>

using namespace zorv;
using namespace zorv::test;

namespace {

// These are colours without alpha, so pixels read from a rendering are masked with 0xFFFFFF before
// they are compared.
constexpr quint32 kNormal = 0x5F5F5F;
constexpr quint32 kHighlight = 0xF2C50D;

class Bars : public ChartsTest {
protected:
    // Writes one chart item per value. The extra text goes into the opening tag, and passing it
    // empty leaves the limits out. The default of -1 for highlighted matches no index, so no bar
    // is marked.
    QDomElement charts(const QStringList& values, bool upright = true,
                       const QString& extra = "maxChartValue='100' minChartValue='0'",
                       int highlighted = -1) {
        QString xml = QString("<charts chartType='normalChart' chartName='%1' chartAlign='%2' %3>")
                          .arg(upright ? "chart3Dbar" : "chart3Dbarhorizontal",
                               upright ? "vertical" : "horizontal", extra);
        for (int i = 0; i < values.size(); ++i)
            xml += QString("<chart name='n%1' value='%2'%3/>")
                       .arg(i)
                       .arg(values[i], i == highlighted ? " highlight='true'" : "");
        return parse(xml + "</charts>");
    }
    // Size, colours and font are set before data(), so that they are in place when the bars are
    // laid out from the element.
    BarChart* build(const QDomElement& element, bool editable, double w = 960, double h = 600) {
        auto* bars = stage(new BarChart(editable));
        bars->setWidth(w);
        bars->setHeight(h);
        bars->fontStyle(kNormal, kHighlight, "ZorvFontFalse");
        bars->data(element);
        return bars;
    }
    // Reads the values from the XML and not from the bars, so it shows what an edit has really
    // stored.
    static QStringList values(const QDomElement& charts) {
        QStringList out;
        for (const QDomElement& item : ChartsElement::items(charts))
            out << item.attribute("value");
        return out;
    }
};

} // namespace

TEST_F(Bars, UprightGeometryOfTheHostsBody) {
    BarChart* chart = build(charts({"100", "50", "0", "20", "40", "12.7"}), false);
    EXPECT_EQ(chart->slotSize(), 110);
    const QList<BarChartItem*> bars = chart->bars();
    ASSERT_EQ(bars.size(), 6);
    // The chart has eight slots of 110 starting at x 80. Six bars are centred in them: 80 plus
    // half of the two free slots is 190.
    EXPECT_EQ(bars[0]->pos(), QPointF(190, 0));
    EXPECT_EQ(bars[1]->pos(), QPointF(300, 0));
    EXPECT_EQ(bars[0]->objectName(), "chart::0");
    // A bar leaves 15 free on each side of its slot: 15 + 80 + 15 is 110. The full value 100 takes
    // the whole span of 470 above the base at 530, and 50 takes half, 235.
    EXPECT_EQ(bars[0]->barRect(), QRectF(15, 530 - 470, 80, 470)); // base 530, span 470
    EXPECT_EQ(bars[1]->barRect(), QRectF(15, 530 - 235, 80, 235));
    EXPECT_EQ(bars[2]->barLength(), 0);
    // Five intervals of 470 / 5 = 94 need six lines, from the top of the span down to the base.
    EXPECT_EQ(chart->gridLines(), (QList<double>{60, 154, 248, 342, 436, 530}));
    EXPECT_EQ(chart->startLimit()->text(), "100");
    EXPECT_EQ(chart->endLimit()->text(), "0");
    // Presented, the axis labels are as readable as the other labels.
    for (SpriteTextFeild* label : chart->axisLabels())
        EXPECT_DOUBLE_EQ(label->opacity(), 1);
    EXPECT_EQ(bars[5]->valueLabel()->text(), " 12 "); // whole part in view mode
    // Value label P40 above the bar's top, the name label shrunk and centred.
    EXPECT_DOUBLE_EQ(bars[1]->valueLabel()->y(), 530 - 235 - 30 - 40);
    SpriteTextFeild* name = bars[1]->nameLabel();
    EXPECT_DOUBLE_EQ(name->x(), (110 - name->width()) / 2);
    // Without editing, no add button is made at all; it is not merely hidden.
    EXPECT_EQ(chart->addButton(), nullptr);
}

TEST_F(Bars, SidewaysGeometryOfTheHostsBody) {
    BarChart* chart = build(charts({"100", "50", "0", "20", "40", "60"}, false), false);
    EXPECT_EQ(chart->slotSize(), 70);
    const QList<BarChartItem*> bars = chart->bars();
    // Here the slots of 70 run downwards and values run to the right from x 90. The full span is
    // 780, so 50 ends 390 further on, and the six lines are 780 / 5 = 156 apart.
    EXPECT_EQ(bars[0]->pos(), QPointF(0, 110));
    EXPECT_EQ(bars[1]->pos(), QPointF(0, 180));
    EXPECT_EQ(bars[0]->barRect(), QRectF(90, 15, 780, 40));
    EXPECT_EQ(bars[1]->barRect(), QRectF(90, 15, 390, 40));
    EXPECT_EQ(chart->gridLines(), (QList<double>{90, 246, 402, 558, 714, 870}));
    // The minimum at the left, the maximum at the right.
    EXPECT_DOUBLE_EQ(chart->endLimit()->x(), 80 + 20 - 30);
    // startLimit holds the maximum in both directions, so it stands at the top of an upright chart
    // and at the right of a sideways one.
    EXPECT_DOUBLE_EQ(chart->startLimit()->x(), 80 + 20 - 30 + 780);
    EXPECT_DOUBLE_EQ(bars[1]->valueLabel()->x(), 90 + 390 + 30);
}

TEST_F(Bars, MissingLimitsAreWrittenAsZeroToHundred) {
    // The chart fills in the missing limits on the caller's own element. QDomElement is a shared
    // handle, so the test sees them without asking the chart.
    QDomElement element = charts({"10", ""}, true, "");
    BarChart* chart = build(element, false);
    EXPECT_EQ(element.attribute("maxChartValue"), "100");
    EXPECT_EQ(element.attribute("minChartValue"), "0");
    EXPECT_EQ(chart->bars()[1]->barLength(), 0); // an empty value draws as 0
}

// A span of 0, an interval count below 1 and a value that is no number draw
// without dividing by zero.
TEST_F(Bars, NoSpanNoIntervalsAndNonNumbersStayFinite) {
    // There is one line more than there are intervals: the usual five give 6 lines, and a count of
    // 0 or -3 is raised to one interval and gives 2.
    const struct {
        QStringList values;
        QString extra;
        int lines;
    } cases[] = {
        {{"5", "5"}, "maxChartValue='5' minChartValue='5'", 6},
        {{"1", "2"}, "maxChartValue='10' minChartValue='0' intervalCount='0'", 2},
        {{"1", "2,5-"}, "maxChartValue='10' minChartValue='2' intervalCount='-3'", 2},
    };
    for (bool upright : {true, false}) {
        for (const auto& c : cases) {
            BarChart* chart = build(charts(c.values, upright, c.extra), true, 700, 500);
            EXPECT_EQ(chart->gridLines().size(), c.lines) << c.extra.toStdString();
            // A division by a zero span would show up here as an infinite length or as NaN, and a
            // value below the minimum as a negative one.
            for (BarChartItem* bar : chart->bars()) {
                EXPECT_TRUE(std::isfinite(bar->barLength()));
                EXPECT_GE(bar->barLength(), 0);
            }
            for (SpriteTextFeild* label : chart->axisLabels())
                EXPECT_TRUE(std::isfinite(label->text().toDouble()));
        }
    }
}

TEST_F(Bars, DragStopsAtTheAxisAndWritesWholeNumbers) {
    QDomElement element = charts({"20", "40", "60"});
    BarChart* chart = build(element, true, 700, 500);
    // A freshly built editable chart selects its last bar, and only the selected bar has a handle.
    EXPECT_EQ(chart->selectedIndex(), 2);
    BarChartItem* bar = chart->bars()[2];
    ASSERT_NE(bar->dragHandle(), nullptr);
    auto drags = listen(bar, ChartEventConstants::EVENT_CHART_DRAG_VALUE_UPDATE);
    // Repeats the chart's own layout: at height 500 the base is 430. Bar 2 has the value 60, so
    // its end, where the handle is gripped, is 0.6 of the span above the base.
    const double base = 500 - 60 - 10, span = bar->barSpan();
    const QPointF grip = bar->mapToScene(QPointF(bar->width() / 2, base - 0.6 * span));
    pressAt(grip);
    // The pointer goes far above the axis, but the value stops at the maximum and the bar at its
    // full span.
    moveTo(bar->mapToScene(QPointF(bar->width() / 2, -200)));
    EXPECT_EQ(values(element)[2], "100");
    EXPECT_DOUBLE_EQ(bar->barLength(), span);
    EXPECT_EQ(bar->valueLabel()->text(), "100");
    // The pointer stands at 73.1 on the scale, and 73 is stored.
    moveTo(bar->mapToScene(QPointF(bar->width() / 2, base - 0.731 * span)));
    EXPECT_EQ(values(element)[2], "73");
    releaseAt(bar->mapToScene(QPointF(bar->width() / 2, base - 0.731 * span)));
    EXPECT_EQ(drags->count, 3); // two moves and the release
    // The base would mean 0, so an unchanged 73 proves that the release ended the drag.
    moveTo(bar->mapToScene(QPointF(bar->width() / 2, base)));
    EXPECT_EQ(values(element)[2], "73");                  // released: no longer followed
    EXPECT_EQ(element.attribute("maxChartValue"), "100"); // nothing rebuilt
}

TEST_F(Bars, SelectAddAndDelete) {
    QDomElement element = charts({"20", "70", "50"});
    BarChart* chart = build(element, true, 700, 500);
    auto updates = listen(chart, ChartEventConstants::EVENT_CHART_VALUE_UPDATE);
    // Selecting the first bar takes the handle away from the last one, which was selected when the
    // chart was built.
    tap(chart->bars()[0]);
    EXPECT_EQ(chart->selectedIndex(), 0);
    EXPECT_EQ(chart->bars()[2]->dragHandle(), nullptr);
    ASSERT_NE(chart->deleteButton(), nullptr);
    // The delete button sits at the chart's lower edge, its left side 20 short of the middle of
    // the selected slot.
    EXPECT_DOUBLE_EQ(chart->deleteButton()->y(), 500);
    EXPECT_DOUBLE_EQ(chart->deleteButton()->x(),
                     chart->bars()[0]->x() + chart->slotSize() / 2.0 - 20);
    // The new bar goes in right after the selected one with the mean of its neighbours: (20 + 70)
    // / 2 = 45.
    tap(chart->addButton());
    EXPECT_EQ(values(element), (QStringList{"20", "45", "70", "50"}));
    EXPECT_EQ(ChartsElement::items(element)[1].attribute("color"), "0xB8CF36");
    EXPECT_EQ(updates->count, 1);

    // The 20 goes and not the new 45, so adding a bar has left the selection where it was.
    tap(chart->deleteButton());
    EXPECT_EQ(values(element), (QStringList{"45", "70", "50"}));
    EXPECT_EQ(updates->count, 2);
    QDomElement two = charts({"1", "2"});
    BarChart* pair = build(two, true, 700, 500);
    // Two bars are the least an edited chart keeps, so this tap changes nothing.
    tap(pair->deleteButton());
    EXPECT_EQ(values(two).size(), 2);

    // Adding is offered up to six bars and withdrawn at seven, although a presented chart draws
    // all eight slots.
    QDomElement seven = charts({"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_FALSE(build(seven, true, 700, 500)->addButton()->isVisible());
    QDomElement six = charts({"1", "2", "3", "4", "5", "6"});
    EXPECT_TRUE(build(six, true, 700, 500)->addButton()->isVisible());
    QDomElement eight = charts({"1", "2", "3", "4", "5", "6", "7", "8"});
    BarChart* full = build(eight, false);
    EXPECT_EQ(full->bars().size(), 8);
    EXPECT_EQ(full->bars()[0]->x(), 80); // all eight slots filled
}

// The pane's add and delete show only an icon; on a desktop they say what they do.
TEST_F(Bars, TheIconOnlyButtonsOfThePaneHaveTips) {
    // The tips come from a table shared by the whole process, which is why the test empties it
    // again at the end.
    loadShippedTips();
    BarChart* chart = build(charts({"20", "70", "50"}), true, 700, 500);
    tap(chart->bars()[0]);
    const QList<QGraphicsObject*> buttons = iconOnlyButtons(chart);
    // Both buttons must be in the list first; otherwise the loop below could pass without having
    // looked at them.
    EXPECT_TRUE(buttons.contains(chart->addButton()));
    EXPECT_TRUE(buttons.contains(chart->deleteButton()));
    for (QGraphicsObject* b : buttons)
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->x() << "," << b->y();
    DataHelper::xmlTooltips = {};
}

TEST_F(Bars, AxisLimitEntry) {
    QDomElement element = charts({"3", "60"});
    BarChart* chart = build(element, true, 700, 500);
    auto updates = listen(chart, ChartEventConstants::EVENT_CHART_VALUE_UPDATE);
    // Every step of the scale reads alike, the ends that take input too.
    for (SpriteTextFeild* label : chart->axisLabels())
        EXPECT_DOUBLE_EQ(label->opacity(), 1);
    // The largest value is 60, so a maximum of 50 would cut off a bar. It is refused with an alert
    // and the field shows the old limit again.
    typeInto(chart->startLimit(), "50");
    EXPECT_EQ(UserAlertsController::instance().view()->message(),
              "Select a value higher than the maximum value of your data points");
    EXPECT_EQ(chart->startLimit()->text(), "100");
    // A maximum equal to the largest value is accepted.
    typeInto(chart->startLimit(), "60");
    EXPECT_EQ(element.attribute("maxChartValue"), "60");
    // The smallest value is 3, so a minimum of 5 is refused just like text that is no number, and
    // 0 stays in place.
    typeInto(chart->endLimit(), "5");
    EXPECT_EQ(element.attribute("minChartValue"), "0");
    typeInto(chart->endLimit(), "ab");
    EXPECT_EQ(element.attribute("minChartValue"), "0");
    typeInto(chart->endLimit(), "0");
    // Only the accepted entries, 60 and the last 0, send an update. The 0 counts although it
    // changes nothing.
    EXPECT_EQ(updates->count, 2);
}

TEST_F(Bars, AxisSwitchedOff) {
    BarChart* chart = build(charts({"3", "6"}, true, "showAxisLine='false'"), true, 700, 500);
    EXPECT_TRUE(chart->axisLabels().isEmpty());
    EXPECT_TRUE(chart->gridLines().isEmpty());
}

TEST_F(Bars, HighlightPaintsTheMarkedBarInTheNormalColour) {
    BarChart* chart = build(charts({"30", "60", "90"}, true, "", 1), false);
    // Fetches the bar anew on each call, renders the stage and reads the pixel at the centre of
    // the bar, away from its labels.
    auto barColour = [&](int k) {
        BarChartItem* bar = chart->bars()[k];
        const QRectF r = bar->mapRectToScene(bar->barRect());
        return render(QRectF(0, 0, 960, 600)).pixel(r.center().toPoint()) & 0xFFFFFF;
    };
    EXPECT_EQ(barColour(1), kHighlight);
    // Switching the highlight on swaps the two colours: the marked bar turns normal and the others
    // take the highlight. Switching it off restores the first state.
    chart->setHighLight(true);
    EXPECT_EQ(barColour(1), kNormal);
    EXPECT_EQ(barColour(0), kHighlight);
    chart->setHighLight(false);
    EXPECT_EQ(barColour(1), kHighlight);
}

TEST_F(Bars, ASelectedBarShowsItsWholeLengthUnderItsHandle) {
    for (bool upright : {true, false}) {
        BarChart* chart = build(charts({"40", "70"}, upright), true, 700, 500);
        BarChartItem* bar = chart->bars()[1]; // selected at build
        ASSERT_NE(bar->dragHandle(), nullptr);
        const QRectF r = bar->mapRectToScene(bar->barRect());
        // Inside the bar's end, beside the handle's circle.
        const QPointF end =
            upright ? QPointF(r.left() + 3, r.top() + 5) : QPointF(r.right() - 13, r.center().y());
        const QImage shot = render(QRectF(0, 0, 800, 600));
        EXPECT_EQ(shot.pixel(end.toPoint()) & 0xFFFFFF, kHighlight) << upright;
        // The value label stands just above an upright bar, clear of the handle.
        if (upright) {
            // The label's box is mapped to the scene so that it can be compared with the bar.
            // Since y grows downwards, the two checks hold its lower edge between INT_PAD_10 and
            // INT_PAD_20 above the bar's top.
            const QRectF label = bar->valueLabel()->mapRectToScene(
                QRectF(0, 0, bar->valueLabel()->width(), bar->valueLabel()->height()));
            EXPECT_LE(label.bottom(), r.top() - AppScaleValue::INT_PAD_10);
            EXPECT_GE(label.bottom(), r.top() - AppScaleValue::INT_PAD_20);
        }
    }
}
