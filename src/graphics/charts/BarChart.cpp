/*
 * Turns a chart element into bars that share one scale, with optional axis lines, and carries the
 * user's edits back into that element. A build empties the chart, fills in missing limits, gives
 * each item an equal slot and a BarChartItem, then fits the labels across the bars before it
 * selects one and draws the axis. The XML element is the lasting state: adding and deleting change
 * it and report the update, while the selection is just an index into the bars of the current
 * build.
 */
#include "graphics/charts/BarChart.h"

#include "graphics/ChartConstants.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/charts/BarChartItem.h"
#include "graphics/charts/ChartLabelLook.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/content/ChartsElement.h"
#include "model/AppScaleValue.h"
#include "model/StyleUtils.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UserAlerts.h"

#include <cmath>

namespace zorv {

namespace {
const QString kMax = QStringLiteral("maxChartValue");
const QString kMin = QStringLiteral("minChartValue");
constexpr quint32 kEditAxisColor = 0xCCCCCC;
} // namespace

BarChart::BarChart(bool editable, QGraphicsItem* parent) : ZorvChartBase(editable, parent) {}

BarChart::~BarChart() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

void BarChart::setData() {
    build();
}

// Just the exact horizontal constant lays the bars sideways; every other value of chartAlign
// leaves them upright.
bool BarChart::isUpright() const {
    return xmlChart.attribute(QStringLiteral("chartAlign")) !=
           ChartConstants::CHART_HORIZONTAL_ALIGN;
}

// The bars are held through QPointer, so one destroyed since the build comes back as null and
// callers have to check.
QList<BarChartItem*> BarChart::bars() const {
    QList<BarChartItem*> out;
    for (const auto& b : m_bars)
        out << b.data();
    return out;
}

QList<SpriteTextFeild*> BarChart::axisLabels() const {
    QList<SpriteTextFeild*> out;
    for (const auto& l : m_axisLabels)
        out << l.data();
    return out;
}

void BarChart::clear() {
    // The bars go first, so each can end a running drag before the items are removed. The index
    // and the remembered bar are reset below because they refer to the list emptied here.
    for (auto& bar : m_bars)
        if (bar)
            bar->clear();
    EventDispatcher::instance().removeAllListenersOf(this);
    QZDisplayUtils::removeAllItems(this);
    m_bars.clear();
    m_axisLabels.clear();
    m_gridLines.clear();
    m_selected = -1;
    m_highlightedName.clear();
    m_remembered = nullptr;
}

void BarChart::build() {
    clear();
    // clear() has already run, so when prepareBuild refuses, the chart stays without bars and
    // without a selection.
    if (!prepareBuild())
        return;
    // The default limits are written into the element itself, so drawing a chart that lacks them
    // changes its XML. Bars and axis then read the same two limits from it.
    if (!xmlChart.hasAttribute(kMax))
        xmlChart.setAttribute(kMax, QStringLiteral("100"));
    if (!xmlChart.hasAttribute(kMin))
        xmlChart.setAttribute(kMin, QStringLiteral("0"));

    const double w = width(), h = height();
    const bool upright = isUpright();
    m_items = ChartsElement::items(xmlChart);
    const int n = int(m_items.size());
    // A slot is an eighth of the room however few items there are, and the group is centred. With
    // pad40 at 40, an upright chart 720 wide has slots of (720 - 80) / 8 = 80; three items start
    // at 80 + (640 - 240) / 2 = 280 and end at 520.
    m_slot = upright ? int((w - 2 * pad40) / INT_SLOTS) : int((h - pad40) / INT_SLOTS);
    double slot = upright ? int(2 * pad40 + (w - 2 * pad40 - n * m_slot) / 2)
                          : int(pad40 + (h - pad40 - n * m_slot) / 2);

    ChartViewUtils::createHitArea(this, w, h, normalColor, 0.000001)->setZValue(-100);
    const double s40 = AppScaleValue::INT_PAD_40;
    auto& d = EventDispatcher::instance();
    if (isEditable) {
        m_add = ChartViewUtils::createIconButton(this, QStringLiteral("ico_piechart_add"), s40,
                                                 QStringLiteral("addentry"));
        // This position holds when there are no items. Otherwise the loop moves the button past
        // the last bar along the row, changing x when upright and y when sideways, and the other
        // coordinate stays as set here.
        m_add->setPos(w, (h - s40) / 2);
        // The button is hidden from seven items on, while addItem itself refuses from eight.
        m_add->setVisible(n < INT_ADD_BELOW);
        m_add->setZValue(10);
        d.addEventListener(m_add, PlatformEvents::CLICK, this, QStringLiteral("add"),
                           [this](Event&) { addItem(); });
    }
    const QString align =
        upright ? ChartConstants::CHART_VERTICAL_ALIGN : ChartConstants::CHART_HORIZONTAL_ALIGN;
    for (int k = 0; k < n; ++k) {
        auto* bar = new BarChartItem(isEditable, this); // owned by the chart
        bar->setObjectName(QStringLiteral("chart::") + QString::number(k));
        if (isEditable) {
            d.addEventListener(bar, PlatformEvents::CLICK, this, QStringLiteral("select"),
                               [this, k](Event&) { select(k); });
            d.addEventListener(bar, ChartEventConstants::EVENT_CHART_DRAG_VALUE_UPDATE, this,
                               QStringLiteral("drag"), [this](Event&) { refreshExtremes(); });
        }
        // Everything the drawing depends on is set before data(), which draws at once. Both chart
        // sizes are passed whole: the bar cuts the one across it down to barSize and keeps the
        // other as room for its length.
        bar->setWidth(w);
        bar->setHeight(h);
        bar->barSize = m_slot;
        bar->align = align;
        bar->fontStyle(normalColor, highLightColor, fontFamily);
        bar->labelLook = labelLook;
        bar->maxvalue = ChartsElement::maxChartValue(xmlChart);
        bar->minValue = ChartsElement::minChartValue(xmlChart);
        bar->prefix = xmlChart.attribute(QStringLiteral("prefix"));
        bar->suffix = xmlChart.attribute(QStringLiteral("suffix"));
        bar->format = ChartsElement::format(xmlChart);
        bar->data(m_items[k]);
        if (upright) {
            bar->setPos(slot, 0);
            if (m_add)
                m_add->setX(slot + m_slot + pad30 / 2.0);
        } else {
            // In edit mode sideways bars move right because the delete button stands at x = 0;
            // drawAxis adds the same pad30 so that its lines stay with the bars.
            bar->setPos(isEditable ? pad30 : 0, slot);
            if (m_add)
                m_add->setY(slot + m_slot + pad30 / 2.0);
        }
        slot += m_slot;
        m_bars << bar;
        // If several items are marked, the last one wins, as each overwrites the name.
        if (m_items[k].attribute(QStringLiteral("highlight")) == QLatin1String("true"))
            m_highlightedName = bar->objectName();
    }
    // A common text size needs the labels of all bars, so this waits until the loop is done.
    fitBarLabels();
    if (isEditable && n > 0)
        select(n - 1);
    if (showAxis)
        drawAxis();
}

void BarChart::fitBarLabels() {
    QList<SpriteTextFeild*> names, values;
    for (const auto& bar : m_bars) {
        if (!bar)
            continue;
        names << bar->nameLabel();
        values << bar->valueLabel();
    }
    ChartLabelLook::fitTexts(names);
    ChartLabelLook::fitTexts(values);
    // Label positions depend on the fitted size, so they are settled after both fits.
    for (const auto& bar : m_bars)
        if (bar)
            bar->settleLabels();
}

void BarChart::drawAxis() {
    const double w = width(), h = height();
    const bool upright = isUpright();
    // An interval count below 1 draws the two end lines only.
    const int count = std::clamp(intervalCount, 1, INT_MAX_INTERVALS);
    const double max = ChartsElement::maxChartValue(xmlChart);
    const double min = ChartsElement::minChartValue(xmlChart);
    // The clamp keeps count at 1 or more, so this never divides by zero and the first and last
    // labels are two different fields. Limits 0 and 100 with four intervals give a step of 25 and
    // the labels 100, 75, 50, 25, 0 in that order.
    const double step = (max - min) / count;
    m_axis = new UIView(this); // owned by the chart; behind the bars
    m_axis->setZValue(-50);
    ChartViewUtils::setTouchable(m_axis, false);
    Graphics& g = m_axis->graphics();
    g.lineStyle(isEditable ? AppScaleValue::INT_PAD_1 : 1,
                isEditable ? kEditAxisColor : normalColor, 1);
    const double a = 2 * pad40 + (isEditable ? pad30 : 0);
    const double across = (w - 3 * pad60) / count;
    const double down = (h - pad10 - 2 * pad60) / count;
    SpriteTextFeild* upperLabel = nullptr;
    SpriteTextFeild* lowerLabel = nullptr;
    for (int i = 0; i <= count; ++i) {
        const bool input = isEditable && (i == 0 || i == count);
        SpriteTextFeild* label =
            ChartViewUtils::createField(this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, normalColor,
                                        2 * pad30, pad40, input, QString(), 9);
        label->setStyle(QStringLiteral("focusOnEdit"), true);
        label->setStyle(QStringLiteral("borderColor"), 0u);
        label->setStyle(QStringLiteral("borderAlpha"), 1);
        label->setStyle(QStringLiteral("stroke"), 1);
        label->setText(ChartViewUtils::numberText(min + step * (count - i), 0));
        // Every step of the scale reads alike; the ends differ only in taking input.
        label->setOpacity(1);
        labelLook.apply(label);
        if (upright) {
            // Line i and label i belong together here, with the maximum at the top. If pad60 is 60
            // and pad10 is 10, the last line lies at h - 70, the base an unscaled bar grows from.
            const double y = pad60 + down * i;
            g.moveTo(2 * pad40, y);
            g.lineTo(w, y);
            m_gridLines << y;
            label->setPos(0, y - pad40 / 2.0);
        } else {
            // Labels are made from the maximum down but sideways values grow to the right, so
            // label i goes to place count - i while line i goes to place i. With four intervals
            // the label 100 stands at place 4, and m_gridLines[0] is the line of the minimum.
            const int k = count - i;
            const double x = a + pad10 + across * i;
            g.moveTo(x, pad40);
            g.lineTo(x, h);
            m_gridLines << x;
            label->setPos(a + pad20 - pad30 + across * k, 0);
            label->setWidth(2 * AppScaleValue::INT_PAD_30);
        }
        m_axisLabels << label;
        if (i == 0)
            upperLabel = label;
        else if (i == count)
            lowerLabel = label;
    }
    ChartLabelLook::fitTexts(axisLabels());
    setLimitFields(upperLabel, lowerLabel);
}

void BarChart::select(int k) {
    if (k < 0 || k >= m_bars.size() || !m_bars[k])
        return;
    // The old bar gives up its handle before the new one gets its own, so the chart shows one
    // handle at a time.
    if (m_selected >= 0 && m_selected < m_bars.size() && m_bars[m_selected] && m_selected != k)
        m_bars[m_selected]->setSelected(false);
    m_selected = k;
    BarChartItem* bar = m_bars[k];
    // Selecting a selected bar again would stop a drag in progress and rebuild its handle.
    if (!bar->isSelected())
        bar->setSelected(true);
    const double s40 = AppScaleValue::INT_PAD_40;
    if (!m_delete) {
        m_delete = ChartViewUtils::createIconButton(this, QStringLiteral("ico_delete_entry"), s40,
                                                    QStringLiteral("deleteentry"));
        m_delete->setZValue(10);
        EventDispatcher::instance().addEventListener(m_delete, PlatformEvents::CLICK, this,
                                                     QStringLiteral("delete"),
                                                     [this](Event&) { delItem(); });
    }
    // Centred on the slot: a bar at x = 280 with a slot of 80 and a button of 40 puts it at 300,
    // starting at the chart's lower edge.
    if (isUpright())
        m_delete->setPos(bar->x() + m_slot / 2.0 - s40 / 2, height());
    else
        m_delete->setPos(0, bar->y() + (m_slot - s40) / 2);
}

void BarChart::addItem() {
    if (xmlChart.isNull() || ChartsElement::items(xmlChart).size() >= INT_MAX_ITEMS)
        return;
    // The extremes are refreshed before they are read. The new item gets the value halfway between
    // them: 20 and 100 give 20 + 80 / 2 = 60.
    refreshExtremes();
    const double mid = minValue + (maxValue - minValue) / 2;
    ChartsElement::insertItemAfter(xmlChart, m_selected, ChartViewUtils::numberText(mid, 0), true);
    notifyUpdate();
}

void BarChart::delItem() {
    if (xmlChart.isNull() || ChartsElement::items(xmlChart).size() <= INT_MIN_ITEMS)
        return;
    // The update is reported just when an item was really removed; at two items the method has
    // already returned.
    if (ChartsElement::removeItem(xmlChart, m_selected))
        notifyUpdate();
}

void BarChart::setHighLight(bool on) {
    isHighLight = on;
    if (on) {
        // The bar is found by the name recorded during the build. It is remembered so that
        // switching off repaints that bar alone; without a marked item no bar changes.
        for (const auto& bar : m_bars) {
            if (bar && !m_highlightedName.isEmpty() && bar->objectName() == m_highlightedName) {
                m_remembered = bar;
                bar->highLight(true);
            }
        }
        return;
    }
    if (m_remembered) {
        m_remembered->highLight(false);
        m_remembered = nullptr;
    }
}

} // namespace zorv
