/*
 * Draws one bar with its name and value, and in edit mode lets the user drag its end to change the
 * value. The current length is the shared state: drawing derives it from the item's value,
 * dragging derives it from the pointer, and the bar, its value label and its handle are all placed
 * from the rectangle it gives. A drag writes the value straight into the item's XML and then
 * notifies listeners. Size, limits, alignment and label look must be set before the item is handed
 * over, since that call draws.
 */
#include "graphics/charts/BarChartItem.h"

#include "graphics/ChartConstants.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/ContentText.h"
#include "model/AppScaleValue.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"

#include <QGraphicsScene>
#include <cmath>

namespace zorv {

namespace {
constexpr quint32 kHandleStrip = 0xE5E5E5;

// Pn: the plain number in view mode, the whole part of the scaled one in edit mode.
double plain(bool editable, int n) {
    if (!editable)
        return n;
    if (n == 60)
        return std::trunc(2 * AppScaleValue::INT_PAD_30);
    // Any number other than 10, 20, 30 or 60 ends up as the scaled 40, so callers must keep to
    // these sizes.
    const double scaled = n == 10   ? AppScaleValue::INT_PAD_10
                          : n == 20 ? AppScaleValue::INT_PAD_20
                          : n == 30 ? AppScaleValue::INT_PAD_30
                                    : AppScaleValue::INT_PAD_40;
    return std::trunc(scaled);
}
} // namespace

BarChartItem::BarChartItem(bool editable, QGraphicsItem* parent)
    : UIView(parent), m_editable(editable) {
    // The gap is the free strip on either side of the bar within its slot, and also half the depth
    // of the drag strip. A scaled pad of 45 gives 22.
    m_gap = editable ? std::trunc(AppScaleValue::INT_PAD_30 / 2) : 15;
}

BarChartItem::~BarChartItem() {
    // The drag listeners sit on the scene, which can outlive this bar, so they are taken off here.
    stopDrag();
    EventDispatcher::instance().removeAllListenersOf(this);
}

bool BarChartItem::isUpright() const {
    return align != ChartConstants::CHART_HORIZONTAL_ALIGN;
}

void BarChartItem::fontStyle(quint32 normal, quint32 highlight, const QString& family) {
    m_normal = normal;
    m_highlight = highlight;
    m_family = family;
    // Before the first draw there is no name field and the colours are just stored; draw() calls
    // this again once the field exists.
    if (m_name) {
        m_name->setStyle(QStringLiteral("textAlign"),
                         isUpright() ? QStringLiteral("center") : QStringLiteral("left"));
        m_name->setStyle(QStringLiteral("color"), uint(normal));
    }
}

double BarChartItem::barSpan() const {
    const double s30 = AppScaleValue::INT_PAD_30, s40 = AppScaleValue::INT_PAD_40;
    // The length of a bar at the maximum. With pads of 30 and 40 in view mode, a height of 400
    // leaves 400 - 90 - 40 = 270, and a sideways width of 600 leaves 600 - 60 - 80 - 40 = 420. A
    // very small chart gives a negative span, which the callers raise to 0.
    if (isUpright())
        return height() - 3 * s30 - plain(m_editable, 40);
    return width() - 2 * s30 - 2 * s40 - plain(m_editable, 40);
}

double BarChartItem::lengthFor(double value) const {
    const double range = maxvalue - minValue;
    // No span: the bar stays at the base.
    const double share = range != 0 && std::isfinite(range) ? (value - minValue) / range : 0;
    // Limits 20 and 120 with a span of 270 turn the value 70 into 0.5 * 270 = 135. Values outside
    // the limits stop at the base or at full length. The inner max matters because std::clamp
    // needs an upper bound that is not below the lower one.
    return std::clamp(barSpan() * share, 0.0, std::max(0.0, barSpan()));
}

QRectF BarChartItem::barRect() const {
    const double s30 = AppScaleValue::INT_PAD_30, s40 = AppScaleValue::INT_PAD_40;
    if (isUpright()) {
        // At height 400 in view mode the base is 400 - 60 - 10 = 330, so a length of 135 puts the
        // top at 195. onDragMove computes the same base and the same x0 below; a change here has
        // to be made there too.
        const double base = height() - 2 * s30 - plain(m_editable, 10);
        return QRectF(m_gap, base - m_length, barSize - 2 * m_gap, m_length);
    }
    const double x0 = 2 * s40 + plain(m_editable, 10);
    return QRectF(x0, m_gap, m_length, barSize - 2 * m_gap);
}

void BarChartItem::data(const QDomElement& item) {
    // Copies of a QDomElement share one node, so later writes through m_item reach the chart's own
    // XML.
    m_item = item;
    draw();
}

void BarChartItem::draw() {
    clear();
    const double s30 = AppScaleValue::INT_PAD_30, s40 = AppScaleValue::INT_PAD_40;
    // The size across the bar shrinks to the slot, and w and h are read after that. The size along
    // the bar stays that of the chart, because barSpan() measures it.
    if (isUpright())
        setWidth(barSize);
    else
        setHeight(barSize);
    const double w = width(), h = height();
    const double v = ChartsElement::itemValue(m_item);
    m_length = lengthFor(v);

    // The bar is created before the labels, since siblings of equal z stack in the order they were
    // added and a long value may lie over the bar's end.
    m_bar = new UIView(this); // owned by the item
    paintBar(m_highlight);

    const QString style = StyleUtils::STYLE_CUSTOM_PLAIN_CHART;
    if (isUpright()) {
        m_name =
            ChartViewUtils::createField(this, style, m_normal, barSize, 2 * s30, m_editable,
                                        QStringLiteral("label"), ChartsElement::INT_MAX_ITEM_NAME);
        // The whole slot is the name's room; its text stands centred in it.
        m_name->setText(m_item.attribute(QStringLiteral("name")));
        m_name->setPos(0, h - 2 * s30);
    } else {
        m_name = ChartViewUtils::createField(this, style, m_normal, 2 * s40, plain(m_editable, 40),
                                             m_editable, QStringLiteral("label"),
                                             ChartsElement::INT_MAX_ITEM_NAME);
        m_name->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
        m_name->setText(m_item.attribute(QStringLiteral("name")));
        m_name->setPos(0, (barSize - m_name->height()) / 2);
    }
    // This has to follow the creation of the name field, and the label look comes after it so that
    // its settings are not overwritten.
    fontStyle(m_normal, m_highlight, m_family);
    labelLook.apply(m_name);

    // Edit mode shows the raw attribute, the same plain text a drag writes; prefix, suffix and
    // number format appear in view mode alone.
    const QString shown = m_editable ? m_item.attribute(QStringLiteral("value"))
                                     : ZorvUtils::createNumberFormat(v, prefix, suffix, format);
    if (isUpright())
        m_value = ChartViewUtils::createField(this, style, 0x333333, barSize, s30, false);
    else
        m_value =
            ChartViewUtils::createField(this, style, 0x333333, 2 * s30, 2 * barSize / 3, false);
    // The value label keeps the colour of its style, unless the chart is presented.
    m_value->setStyleName(style);
    ChartViewUtils::setTouchable(m_value, false);
    m_value->setText(shown);
    // With width 600 and a bar ending at 300, a presented sideways value gets 600 - 300 - 30 = 270
    // of room, and never less than two pads of 30.
    if (labelLook.isOn()) {
        labelLook.apply(m_value);
        if (!isUpright()) {
            // Its room runs from the bar's end to the chart's edge (see settleLabels).
            m_value->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
            m_value->setWidth(std::max(2 * s30, w - barRect().right() - plain(m_editable, 30)));
        }
    }
    placeValueLabel();

    if (m_editable) {
        // The listener keeps its own handle to the shared node, so the typed name reaches the XML
        // when the field loses focus, not on each key. It holds the field as a bare pointer, which
        // is why clear() removes the listeners before the items.
        QDomElement own = m_item;
        SpriteTextFeild* name = m_name;
        EventDispatcher::instance().addEventListener(
            name, PlatformEvents::FOCUS_OUT, this, QStringLiteral("name"),
            [name, own](Event&) mutable {
                own.setAttribute(QStringLiteral("name"), name->text());
            });
    }
    // The whole slot takes touches.
    Graphics& g = graphics();
    g.clear();
    g.beginFill(m_highlight, 0.001);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // clear() leaves m_selected alone, so a redraw of a selected bar brings its handle back.
    if (m_selected)
        placeHandle();
}

void BarChartItem::paintBar(quint32 color) {
    if (!m_bar)
        return;
    Graphics& g = m_bar->graphics();
    g.clear();
    const QRectF r = barRect();
    // A bar at the minimum has no length and paints nothing. The colour is not stored: the next
    // draw or drag paints in the highlight colour again, whatever highLight() chose.
    if (r.width() > 0 && r.height() > 0) {
        g.beginFill(color, 1);
        g.drawRect(r.x(), r.y(), r.width(), r.height());
        g.endFill();
    }
    ChartViewUtils::setTouchable(m_bar, false);
}

void BarChartItem::settleLabels() {
    // The width must be final before the label is placed, because the sideways position is limited
    // by it.
    if (m_value && labelLook.isOn() && !isUpright())
        m_value->updateTextWidth();
    placeValueLabel();
}

void BarChartItem::placeValueLabel() {
    if (!m_value)
        return;
    const QRectF r = barRect();
    // While editing the value stands on its bar, just clear of the drag handle.
    const double gapAbove = plain(m_editable, m_editable ? 10 : 40);
    // Sideways, with width 600 and a pad of 30, a label 60 wide after a bar ending at 300 stands
    // at 330. One 120 wide after a bar ending at 510 would need 540, so it is held at 600 - 120 =
    // 480, over the bar's end.
    if (isUpright())
        m_value->setPos((barSize - m_value->width()) / 2, r.top() - m_value->height() - gapAbove);
    else // a value too long for the room after its bar moves in over the bar's end
        m_value->setPos(
            std::max(0.0, std::min(r.right() + plain(m_editable, 30), width() - m_value->width())),
            (barSize - m_value->height()) / 2);
}

void BarChartItem::highLight(bool on) {
    paintBar(on ? m_normal : m_highlight);
}

void BarChartItem::setSelected(bool on) {
    m_selected = on;
    // The old handle goes even when the bar stays selected, and any drag ends with it, as
    // onDragMove needs a handle to move.
    if (m_handle) {
        stopDrag();
        ChartViewUtils::dispose(m_handle);
        m_handle = nullptr;
    }
    if (on)
        placeHandle();
}

void BarChartItem::placeHandle() {
    if (m_handle) {
        ChartViewUtils::dispose(m_handle);
        m_handle = nullptr;
    }
    const double p10 = plain(m_editable, 10);
    auto* handle = new UIView(this); // owned by the item
    Graphics& g = handle->graphics();
    if (isUpright()) {
        // The handle draws around its own origin: the strip reaches m_gap to either side of 0, so
        // placing the handle at the bar's end centres it there. The sideways branch does the same
        // along x.
        g.beginFill(kHandleStrip, 0.0001);
        g.drawRect(p10, -m_gap, barSize - 2 * p10, 2 * m_gap);
        g.endFill();
        g.lineStyle(2, 0xFFFFFF, 1);
        g.beginFill(0xFFFFFF, 0.7);
        g.drawCircle(barSize / 2, 0, p10);
        g.endFill();
    } else {
        // As the upright strip: it takes the finger, the bar's end stays in view.
        g.beginFill(kHandleStrip, 0.0001);
        g.drawRect(-m_gap, p10, 2 * m_gap, barSize - 2 * p10);
        g.endFill();
        g.lineStyle(2, 0xFFFFFF, 1);
        g.beginFill(0xFFFFFF, 0.7);
        g.drawCircle(0, barSize / 2, p10);
        g.endFill();
    }
    m_handle = handle;
    const QRectF r = barRect();
    if (isUpright())
        handle->setPos(0, r.top());
    else
        handle->setPos(r.right(), 0);
    // Above the bar and both labels, so the handle gets the press where they overlap.
    handle->setZValue(5);
    EventDispatcher::instance().addEventListener(handle, PlatformEvents::MOUSE_DOWN, this,
                                                 &BarChartItem::startDrag);
}

void BarChartItem::startDrag(Event&) {
    // Ending an earlier drag first keeps the listeners from being registered twice. They go on the
    // scene, not the handle, so the drag goes on when the pointer leaves the handle; without a
    // scene there is no drag.
    stopDrag();
    m_dragSurface = scene();
    if (!m_dragSurface)
        return;
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_dragSurface, PlatformEvents::MOUSE_MOVE, this, &BarChartItem::onDragMove);
    d.addEventListener(m_dragSurface, PlatformEvents::MOUSE_UP, this, &BarChartItem::onDragEnd);
}

void BarChartItem::stopDrag() {
    // If the scene has been destroyed, the QPointer is null and there is nothing left to remove.
    if (m_dragSurface) {
        auto& d = EventDispatcher::instance();
        d.removeEventListener(m_dragSurface, PlatformEvents::MOUSE_MOVE, this,
                              &BarChartItem::onDragMove);
        d.removeEventListener(m_dragSurface, PlatformEvents::MOUSE_UP, this,
                              &BarChartItem::onDragEnd);
    }
    m_dragSurface = nullptr;
}

void BarChartItem::onDragMove(Event& e) {
    if (!m_handle)
        return;
    const QPointF stage(e.data.value(QStringLiteral("stageX")).toDouble(),
                        e.data.value(QStringLiteral("stageY")).toDouble());
    // The event carries scene coordinates, while the base and span are measured in the bar's own.
    // The clamps below hold the end between base and full length, however far the pointer strays.
    const QPointF p = mapFromScene(stage);
    const double span = std::max(0.0, barSpan());
    const double s30 = AppScaleValue::INT_PAD_30, s40 = AppScaleValue::INT_PAD_40;
    if (isUpright()) {
        const double base = height() - 2 * s30 - plain(m_editable, 10);
        const double y = std::clamp(p.y(), base - span, base);
        m_length = base - y;
    } else {
        const double x0 = 2 * s40 + plain(m_editable, 10);
        const double x = std::clamp(p.x(), x0, x0 + span);
        m_length = x - x0;
    }
    paintBar(m_highlight);
    const QRectF r = barRect();
    if (isUpright())
        m_handle->setPos(0, r.top());
    else
        m_handle->setPos(r.right(), 0);
    // The reverse of lengthFor: 135 of a span of 270 between limits 20 and 120 gives 20 + 135 *
    // 100 / 270 = 70. With no span the value is the minimum.
    const double value = minValue + (span > 0 ? m_length * (maxvalue - minValue) / span : 0);
    const QString text = ChartViewUtils::numberText(value, 0);
    m_item.setAttribute(QStringLiteral("value"), text);
    if (m_value) {
        m_value->setText(text);
        ChartLabelLook::growToText(m_value);
    }
    // The label is placed after its text and width have changed, since both branches use its
    // width. Listeners are told on every move, when the XML already holds the new value.
    placeValueLabel();
    notifyDrag();
}

void BarChartItem::onDragEnd(Event&) {
    // The drag ends before the last notification, so a listener that redraws the bar finds no drag
    // running.
    stopDrag();
    notifyDrag();
}

void BarChartItem::notifyDrag() {
    UIEvent update(ChartEventConstants::EVENT_CHART_DRAG_VALUE_UPDATE, false, false);
    EventDispatcher::instance().dispatchEvent(this, update);
}

void BarChartItem::clear() {
    // Drag and listeners end before the child items go, because the callbacks use those items. The
    // item, the length and the selection are kept.
    stopDrag();
    EventDispatcher::instance().removeAllListenersOf(this);
    m_handle = nullptr;
    QZDisplayUtils::removeAllItems(this);
    graphics().clear();
}

} // namespace zorv
