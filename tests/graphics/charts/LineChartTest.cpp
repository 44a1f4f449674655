/*
 * Checks a LineChart built from chart XML: where nodes, grid lines and labels stand, how axis
 * limits are derived, and how dragging, typing, adding and deleting change the XML. The fixture
 * parses an element and hands it to a staged chart; the tests then read the chart's accessors or
 * that same element. QDomElement copies share one node, so what the chart writes shows up in the
 * test's own variable. Pointer input is given in scene coordinates, so chart positions are mapped
 * first.
 */
#include "graphics/charts/LineChart.h"

#include "ChartsTestSupport.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/content/ChartsElement.h"
#include "render/filters/FilterEffect.h"
#include "ui/SpriteButton.h"
#include "ui/UIView.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <cmath>

using namespace zorv;
using namespace zorv::test;

namespace {

constexpr quint32 kNormal = 0x5F5F5F;
constexpr quint32 kHighlight = 0xF2C50D;

class Line : public ChartsTest {
protected:
    // The limits text goes into the start tag as it is, so it can carry other attributes such as
    // intervalCount, and an empty text leaves both limits out. With highlighted at -1 no index
    // matches and no item is marked.
    QDomElement charts(const QStringList& values,
                       const QString& limits = "maxChartValue='100' "
                                               "minChartValue='0'",
                       int highlighted = -1) {
        QString xml = "<charts chartType='normalChart' chartName='lineChart' " + limits + ">";
        for (int i = 0; i < values.size(); ++i)
            xml += QString("<chart name='n%1' value='%2'%3/>")
                       .arg(i)
                       .arg(values[i], i == highlighted ? " highlight='true'" : "");
        return parse(xml + "</charts>");
    }
    // Size, font style and edit mode are in place before data() builds the nodes and labels from
    // them. A test that checks written XML must keep its element in a variable; a temporary will
    // do when just the chart is read.
    LineChart* build(const QDomElement& element, bool editable, double w = 960, double h = 600) {
        auto* line = stage(new LineChart(editable));
        line->setWidth(w);
        line->setHeight(h);
        line->fontStyle(kNormal, kHighlight, "ZorvFontFalse");
        line->data(element);
        return line;
    }
    // Returns the raw attribute text in item order, so a test can tell "0.0" from "0".
    static QStringList values(const QDomElement& charts) {
        QStringList out;
        for (const QDomElement& item : ChartsElement::items(charts))
            out << item.attribute("value");
        return out;
    }
};

} // namespace

// At 960 x 600 the label column takes 80, which leaves 880 for six columns. The plot is 540 high,
// and five intervals of 108 give six grid lines.
TEST_F(Line, ViewModeGeometryOfTheHostsBody) {
    LineChart* line = build(charts({"20", "40", "60", "50", "80", "70"}), false);
    EXPECT_EQ(line->labelColumn(), 80);
    EXPECT_EQ(line->plotHeight(), 540);
    EXPECT_DOUBLE_EQ(line->columnWidth(), 880.0 / 6);
    EXPECT_EQ(line->gridLines(), (QList<double>{0, 108, 216, 324, 432, 540}));
    // Each limit label stands 20 above its line: 0 - 20 for the maximum at the top, 540 - 20 for
    // the minimum at the bottom.
    EXPECT_EQ(line->startLimit()->y(), -20);
    EXPECT_EQ(line->endLimit()->y(), 520);
    EXPECT_EQ(line->startLimit()->text(), "100");
    EXPECT_EQ(line->endLimit()->text(), "0");
    const double c = 880.0 / 6;
    const QList<UIView*> nodes = line->nodes();
    ASSERT_EQ(nodes.size(), 6);
    // A node sits in the middle of its column: 80 + 146.67 / 2 is about 153.33, and each further
    // column adds 146.67.
    EXPECT_DOUBLE_EQ(nodes[0]->x(), 80 + c / 2);
    // Height is measured down from the maximum: 20 on an axis of 0 to 100 leaves 0.8 of the plot
    // above it, so y is 432.
    EXPECT_DOUBLE_EQ(nodes[0]->y(), 540 * 0.8);
    EXPECT_DOUBLE_EQ(nodes[1]->y(), 540 * 0.6);
    EXPECT_DOUBLE_EQ(nodes[2]->y(), 540 * 0.4);
    EXPECT_DOUBLE_EQ(nodes[5]->x(), 80 + c / 2 + 5 * c);
    // Labels: names at the column's left edge, values two label heights above the node.
    EXPECT_DOUBLE_EQ(line->nameLabel(2)->x(), 80 + 2 * c);
    EXPECT_DOUBLE_EQ(line->nameLabel(2)->y(), 600 - line->nameLabel(2)->height());
    SpriteTextFeild* v = line->valueLabel(2);
    // View mode pads the value with a space on both sides; in edit mode the drag test reads a bare
    // "50".
    EXPECT_EQ(v->text(), " 60 ");
    EXPECT_DOUBLE_EQ(v->x(), nodes[2]->x() - v->width() / 2);
    EXPECT_DOUBLE_EQ(v->y(), nodes[2]->y() - 2 * v->height());
    EXPECT_EQ(line->decimals(), 0);
    EXPECT_EQ(line->addButton(), nullptr);
}

// A span of 3 gets one decimal, where the span of 100 in the geometry test gets none.
TEST_F(Line, SmallRangeWritesOneDecimal) {
    LineChart* line = build(charts({"1", "2", "3"}, "maxChartValue='3' minChartValue='0'"), false);
    EXPECT_EQ(line->decimals(), 1);
    EXPECT_EQ(line->startLimit()->text(), "3.0");
    EXPECT_EQ(line->endLimit()->text(), "0.0");
}

// Missing limits are taken from the data, here 70 and 20. Limits that are present but too narrow
// are widened to hold it: 100 becomes 140 and 0 becomes -5. Both are written into the element even
// in view mode.
TEST_F(Line, LimitsFollowTheData) {
    QDomElement absent = charts({"20", "70"}, "");
    build(absent, false);
    EXPECT_EQ(absent.attribute("maxChartValue"), "70");
    EXPECT_EQ(absent.attribute("minChartValue"), "20");
    QDomElement narrow = charts({"-5", "140"}, "maxChartValue='100' minChartValue='0'");
    build(narrow, false);
    EXPECT_EQ(narrow.attribute("maxChartValue"), "140");
    EXPECT_EQ(narrow.attribute("minChartValue"), "-5");
}

// A span of 0 and an interval count below 1 draw without dividing by zero.
TEST_F(Line, NoSpanAndNoIntervalsStayFinite) {
    // Without intervalCount there are five intervals and so six lines. Counts of 0 and -4 are
    // raised to one interval, which has two lines, and a huge count is cut to INT_MAX_INTERVALS,
    // which has one line more than that.
    const struct {
        QStringList values;
        QString extra;
        int lines;
    } cases[] = {
        {{"0", "0"}, "", 6},
        {{"5", "5"}, "maxChartValue='5' minChartValue='5' intervalCount='0'", 2},
        {{"1", "2"}, "intervalCount='-4'", 2},
        {{"1", "2"}, "intervalCount='100000000'", LineChart::INT_MAX_INTERVALS + 1},
    };
    for (const auto& c : cases) {
        QDomElement element = charts(c.values, c.extra);
        LineChart* line = build(element, true, 700, 500);
        EXPECT_EQ(line->gridLines().size(), c.lines) << c.extra.toStdString();
        for (double y : line->gridLines())
            EXPECT_TRUE(std::isfinite(y));
        for (UIView* node : line->nodes())
            EXPECT_TRUE(std::isfinite(node->y()));
        EXPECT_TRUE(std::isfinite(line->startLimit()->text().toDouble()));
    }
    QDomElement flat = charts({"0", "0"}, "");
    LineChart* line = build(flat, true, 700, 500);
    // Both limits come from the data and are 0; with no span the node stands at the bottom of the
    // plot.
    EXPECT_DOUBLE_EQ(line->nodes()[0]->y(), line->plotHeight());
    // A drag with no span keeps the value at the limit.
    // The node stands on the name labels' top edge: press its upper half.
    pressAt(line->nodes()[0]->scenePos() - QPointF(0, 10));
    moveTo(line->mapToScene(QPointF(line->nodes()[0]->x(), 10)));
    releaseAt(line->mapToScene(QPointF(line->nodes()[0]->x(), 10)));
    // The text goes from "0" to "0.0": the drag did write, with the one decimal of a small span,
    // but the amount stayed at the limit.
    EXPECT_EQ(values(flat)[0], "0.0");
}

TEST_F(Line, DragWritesTheValueAtTheNodesHeight) {
    QDomElement element = charts({"20", "40", "60"});
    LineChart* line = build(element, true, 700, 500);
    EXPECT_EQ(line->selectedIndex(), 2); // the build selects the last node
    const int hp = line->plotHeight();
    UIView* node = line->nodes()[0];
    pressAt(node->scenePos());
    EXPECT_EQ(line->selectedIndex(), 0);
    // Half the plot height reads 100 * (1 - 0.5) = 50. The extra 30 in x must have no effect.
    moveTo(line->mapToScene(QPointF(node->x() + 30, hp / 2.0)));
    EXPECT_EQ(values(element)[0], "50");
    EXPECT_DOUBLE_EQ(node->y(), hp / 2.0);
    EXPECT_DOUBLE_EQ(node->x(), line->labelColumn() + line->columnWidth() / 2); // vertical only
    EXPECT_EQ(line->valueLabel(0)->text(), "50");
    // Beyond the plot the node stops at the axis maximum.
    moveTo(line->mapToScene(QPointF(node->x(), -300)));
    EXPECT_EQ(values(element)[0], "100");
    // The release point would read 25, yet the value of the last move stands: letting go writes
    // nothing.
    releaseAt(line->mapToScene(QPointF(node->x(), hp * 0.75)));
    EXPECT_EQ(values(element)[0], "100");
    // The delete button stands below the selected node.
    ASSERT_NE(line->deleteButton(), nullptr);
    EXPECT_DOUBLE_EQ(line->deleteButton()->y(), 500);
}

// An entry that would cut off a data point is refused: the attribute and the field keep the old
// limit, an alert is shown and no update event is sent.
TEST_F(Line, AxisLimitEntryIsCheckedAgainstTheData) {
    QDomElement element = charts({"20", "60"});
    LineChart* line = build(element, true, 700, 500);
    auto updates = listen(line, ChartEventConstants::EVENT_CHART_VALUE_UPDATE);
    typeInto(line->startLimit(), "50");
    EXPECT_EQ(element.attribute("maxChartValue"), "100");
    EXPECT_EQ(line->startLimit()->text(), "100");
    ASSERT_NE(UserAlertsController::instance().view(), nullptr);
    EXPECT_EQ(UserAlertsController::instance().view()->message(),
              "Select a value higher than the maximum value of your data points");
    EXPECT_EQ(updates->count, 0);
    // Spaces are dropped, so this reads 60. That equals the largest data value and is accepted: a
    // limit may lie exactly on a data point.
    typeInto(line->startLimit(), " 6 0");
    EXPECT_EQ(element.attribute("maxChartValue"), "60");
    EXPECT_EQ(updates->count, 1);
    // 25 is above the smallest value, 20, so the minimum stays 0.
    typeInto(line->endLimit(), "25");
    EXPECT_EQ(UserAlertsController::instance().view()->message(),
              "Select a value lower than the minimum value of your data points");
    EXPECT_EQ(element.attribute("minChartValue"), "0");
    typeInto(line->endLimit(), "abc");
    EXPECT_EQ(element.attribute("minChartValue"), "0");
    typeInto(line->endLimit(), "");
    EXPECT_EQ(updates->count, 2); // empty reads 0: accepted
}

TEST_F(Line, AddAndDeleteItems) {
    QDomElement element = charts({"20", "70"});
    LineChart* line = build(element, true, 700, 500);
    auto updates = listen(line, ChartEventConstants::EVENT_CHART_VALUE_UPDATE);
    // The build selects the last node. This press selects the first, so the added item lands
    // between 20 and 70 and takes their midpoint, 45.
    pressAt(line->nodes()[0]->scenePos());
    releaseAt(line->nodes()[0]->scenePos());
    ASSERT_NE(line->addButton(), nullptr);
    EXPECT_TRUE(line->addButton()->isVisible());
    tap(line->addButton());
    EXPECT_EQ(values(element), (QStringList{"20", "45", "70"}));
    EXPECT_EQ(ChartsElement::items(element)[1].attribute("color"), "0xB8CF36");
    EXPECT_EQ(updates->count, 1);

    QDomElement single = charts({"5"});
    LineChart* one = build(single, true, 700, 500);
    // The only item of a chart cannot be deleted.
    one->delItem(0);
    EXPECT_EQ(ChartsElement::items(single).size(), 1);
    QDomElement full = charts({"1", "2", "3", "4", "5", "6", "7", "8"});
    LineChart* eight = build(full, true, 700, 500);
    // At eight items the button still exists but is hidden, and a direct addItem() call is refused
    // as well, so the limit does not depend on the button.
    EXPECT_FALSE(eight->addButton()->isVisible());
    eight->addItem(0);
    EXPECT_EQ(ChartsElement::items(full).size(), 8);
}

TEST_F(Line, WithoutItemsOnlyTheAxisIsDrawn) {
    QDomElement empty = charts({}, "");
    LineChart* line = build(empty, true, 700, 500);
    EXPECT_TRUE(line->nodes().isEmpty());
    EXPECT_EQ(line->deleteButton(), nullptr);
    // With no items there is nothing to select, and -1 stands for that.
    EXPECT_EQ(line->selectedIndex(), -1);
    // The smallest value of no items is 1 and the largest 0: their midpoint.
    line->addItem(-1);
    EXPECT_EQ(values(empty), (QStringList{"0.5"}));
}

TEST_F(Line, HighlightTintsTheMarkedNode) {
    LineChart* line =
        build(charts({"10", "20"}, "maxChartValue='100' minChartValue='0'", 1), false);
    UIView* node = line->nodes()[1];
    // Switching off a highlight that was never on must not create a filter.
    line->setHighLight(false); // off first: the node stays a ring
    EXPECT_EQ(node->graphicsEffect(), nullptr);
    line->setHighLight(true);
    auto* effect = qobject_cast<FilterEffect*>(node->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->colorTransform(), ColorTransform::tint(QColor(kHighlight), 1));
    line->setHighLight(false);
    // The same filter object is kept and retinted to the normal colour. A replaced effect would be
    // deleted by the graphics item and leave this pointer dangling.
    EXPECT_EQ(effect->colorTransform(), ColorTransform::tint(QColor(kNormal), 1));
}

TEST_F(Line, AxisSwitchedOffDrawsNoLinesOrLabels) {
    // The default limits are replaced here, so the element carries showAxisLine and no limits; the
    // limits are then those of the data.
    LineChart* line = build(charts({"1", "2"}, "showAxisLine='false'"), true, 700, 500);
    EXPECT_TRUE(line->gridLines().isEmpty());
    EXPECT_EQ(line->startLimit(), nullptr);
}
