/*
 * Checks how the chart surface prepares a slide's XML when it opens and how it keeps the chart
 * drawn from it in step. Opening goes through a helper that builds a slide from an XML fragment,
 * sizes the surface and then hands it the slide. The surface may complete or rewrite that XML
 * before building the chart, so the tests inspect the slide as well as the chart object. Later
 * value notices replace the chart, while a new size is passed on to the existing surface's chart.
 */
#include "graphics/editors/ChartLayout.h"

#include "EditorsTestSupport.h"
#include "graphics/ChartEventConstants.h"
#include "model/UIEvent.h"

namespace zorv::test {

class ChartLayoutTest : public EditorsTest {
protected:
    // The slide is kept in m_slide, whose handle shares the document with the surface, so tests
    // can see what opening wrote into it.
    ChartLayout* open(const QString& kind, const QString& inner) {
        m_slide = slide(inner);
        auto* surface = stage(new ChartLayout(kind));
        surface->setSize(700, 500);
        surface->data(m_slide);
        return surface;
    }
    QDomElement m_slide;
};

// The empty chartType is filled with the surface's kind on opening, and the change flag is set
// although the user has edited nothing.
TEST_F(ChartLayoutTest, OpeningADataChartMarksChangesAndBuildsTheChart) {
    auto* surface =
        open("normalChart", QStringLiteral("<charts chartName=\"pieChart\" chartType=\"\" "
                                           "maxChartValue=\"100\" minChartValue=\"0\">") +
                                sixItems() + QStringLiteral("</charts>"));
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EXPECT_EQ(m_slide.firstChildElement("charts").attribute("chartType"), "normalChart");
    Chart* chart = surface->chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->parentItem(), surface);
    EXPECT_TRUE(chart->isEditable());
    EXPECT_DOUBLE_EQ(chart->width(), 700);
    EXPECT_DOUBLE_EQ(chart->height(), 500);
    EXPECT_DOUBLE_EQ(chart->y(), 0);
    EXPECT_EQ(chart->data(), m_slide.firstChildElement("charts"));
}

// The slide starts without a table, so the surface appends one as its last child, with 16 cells,
// and builds the chart on that same element.
TEST_F(ChartLayoutTest, ATableSurfaceCreatesAMissingTable) {
    auto* surface = open("table", QString());
    const QDomElement table = m_slide.firstChildElement("table");
    ASSERT_FALSE(table.isNull());
    EXPECT_EQ(m_slide.lastChildElement(), table);
    EXPECT_EQ(table.attribute("chartType"), "table");
    EXPECT_FALSE(table.hasAttribute("layout"));
    EXPECT_EQ(table.elementsByTagName("cell").count(), 16);
    EXPECT_EQ(table.firstChildElement("cell").attribute("r"), "3");
    ASSERT_NE(surface->chart(), nullptr);
    EXPECT_EQ(surface->chart()->data(), table);
}

// The inner chart still names chartList while its parent says chartCycle. The mismatch makes the
// surface replace the child, with the size going from 600 by 320 to 620 by 440 and the texts
// carried over in order.
TEST_F(ChartLayoutTest, ASwitchedDiagramGetsTheNewShapeAndKeepsItsTexts) {
    open("nonDataChart",
         QStringLiteral("<charts chartName=\"chartCycle\" subName=\"Cycle\">"
                        "<chart chartName=\"chartList\" width=\"600\" height=\"320\">"
                        "<text>Plan</text><text>Do</text><text>Check</text>"
                        "</chart></charts>"));
    const QDomElement charts = m_slide.firstChildElement("charts");
    EXPECT_EQ(charts.attribute("chartType"), "nonDataChart");
    ASSERT_EQ(charts.elementsByTagName("chart").count(), 1);
    const QDomElement child = charts.firstChildElement("chart");
    EXPECT_EQ(child.attribute("chartName"), "chartCycle");
    EXPECT_EQ(child.attribute("width"), "620");
    EXPECT_EQ(child.attribute("height"), "440");
    QStringList texts;
    for (QDomElement t = child.firstChildElement("text"); !t.isNull();
         t = t.nextSiblingElement("text"))
        texts << t.text();
    // The new shape may hold more texts than the old one, so only the first three are compared.
    EXPECT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 3), QStringList({"Plan", "Do", "Check"}));
}

// The names agree here, so the child stays. The odd size of 1 by 2 serves as a marker that a
// replacement would overwrite.
TEST_F(ChartLayoutTest, AMatchingDiagramChildIsKept) {
    open("nonDataChart", QStringLiteral("<charts chartName=\"chartList\">"
                                        "<chart chartName=\"chartList\" width=\"1\" height=\"2\">"
                                        "<text>Keep</text></chart></charts>"));
    const QDomElement child = m_slide.firstChildElement("charts").firstChildElement("chart");
    EXPECT_EQ(child.attribute("width"), "1") << "the child was not replaced";
    EXPECT_EQ(child.firstChildElement("text").text(), "Keep");
}

TEST_F(ChartLayoutTest, AValueUpdateRebuildsTheWholeChart) {
    auto* surface = open("normalChart", QStringLiteral("<charts chartName=\"chart3Dbar\">") +
                                            sixItems() + QStringLiteral("</charts>"));
    // QPointer turns null when its object is destroyed, which lets the test tell a hidden chart
    // from a deleted one.
    QPointer<Chart> first = surface->chart();
    ASSERT_TRUE(first);
    ZorvModel::instance().hasChanges = false;
    m_slide.firstChildElement("charts").firstChildElement("chart").setAttribute("value", "95");
    // The notice is sent from the inner view if the chart has one, and otherwise from the chart,
    // so it has to reach the surface from either level.
    QGraphicsObject* sender = first->innerView() ? first->innerView() : first.data();
    EventDispatcher::instance().dispatchEvent(
        sender, UIEvent(ChartEventConstants::EVENT_CHART_VALUE_UPDATE, true));
    ASSERT_NE(surface->chart(), nullptr);
    EXPECT_NE(surface->chart(), first.data());
    EXPECT_TRUE(first) << "the sender outlives its own notice";
    EXPECT_FALSE(first->isVisible());
    // The old chart is hidden at once but deleted later, because it may still be dispatching the
    // notice. No event loop runs here, so the pending deletion has to be flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_FALSE(ZorvModel::instance().hasChanges) << "a rebuild does not touch the flag";

    QPointer<Chart> second = surface->chart();
    EventDispatcher::instance().dispatchEvent(
        second, UIEvent(ChartEventConstants::EVENT_CHART_DRAG_VALUE_UPDATE, true));
    EXPECT_EQ(surface->chart(), second.data()) << "other notices cause no rebuild";
}

TEST_F(ChartLayoutTest, ResizeAndClear) {
    auto* surface = open("normalChart", QStringLiteral("<charts chartName=\"lineChart\">") +
                                            sixItems() + QStringLiteral("</charts>"));
    surface->setSize(640, 420);
    EXPECT_DOUBLE_EQ(surface->chart()->width(), 640);
    EXPECT_DOUBLE_EQ(surface->chart()->height(), 420);
    // Clearing drops the chart, the child items and the slide handle together, so nothing of the
    // old slide stays reachable through the surface.
    surface->clear();
    EXPECT_EQ(surface->chart(), nullptr);
    EXPECT_TRUE(surface->childItems().isEmpty());
    EXPECT_TRUE(surface->slide().isNull());
}

} // namespace zorv::test
