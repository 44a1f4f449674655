/*
 * Keeps one editable chart in step with one slide. data() first writes the elements and attributes
 * the kind needs into the slide's XML, and only then builds the chart from that slide. Each build
 * starts by disposing the chart before it, so there is at most one chart attached and listened to.
 * A resize adjusts the chart at hand without rebuilding it.
 */
#include "graphics/editors/ChartLayout.h"

#include "graphics/ChartEventConstants.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/Chart.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/DiagramLibrary.h"
#include "model/Constants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "ui/QZDisplayUtils.h"

namespace zorv {

ChartLayout::ChartLayout(const QString& kind, QGraphicsItem* parent)
    : UIView(parent), m_kind(kind), m_library(ZorvModel::instance().xmlNonDataChart) {}

void ChartLayout::data(const QDomElement& slide) {
    m_slide = slide;
    ZorvModel::instance().hasChanges = true;
    prepareElement();
    buildChart();
}

void ChartLayout::prepareElement() {
    if (m_slide.isNull())
        return;
    // A table lives in its own child of the slide and does not need a charts element. An existing
    // table keeps its cells; only chartType is written again.
    if (m_kind == Constants::ASSET_TYPE_TABLE) {
        QDomElement table = m_slide.firstChildElement(QStringLiteral("table"));
        if (table.isNull()) {
            QDomDocument doc = m_slide.ownerDocument();
            table = doc.createElement(QStringLiteral("table"));
            for (const QDomElement& cell : ZorvUtils::getEmptyTableXmlList(doc))
                table.appendChild(cell);
            m_slide.appendChild(table);
        }
        table.setAttribute(QStringLiteral("chartType"), QStringLiteral("table"));
        return;
    }
    QDomElement charts = m_slide.firstChildElement(QStringLiteral("charts"));
    if (charts.isNull())
        return;
    if (m_kind == Constants::CHART_TYPE_NON_DATA) {
        const QDomElement entry =
            DiagramLibrary::entry(m_library, charts.attribute(QStringLiteral("chartName")));
        // Without a library entry the old child is kept: nothing could replace it.
        if (!entry.isNull())
            ChartsElement::ensureDiagramChild(charts, entry);
        charts.setAttribute(QStringLiteral("chartType"), Constants::CHART_TYPE_NON_DATA);
    } else {
        charts.setAttribute(QStringLiteral("chartType"), Constants::CHART_TYPE_NORMAL);
    }
}

void ChartLayout::buildChart() {
    // Runs before the null check, so a null slide also takes the former chart off the surface.
    disposeChart();
    if (m_slide.isNull())
        return;
    QGraphicsObject* view = ZorvUtils::getSlideAssestMain(m_slide, 1, ZorvUtils::getStyleXml(),
                                                          true, width(), height());
    auto* chart = qobject_cast<Chart*>(view);
    if (!chart) {
        // Not a chart host (no graphic, or a picture): nothing to edit here.
        if (view)
            QZDisplayUtils::removeAndDispose(view);
        return;
    }
    m_chart = chart;
    chart->setParentItem(this);
    // Centres vertically: a surface 600 high with a chart 400 high gives y = 100.
    chart->setPos(0, (height() - chart->height()) / 2);
    EventDispatcher::instance().addEventListener(
        chart, ChartEventConstants::EVENT_CHART_VALUE_UPDATE, this, &ChartLayout::updateChartData);
}

void ChartLayout::disposeChart() {
    if (!m_chart)
        return;
    // The member is emptied before the teardown starts, so a resize or chart() call made meanwhile
    // finds no chart instead of one half taken down.
    Chart* old = m_chart;
    m_chart.clear();
    EventDispatcher::instance().removeEventListener(
        old, ChartEventConstants::EVENT_CHART_VALUE_UPDATE, this, &ChartLayout::updateChartData);
    old->clear();
    // Deferred deletion: the chart may still be delivering the notice that led here.
    QZDisplayUtils::removeAndDispose(old);
}

void ChartLayout::updateChartData(Event&) {
    // The XML was already prepared in data(), so a value change only needs the chart rebuilt from
    // the same slide.
    buildChart();
}

void ChartLayout::resize() {
    if (m_chart) {
        m_chart->setSize(width(), height());
        m_chart->setPos(0, (height() - m_chart->height()) / 2);
        m_chart->alignChart();
    }
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0xE5E5E5);
    g.drawRect(0, 0, width(), height());
    g.endFill();
}

void ChartLayout::clear() {
    // The chart goes first, through its own teardown, before the remaining listeners and child
    // items are removed.
    disposeChart();
    EventDispatcher::instance().removeAllListenersOf(this);
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
    m_slide = QDomElement();
}

} // namespace zorv
