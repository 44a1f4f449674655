/*
 * Draws a line chart from the element's items and, in edit mode, lets its points be dragged,
 * selected, added and deleted. build starts with clear and then makes a node, a name and a value
 * label per item, kept in parallel lists, so the selected, dragged and highlighted indices apply
 * to each of them. nodeY and valueAt convert between a value and a height in opposite directions.
 * A drag writes its value into the element as it moves, while adding or deleting changes the
 * element's items and then calls notifyUpdate.
 */
#include "graphics/charts/LineChart.h"

#include "graphics/ZorvUtils.h"
#include "graphics/charts/ChartLabelLook.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/ContentText.h"
#include "model/AppScaleValue.h"
#include "model/StyleUtils.h"
#include "platform/EventDispatcher.h"
#include "render/filters/FilterEffect.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UserAlerts.h"

#include <QGraphicsScene>
#include <cmath>

namespace zorv {

namespace {
const QString kMax = QStringLiteral("maxChartValue");
const QString kMin = QStringLiteral("minChartValue");
const QString kValue = QStringLiteral("value");
constexpr quint32 kEditAxisColor = 0xCCCCCC;
} // namespace

LineChart::LineChart(bool editable, QGraphicsItem* parent) : ZorvChartBase(editable, parent) {
    // Edit sizes follow the app's units and are cut to whole numbers; when presenting, the members
    // keep their defaults.
    if (editable) {
        m_labelColumn = int(2 * AppScaleValue::INT_PAD_40);
        m_outer = std::trunc(25 * AppScaleValue::INT_PAD_1);
        m_dot = std::trunc(AppScaleValue::INT_PAD_10);
        m_stroke = std::trunc(AppScaleValue::INT_PAD_2);
    }
}

LineChart::~LineChart() {
    // A running drag listens on the scene, which does not go away with the chart, so those
    // listeners are removed explicitly.
    stopDrag();
    EventDispatcher::instance().removeAllListenersOf(this);
}

void LineChart::setData() {
    build();
}

QList<UIView*> LineChart::nodes() const {
    QList<UIView*> out;
    for (const auto& n : m_nodes)
        out << n.data();
    return out;
}
// value() returns an empty pointer for an index outside the list, so a bad index gives null here
// instead of an access out of range.
SpriteTextFeild* LineChart::nameLabel(int i) const {
    return m_names.value(i).data();
}
SpriteTextFeild* LineChart::valueLabel(int i) const {
    return m_values.value(i).data();
}

void LineChart::clear() {
    stopDrag();
    EventDispatcher::instance().removeAllListenersOf(this);
    QZDisplayUtils::removeAllItems(this);
    m_nodes.clear();
    m_names.clear();
    m_values.clear();
    m_gridLines.clear();
    // These indices point into the lists just emptied, so they must not outlive them.
    m_selected = -1;
    m_highlighted = -1;
    m_tinted = -1;
}

// The y axis points down, so the upper limit lies at 0 and the lower one at m_plotHeight. With
// limits 0 to 50 and a plot 400 high, the value 20 has a share of 0.4 and stands at 400 - 160 =
// 240.
double LineChart::nodeY(double value) const {
    const double range = m_max - m_min;
    // No span: every node stands on the lower limit.
    const double share = range != 0 && std::isfinite(range) ? (value - m_min) / range : 0;
    return m_plotHeight - m_plotHeight * share;
}

// The reverse of nodeY(): in a plot 400 high with limits 0 to 50, y 240 gives 160 / 400 = 0.4 and
// so 20. A plot without height gives the lower limit instead of dividing by zero.
double LineChart::valueAt(double y) const {
    const double share = m_plotHeight > 0 ? (m_plotHeight - y) / m_plotHeight : 0;
    return m_min + share * (m_max - m_min);
}

// Everything is made anew each time, starting from an empty chart; if prepareBuild() refuses, the
// chart stays empty.
void LineChart::build() {
    clear();
    if (!prepareBuild())
        return;
    // The limits only ever widen here: an upper limit of 50 with a maxValue of 80 becomes 80, but
    // with a maxValue of 30 it stays 50. They are written to the element first and read back
    // below, so the drawing and the stored data agree.
    if (!xmlChart.hasAttribute(kMax) || ChartsElement::maxChartValue(xmlChart) < maxValue)
        xmlChart.setAttribute(kMax, ContentText::fromNumber(maxValue));
    if (!xmlChart.hasAttribute(kMin) || ChartsElement::minChartValue(xmlChart) > minValue)
        xmlChart.setAttribute(kMin, ContentText::fromNumber(minValue));
    m_max = ChartsElement::maxChartValue(xmlChart);
    m_min = ChartsElement::minChartValue(xmlChart);
    // A span under 10, such as 0 to 5, needs a decimal to tell its steps apart; 0 to 50 gets whole
    // numbers. Axis labels, dragged values and newly added values share this setting.
    m_decimals = m_max - m_min < 10 ? 1 : 0;

    const double w = width(), h = height();
    // The strip of 2 * pad30 kept free at the bottom holds the names. drawAxis() takes off the
    // same amount, which keeps the grid lines in step with the nodes.
    m_plotHeight = int(h - 2 * pad30);
    const int plotWidth = int(w - m_labelColumn);
    m_items = ChartsElement::items(xmlChart);
    const int n = int(m_items.size());
    m_column = n > 0 ? double(plotWidth) / n : 0;

    // The z values order the layers: hit area at the back, then the axis, then the line, with the
    // nodes at the default 0 in front.
    ChartViewUtils::createHitArea(this, w, h, normalColor, 0.0001)->setZValue(-100);
    m_axis = new UIView(this); // owned by the chart
    m_axis->setZValue(-50);
    m_line = new UIView(this); // owned by the chart; beneath the nodes
    m_line->setZValue(-10);
    ChartViewUtils::setTouchable(m_line, false);

    const QString prefix = xmlChart.attribute(QStringLiteral("prefix"));
    const QString suffix = xmlChart.attribute(QStringLiteral("suffix"));
    const QString format = ChartsElement::format(xmlChart);
    auto& d = EventDispatcher::instance();
    for (int i = 0; i < n; ++i) {
        const QDomElement item = m_items[i];
        const double v = ChartsElement::itemValue(item);
        auto* node = new UIView(this); // owned by the chart
        // The node is painted once into a pixmap that Qt reuses while the node only moves, so a
        // drag does not repaint it.
        node->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        node->setObjectName(QString::number(i));
        // Nodes stand in the middle of their columns: with 5 items on a plot 700 wide, a column is
        // 140 and the nodes lie 70, 210, 350 and so on to the right of the label column.
        node->setPos(m_labelColumn + m_column / 2 + i * m_column, nodeY(v));
        drawNode(node, false);
        m_nodes << node;
        // The index is fixed when the node is built, so a change in the number or order of items
        // needs a new build before these listeners are right again.
        if (isEditable)
            d.addEventListener(node, PlatformEvents::MOUSE_DOWN, this, QStringLiteral("node"),
                               [this, i](Event&) { startDrag(i); });

        SpriteTextFeild* name = ChartViewUtils::createField(
            this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, normalColor, m_column, 2 * pad30,
            isEditable, QStringLiteral("label"), ChartsElement::INT_MAX_ITEM_NAME);
        labelLook.apply(name);
        name->setText(item.attribute(QStringLiteral("name")));
        name->setPos(m_labelColumn + i * m_column, 0);
        m_names << name;
        if (isEditable) {
            // The copy is a handle to the same node, so the listener writes into the chart's own
            // data. The lambda is mutable because setAttribute() is not const. A name is stored
            // when its field loses focus, not at each keystroke.
            QDomElement own = item;
            d.addEventListener(name, PlatformEvents::FOCUS_OUT, this, QStringLiteral("name"),
                               [name, own](Event&) mutable {
                                   own.setAttribute(QStringLiteral("name"), name->text());
                               });
            d.addEventListener(name, PlatformEvents::FOCUS_IN, this, QStringLiteral("nameIn"),
                               [this, i](Event&) { select(i); });
        }

        // The editor shows the stored text as it is; only the presented label gets the prefix,
        // suffix and number format.
        const QString shown = isEditable ? item.attribute(kValue)
                                         : ZorvUtils::createNumberFormat(v, prefix, suffix, format);
        SpriteTextFeild* value = ChartViewUtils::createField(
            this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, normalColor, m_column, pad40, false);
        labelLook.apply(value);
        value->setText(shown);
        value->updateTextWidth();
        // The final width has to be known before the next line can centre the label over its node.
        value->setWidth(value->width() + pad10);
        value->setPos(node->x() - value->width() / 2, node->y() - 2 * value->height());
        // A value near the top would stand in the title: it goes under its node.
        if (!isEditable && value->y() < 0)
            value->setY(node->y() + m_outer);
        m_values << value;

        if (item.attribute(QStringLiteral("highlight")) == QLatin1String("true"))
            m_highlighted = i;
    }
    fitNames();
    drawLine(isEditable ? std::trunc(AppScaleValue::INT_PAD_2) : 2);
    // Starting with the last item selected gives the add and delete buttons an item to act on from
    // the beginning.
    if (isEditable && n > 0)
        select(n - 1);
    if (showAxis)
        drawAxis();
    if (isEditable) {
        const double s40 = AppScaleValue::INT_PAD_40;
        m_add = ChartViewUtils::createIconButton(this, QStringLiteral("ico_piechart_add"), s40,
                                                 QStringLiteral("addentry"));
        m_add->setPos(w, (h - s40) / 2);
        // Hidden when the chart is full; delItem() shows it again once there is room.
        m_add->setVisible(n < INT_MAX_ITEMS);
        d.addEventListener(m_add, PlatformEvents::CLICK, this, QStringLiteral("add"),
                           [this](Event&) { addItem(m_selected); });
    }
}

void LineChart::drawAxis() {
    const double w = width(), h = height();
    // An interval count below 1 draws the two end lines only.
    const int count = std::clamp(intervalCount, 1, INT_MAX_INTERVALS);
    const double thickness = isEditable ? AppScaleValue::INT_PAD_1 : 1;
    Graphics& g = m_axis->graphics();
    g.clear();
    g.lineStyle(thickness, isEditable ? kEditAxisColor : normalColor, 1);
    // With a height of 460, pad30 at 30 and 4 intervals, the step is 400 / 4 = 100 and five lines
    // are drawn, from y 0 to 400.
    const double step = (h - 2 * pad30) / count;
    for (int j = 0; j <= count; ++j) {
        const double y = step * j;
        g.moveTo(2 * pad40, y);
        g.lineTo(w, y);
        m_gridLines << y;
    }
    ChartViewUtils::setTouchable(m_axis, false);
    auto label = [&](int j) {
        const double value = m_min + (m_max - m_min) / count * (count - j);
        SpriteTextFeild* f =
            ChartViewUtils::createField(this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, normalColor,
                                        2 * pad40, pad40, isEditable, QString());
        labelLook.apply(f);
        f->setText(ChartViewUtils::numberText(value, m_decimals));
        f->setPos(0, step * j - pad40 / 2.0);
        return f;
    };
    SpriteTextFeild* start = label(0);
    SpriteTextFeild* end = label(count);
    // Both limits are fitted together so they end up with one size. start holds the upper limit
    // and end the lower one, and they are passed on in that order.
    ChartLabelLook::fitTexts({start, end});
    setLimitFields(start, end);
}

void LineChart::fitNames() {
    // Fitted in their columns first, so every name gets one size.
    QList<SpriteTextFeild*> names;
    for (const auto& name : m_names)
        if (name)
            names << name.data();
    ChartLabelLook::fitTexts(names);
    for (SpriteTextFeild* name : names) {
        if (!isEditable)
            name->updateTextWidth();
        // Fitting may have made a label higher, so y is set last to keep its lower edge on the
        // chart's bottom.
        name->setY(height() - name->height());
    }
}

void LineChart::drawNode(UIView* node, bool selected) {
    if (!node)
        return;
    Graphics& g = node->graphics();
    g.clear();
    g.lineStyle();
    // This nearly invisible disc gives the node its full touch radius even when only the small dot
    // is seen. Its size also counts in boundingRect(), which select() and dragTo() use to place
    // the value label.
    g.beginFill(normalColor, 0.0001); // the touch disc
    g.drawCircle(0, 0, m_outer);
    g.endFill();
    if (selected) {
        g.lineStyle(m_stroke, normalColor, 0.2);
        g.beginFill(0xFFFFFF, 1);
        g.drawCircle(0, 0, m_outer);
        g.endFill();
        g.lineStyle();
        g.beginFill(normalColor, 1);
        g.drawCircle(0, 0, m_dot);
        g.endFill();
    } else {
        if (isEditable)
            g.lineStyle(m_stroke, 0xFFFFFF, 1);
        g.beginFill(normalColor, 1);
        g.drawCircle(0, 0, m_dot);
        g.endFill();
        g.lineStyle();
        g.beginFill(0xFFFFFF, 1);
        // The max keeps a thick stroke from producing a negative radius.
        g.drawCircle(0, 0, std::max(0.0, pad10 - 2 * m_stroke));
        g.endFill();
    }
}

// The line is drawn anew from the nodes' current positions, so it has to be called after a node
// moves. Without nodes it just clears the old line.
void LineChart::drawLine(double thickness) {
    if (!m_line)
        return;
    Graphics& g = m_line->graphics();
    g.clear();
    g.lineStyle(thickness, highLightColor, 1);
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (!m_nodes[i])
            continue;
        if (i == 0)
            g.moveTo(m_nodes[i]->x(), m_nodes[i]->y());
        else
            g.lineTo(m_nodes[i]->x(), m_nodes[i]->y());
    }
}

// The order matters here. The previously selected node's label is moved back first, while that
// node still has its selected outline to measure, and only then is the node redrawn as unselected.
// Selecting the same node again runs through the same steps.
void LineChart::select(int i) {
    if (i < 0 || i >= m_nodes.size() || !m_nodes[i])
        return;
    if (m_selected >= 0 && m_selected < m_nodes.size() && m_nodes[m_selected]) {
        UIView* old = m_nodes[m_selected];
        if (SpriteTextFeild* label = m_values.value(m_selected))
            label->setY(old->y() - label->height() - old->boundingRect().height() / 3);
    }
    if (m_delete)
        ChartViewUtils::dispose(m_delete);
    const double s40 = AppScaleValue::INT_PAD_40;
    m_delete = ChartViewUtils::createIconButton(this, QStringLiteral("ico_delete_entry"), s40,
                                                QStringLiteral("deleteentry"));
    // The listener reads m_selected when the button is clicked instead of capturing i, so it
    // deletes whatever is selected at that time.
    EventDispatcher::instance().addEventListener(m_delete, PlatformEvents::CLICK, this,
                                                 QStringLiteral("delete"),
                                                 [this](Event&) { delItem(m_selected); });
    if (m_selected >= 0 && m_selected < m_nodes.size())
        drawNode(m_nodes[m_selected], false);
    m_selected = i;
    UIView* node = m_nodes[i];
    drawNode(node, true);
    // Measured after drawNode(), because the selected look has a stroke around the outer disc that
    // changes the bounds.
    const double nodeH = node->boundingRect().height();
    if (SpriteTextFeild* label = m_values.value(i))
        label->setY(node->y() - label->height() - nodeH);
    m_delete->setPos(node->x() - node->boundingRect().width() / 2, height());
}

void LineChart::startDrag(int i) {
    select(i);
    // Ends any earlier drag before the new one is set up. It also resets m_dragged, so the index
    // can only be stored after it.
    stopDrag();
    m_dragged = i;
    m_dragSurface = scene();
    if (!m_dragSurface)
        return;
    auto& d = EventDispatcher::instance();
    // Listening on the scene instead of the node keeps the drag going when the pointer leaves the
    // node, and catches the release wherever it happens in the scene.
    d.addEventListener(m_dragSurface, PlatformEvents::MOUSE_MOVE, this, &LineChart::onDragMove);
    d.addEventListener(m_dragSurface, PlatformEvents::MOUSE_UP, this, &LineChart::onDragEnd);
}

void LineChart::stopDrag() {
    if (m_dragSurface) {
        auto& d = EventDispatcher::instance();
        d.removeEventListener(m_dragSurface, PlatformEvents::MOUSE_MOVE, this,
                              &LineChart::onDragMove);
        d.removeEventListener(m_dragSurface, PlatformEvents::MOUSE_UP, this, &LineChart::onDragEnd);
    }
    m_dragSurface = nullptr;
    m_dragged = -1;
}

void LineChart::dragTo(double y, bool moveLabel) {
    // With no drag running the index is -1 and value() gives null, so nothing happens.
    UIView* node = m_nodes.value(m_dragged);
    if (!node)
        return;
    // Limits the node to the plot, and with it the value to the axis limits: with limits 0 to 50,
    // a pointer at y -15 leaves the node at 0 and the value at 50. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    node->setY(std::clamp(y, 0.0, double(std::max(0, m_plotHeight))));
    const QString text = ChartViewUtils::numberText(valueAt(node->y()), m_decimals);
    // The stored value is the rounded text, while the node stays exactly where the pointer put it.
    m_items[m_dragged].setAttribute(kValue, text);
    if (SpriteTextFeild* label = m_values.value(m_dragged)) {
        if (moveLabel)
            label->setY(node->y() - label->height() - node->boundingRect().height());
        label->setText(text);
        label->updateTextWidth();
    }
    drawLine(3);
    // Comes after the new value is in the element, so that the extremes can take it into account.
    refreshExtremes();
}

void LineChart::onDragMove(Event& e) {
    if (m_dragged < 0)
        return;
    const QPointF stage(e.data.value(QStringLiteral("stageX")).toDouble(),
                        e.data.value(QStringLiteral("stageY")).toDouble());
    // The event carries scene coordinates; mapping them into the chart allows for its position and
    // scale on the stage.
    dragTo(mapFromScene(stage).y(), true);
}

void LineChart::onDragEnd(Event&) {
    // The last position is applied before stopDrag(), which resets the index dragTo() needs. The
    // label keeps its place, and only its text is brought up to date.
    if (UIView* node = m_nodes.value(m_dragged))
        dragTo(node->y(), false);
    stopDrag();
}

void LineChart::addItem(int index) {
    if (xmlChart.isNull())
        return;
    const int n = int(ChartsElement::items(xmlChart).size());
    if (n >= INT_MAX_ITEMS)
        return;
    // Refreshed first so that the midpoint reflects values changed by dragging. With extremes of
    // 10 and 30, the new item starts at 20.
    refreshExtremes();
    const double mid = minValue + (maxValue - minValue) / 2;
    ChartsElement::insertItemAfter(xmlChart, index, ChartViewUtils::numberText(mid, m_decimals),
                                   true);
    notifyUpdate();
}

// The last remaining item cannot be deleted, and if removeItem() reports no removal, no update is
// sent.
void LineChart::delItem(int index) {
    if (xmlChart.isNull() || ChartsElement::items(xmlChart).size() <= 1)
        return;
    if (!ChartsElement::removeItem(xmlChart, index))
        return;
    if (m_add)
        m_add->setVisible(true);
    notifyUpdate();
}

// m_tinted remembers which node was coloured, so turning the highlight off touches that node alone
// and does nothing if none was. Without a highlighted item, turning it on only records the flag.
void LineChart::setHighLight(bool on) {
    isHighLight = on;
    if (on) {
        UIView* node = m_nodes.value(m_highlighted);
        if (!node)
            return;
        if (auto* effect = FilterEffect::ensureOn(node))
            effect->setColorTransform(ColorTransform::tint(Graphics::color(highLightColor), 1));
        m_tinted = m_highlighted;
        return;
    }
    UIView* node = m_nodes.value(m_tinted);
    if (!node)
        return;
    if (auto* effect = FilterEffect::ensureOn(node))
        effect->setColorTransform(ColorTransform::tint(Graphics::color(normalColor), 1));
    m_tinted = -1;
}

} // namespace zorv
