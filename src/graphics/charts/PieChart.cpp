/*
 * Draws a pie as slices around a white centre disc with a legend of dots, names and values, and
 * lets the user edit it by dragging, typing, adding and deleting. setData() runs build(), which
 * clears the chart and makes it anew from xmlChart; slices, legend rows and m_items then share one
 * index, though there are no slices when the values give no usable total. select() puts two
 * handles on a slice, and the drag methods shift the boundary to its neighbour. Edits are written
 * into the item elements, and adding or deleting rebuilds the chart, which drops the selection.
 */
#include "graphics/charts/PieChart.h"

#include "graphics/ChartConstants.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/ChartLabelLook.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/charts/PieChartItem.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/ContentText.h"
#include "model/AppScaleValue.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"

#include <algorithm>
#include <cmath>

namespace zorv {

namespace {

constexpr double kLegendNameWidth = 140;
constexpr double kMarkWidth = 280;
constexpr quint32 kHandleColor = 0x424242;

// Clockwise span from angle a to angle b.
double span(double a, double b) {
    // The comparison is in whole degrees. From 350 to 20 the span is 20 + 360 - 350 = 30; from
    // 10.8 to 10.2 it is -0.6 rather than nearly a full turn, which onDragMove() rejects as less
    // than 1.
    return std::trunc(a) <= std::trunc(b) ? b - a : b + 360 - a;
}

double normalised(double angle) {
    // fmod keeps the sign of its argument, so -90 stays -90 and needs 360 added to become 270,
    // while 360 becomes 0.
    double a = std::fmod(angle, 360.0);
    return a < 0 ? a + 360 : a;
}

QString valueKey() {
    return QStringLiteral("value");
}

} // namespace

PieChart::PieChart(bool editable, QGraphicsItem* parent) : ZorvChartBase(editable, parent) {}

PieChart::~PieChart() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

void PieChart::setData() {
    build();
}

QList<PieChartItem*> PieChart::slices() const {
    QList<PieChartItem*> out;
    for (const auto& s : m_slices)
        out << s.data();
    return out;
}

SpriteTextFeild* PieChart::nameField(int i) const {
    return i >= 0 && i < m_rows.size() ? m_rows[i].name.data() : nullptr;
}
SpriteTextFeild* PieChart::valueField(int i) const {
    return i >= 0 && i < m_rows.size() ? m_rows[i].value.data() : nullptr;
}
SpriteButton* PieChart::deleteButton(int i) const {
    return i >= 0 && i < m_rows.size() ? m_rows[i].remove.data() : nullptr;
}
SpriteButton* PieChart::addButton() const {
    return m_add;
}
UIView* PieChart::handleKnob(int which) const {
    return which == 0 || which == 1 ? m_knobs[which].data() : nullptr;
}
UIView* PieChart::handle(int which) const {
    return which == 0 || which == 1 ? m_handles[which].data() : nullptr;
}

// The drag is stopped first, while its surface and knobs still exist to have their listeners
// removed. The three indices are reset because they point into the emptied lists.
void PieChart::clear() {
    stopDrag();
    removeSelectionParts();
    clearMarks();
    if (m_disc)
        ChartViewUtils::dispose(m_disc);
    EventDispatcher::instance().removeAllListenersOf(this);
    QZDisplayUtils::removeAllItems(this);
    m_slices.clear();
    m_rows.clear();
    m_selected = -1;
    m_highlighted = -1;
    m_coloured = -1;
}

void PieChart::build() {
    clear();
    if (xmlChart.isNull())
        return;
    const double h = height();
    // The pie is inset by pad40 above and below, and its diameter is cut to a whole number, not
    // below 0. With pad40 as 40 and a height of 480 the diameter is 400 and the centre lies at
    // (240, 240).
    m_diameter = std::max(0, int(h - 2 * pad40));
    m_radius = m_diameter / 2.0;
    m_centre = QPointF(pad40 + m_radius, pad40 + m_radius);
    if (isEditable)
        ChartViewUtils::ensurePointerEvents(this);
    m_items = ChartsElement::items(xmlChart);
    const int n = int(m_items.size());

    UIView* back = ChartViewUtils::createHitArea(this, width(), h, normalColor, 0.0001);
    back->setZValue(-100);

    // Negative values count as 0 in the drawing; a value that reads as no
    // number leaves the total undefined and the pie without slices.
    QList<double> drawn;
    bool numbers = true;
    double sum = 0;
    for (const QDomElement& item : m_items) {
        const auto v = ContentText::numberEmptyZero(item.attribute(valueKey()));
        if (!v || !std::isfinite(*v))
            numbers = false;
        const double d = v && std::isfinite(*v) ? std::max(0.0, *v) : 0;
        drawn << d;
        sum += d;
    }
    // The sum can overflow to infinity although its values are finite, hence the last test.
    const bool drawSlices = numbers && sum > 0 && std::isfinite(sum);
    m_total = drawSlices ? sum : 0;
    // Degrees per unit of value: taking the full turn as 360, values 30, -5 and 10 give a sum of
    // 40 and 9 degrees per unit, so the slices cover 270, 0 and 90 degrees.
    const double f = drawSlices ? double(ChartConstants::PIE_CHART_DEFAULT_DEGREE) / sum : 0;

    const QList<quint32> palette = ZorvUtils::getChartColorValue();
    double a = 0;
    for (int i = 0; i < n; ++i) {
        if (drawSlices) {
            const double b = a + drawn[i] * f;
            auto* slice = new PieChartItem(this); // owned by the pie
            slice->setPos(m_centre);
            // Each slice goes beneath the ones made before it.
            slice->setZValue(-1 - i * 0.001);
            slice->drawChart(a, b, m_radius, palette[i % palette.size()]);
            m_slices << slice;
            if (isEditable) {
                EventDispatcher::instance().addEventListener(slice, PlatformEvents::MOUSE_DOWN,
                                                             this, QStringLiteral("slice"),
                                                             [this, i](Event&) { select(i); });
            }
            // This end is the next slice's start, so neighbours meet without a gap.
            a = b;
        }
        // Rows are made even when there are no slices, so in edit mode the user can still correct
        // the values.
        buildRow(i, m_items[i], n);
        // If several items are marked, the last one wins.
        if (m_items[i].attribute(QStringLiteral("highlight")) == QLatin1String("true"))
            m_highlighted = i;
    }
    if (!drawSlices)
        m_highlighted = -1;

    auto* disc = new UIView(this); // owned by the pie
    Graphics& g = disc->graphics();
    g.beginFill(0xFFFFFF, 1);
    g.drawCircle(0, 0, std::trunc(0.4 * m_radius));
    g.endFill();
    disc->setPos(m_centre);
    // Above the handles at 1, whose inner ends meet the disc's rim, and below the add button at 3.
    disc->setZValue(2);
    m_disc = disc;
    if (!isEditable)
        keepLegendInside();
}

// How far the value text reaching furthest right passes the permitted edge; 0 or less means that
// it fits. The drawn lines are measured, not the field's box. With a width of 600, pad20 as 20 and
// text ending at 650 the result is 30.
double PieChart::legendOverrun() const {
    double right = 0;
    for (const Row& row : m_rows)
        if (row.value && row.value->txtLabel()) {
            const UITextField* text = row.value->txtLabel();
            const QRectF lines = text->mapRectToParent(text->linesRect());
            right = std::max(right, row.value->x() + lines.right());
        }
    // The host leaves a margin of P20 beside the view; the text may use it.
    return right - (width() + pad20);
}

// Presented, the legend's values are drawn in the chart's label size and may
// reach past the chart's box, where the zoom onto the chart cuts them off:
// the legend then moves left into the gap beside the pie, and where that is
// not enough its text gets smaller; at the smallest legible size the values
// move up to the longest name.
void PieChart::keepLegendInside() {
    if (m_rows.isEmpty() || !m_rows.first().dot)
        return;
    QList<SpriteTextFeild*> names, texts;
    for (const Row& row : m_rows) {
        names << row.name.data();
        texts << row.name.data() << row.value.data();
    }
    ChartLabelLook::fitTexts(names);
    const double over = legendOverrun();
    if (over <= 0)
        return;
    // Free space between the pie's right edge and the dot's left edge (pad10 is the dot's radius),
    // keeping pad20 clear. With an overrun of 50 and a gap of 30 the legend moves 30, and 20 is
    // left for the shrinking below; a negative gap moves nothing.
    const double gap = m_rows.first().dot->x() - pad10 - (m_centre.x() + m_radius) - pad20;
    const double shift = std::min(over, std::max(0.0, gap));
    for (const Row& row : m_rows)
        for (QGraphicsItem* part : {static_cast<QGraphicsItem*>(row.dot.data()),
                                    static_cast<QGraphicsItem*>(row.name.data()),
                                    static_cast<QGraphicsItem*>(row.value.data())})
            if (part)
                part->moveBy(-shift, 0);
    if (legendOverrun() <= 0)
        return;
    ChartLabelLook::shrinkUntil(texts, [this] { return legendOverrun() <= 0; });
    double longestName = 0;
    for (const Row& row : m_rows) {
        if (row.name && row.name->txtLabel())
            longestName = std::max(longestName, row.name->txtLabel()->measuredTextWidth());
        if (row.value) {
            row.value->updateTextWidth();
            row.value->setY(row.y + (pad40 - row.value->height()) / 2);
        }
    }
    // The values may move left over the unused part of the name column, but stay pad20 clear of
    // the longest name. With a longest name of 90 and pad20 as 20, 140 - 90 - 20 = 30 is
    // available, so an overrun of 45 is reduced to 15.
    const double closer = std::min(legendOverrun(), kLegendNameWidth - longestName - pad20);
    if (closer > 0)
        for (const Row& row : m_rows)
            if (row.value)
                row.value->moveBy(-closer, 0);
}

void PieChart::buildRow(int i, const QDomElement& item, int n) {
    const double h = height();
    Row row;
    // The rows are centred on the height as a block: with pad40 as 40, a height of 480 and 4 rows,
    // the first starts at 160 and the next at 200.
    row.y = i * pad40 + (h - n * pad40) / 2;
    const QList<quint32> palette = ZorvUtils::getChartColorValue();

    auto* dot = new UIView(this); // owned by the pie
    Graphics& g = dot->graphics();
    // The same palette index as in build(), so the dot matches its slice; the colours repeat when
    // the items outnumber them.
    g.beginFill(palette[i % palette.size()], 1);
    g.drawCircle(0, 0, pad10);
    g.endFill();
    dot->setPos(h + 4 * pad30, row.y + pad20);
    ChartViewUtils::setTouchable(dot, false);
    row.dot = dot;

    // markRow() works out the same x, so the two must change together.
    const double nameX = m_diameter + 6 * pad40;
    row.name = ChartViewUtils::createField(
        this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, normalColor, kLegendNameWidth, pad40,
        isEditable, QStringLiteral("label"), ChartsElement::INT_MAX_ITEM_NAME);
    row.name->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
    labelLook.apply(row.name);
    row.name->setText(item.attribute(QStringLiteral("name")));
    row.name->setPos(nameX, row.y);

    const QString stored = item.attribute(valueKey());
    // Edit mode shows the raw stored text, because the focus-out listener writes the field's text
    // back and a prefix or suffix would end up in the value.
    const QString shown =
        isEditable ? stored
                   : ZorvUtils::createNumberFormat(double(ContentText::wholeNumber(stored)),
                                                   xmlChart.attribute(QStringLiteral("prefix")),
                                                   xmlChart.attribute(QStringLiteral("suffix")),
                                                   ChartsElement::format(xmlChart));
    row.value = ChartViewUtils::createField(
        this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, normalColor, kLegendNameWidth, pad40,
        isEditable, QStringLiteral("Enter Text"), ChartsElement::INT_MAX_ITEM_VALUE);
    if (isEditable)
        row.value->setRestrict(QStringLiteral("0-9,."));
    labelLook.apply(row.value);
    row.value->setText(shown);
    row.value->updateTextWidth();
    row.value->setPos(nameX + kLegendNameWidth + pad10, row.y + (pad40 - row.value->height()) / 2);

    if (isEditable) {
        auto& d = EventDispatcher::instance();
        // A copied handle to the same node, so the listeners below write into the chart's own
        // data.
        QDomElement own = item;
        SpriteTextFeild* name = row.name;
        d.addEventListener(name, PlatformEvents::FOCUS_OUT, this, QStringLiteral("name"),
                           [name, own](Event&) mutable {
                               own.setAttribute(QStringLiteral("name"), name->text());
                           });
        SpriteTextFeild* value = row.value;
        d.addEventListener(value, PlatformEvents::FOCUS_OUT, this, QStringLiteral("value"),
                           [this, value, own](Event&) mutable {
                               // A typed 1,250 is stored as 1250. An unchanged value sends no
                               // event, so merely leaving the field has no effect. The slices are
                               // not redrawn here and keep their angles until the next build().
                               QString typed = ChartViewUtils::withoutWhitespace(value->text());
                               typed.remove(QLatin1Char(','));
                               if (typed == own.attribute(valueKey()))
                                   return;
                               own.setAttribute(valueKey(), typed);
                               UIEvent update(ChartEventConstants::EVENT_CHART_VALUE_UPDATE, true,
                                              true);
                               EventDispatcher::instance().dispatchEvent(this, update);
                           });
        row.remove = ChartViewUtils::createIconButton(this, QStringLiteral("ico_delete_entry_gray"),
                                                      AppScaleValue::INT_PAD_40,
                                                      QStringLiteral("deleteentry"));
        row.remove->setPos(h + pad10, row.y);
        d.addEventListener(row.remove, PlatformEvents::CLICK, this, QStringLiteral("delete"),
                           [this, i](Event&) { delItem(i); });
    }
    m_rows << row;
}

void PieChart::addItem(int index) {
    if (xmlChart.isNull() || ChartsElement::items(xmlChart).size() >= INT_MAX_ITEMS)
        return;
    ChartsElement::insertItemAfter(xmlChart, index, QStringLiteral("6"), true);
    build();
}

void PieChart::delItem(int index) {
    if (xmlChart.isNull() || ChartsElement::items(xmlChart).size() <= INT_MIN_ITEMS)
        return;
    // The chart is rebuilt only when an item was really removed.
    if (ChartsElement::removeItem(xmlChart, index))
        build();
}

void PieChart::removeSelectionParts() {
    for (int k = 0; k < 2; ++k) {
        if (m_handles[k])
            ChartViewUtils::dispose(m_handles[k]);
        m_handles[k] = nullptr;
        // The knobs are children of the handles and go with them, so their pointers are merely
        // reset.
        m_knobs[k] = nullptr;
    }
    if (m_add)
        ChartViewUtils::dispose(m_add);
    m_add = nullptr;
}

void PieChart::select(int i) {
    if (i < 0 || i >= m_slices.size() || !m_slices[i])
        return;
    // The former selection gets its own colour back. color() has to keep giving that colour after
    // drawInColor(), or selecting a slice twice would lighten it twice.
    if (m_selected >= 0 && m_selected < m_slices.size() && m_slices[m_selected])
        m_slices[m_selected]->drawInColor(m_slices[m_selected]->color());
    m_selected = i;
    PieChartItem* slice = m_slices[i];
    slice->drawInColor(ChartViewUtils::towardsWhite(slice->color(), 0.25));

    removeSelectionParts();
    const int n = int(m_slices.size());
    // The first slice's predecessor is the last one: for i = 0 and n = 4 the index is 3. Its end
    // is the selected slice's start, so handle 0 stands at the start and handle 1 at the end.
    PieChartItem* previous = m_slices[(i - 1 + n) % n];
    m_handles[0] = makeHandle(previous ? previous->chartEndValue() : 0, 0);
    m_handles[1] = makeHandle(slice->chartEndValue(), 1);

    if (m_items.size() < INT_MAX_ITEMS) {
        m_add =
            ChartViewUtils::createIconButton(this, QStringLiteral("ico_chart_add_node"),
                                             AppScaleValue::INT_PAD_40, QStringLiteral("addentry"));
        m_add->setPos(m_centre.x() - pad20, m_centre.y());
        m_add->setZValue(3);
        EventDispatcher::instance().addEventListener(m_add, PlatformEvents::CLICK, this,
                                                     QStringLiteral("add"),
                                                     [this](Event&) { addItem(m_selected); });
    }
}

// The handle is drawn along the x axis from the disc's rim to beyond the pie and then turned about
// the centre, so a drag needs to change just its rotation. The knob is its child and turns with
// it.
UIView* PieChart::makeHandle(double angle, int which) {
    auto* handle = new UIView(this); // owned by the pie
    Graphics& g = handle->graphics();
    g.lineStyle(3, kHandleColor, 1);
    g.moveTo(std::trunc(0.4 * m_radius), 0);
    g.lineTo(m_radius + pad20, 0);
    handle->setPos(m_centre);
    handle->setRotation(normalised(angle));
    handle->setZValue(1);

    auto* knob = new UIView(handle); // owned by the handle
    knob->setPos(m_radius + pad20 + pad10, 0);
    drawKnob(knob, false);
    m_knobs[which] = knob;
    EventDispatcher::instance().addEventListener(knob, PlatformEvents::MOUSE_DOWN, this,
                                                 QStringLiteral("knob"),
                                                 [this, which](Event&) { startDrag(which); });
    return handle;
}

void PieChart::drawKnob(UIView* knob, bool dragged) {
    if (!knob)
        return;
    const double s1 = AppScaleValue::INT_PAD_1;
    Graphics& g = knob->graphics();
    g.clear();
    if (dragged) {
        g.beginFill(kHandleColor, 0.3);
        g.drawCircle(0, 0, 20 * s1);
        g.endFill();
        g.beginFill(kHandleColor, 1);
        g.drawCircle(0, 0, 10 * s1);
        g.endFill();
    } else {
        g.beginFill(kHandleColor, 0.001); // the touch disc
        g.drawCircle(0, 0, 20 * s1);
        g.endFill();
        g.beginFill(kHandleColor, 1);
        g.drawCircle(0, 0, 10 * s1);
        g.endFill();
        g.beginFill(0xFFFFFF, 1);
        g.drawCircle(0, 0, 5 * s1);
        g.endFill();
    }
}

// Moves are watched on the parent item where there is one, because the pointer can leave the small
// knob during a drag.
QObject* PieChart::dragSurface() const {
    if (QGraphicsItem* p = parentItem())
        if (QGraphicsObject* o = p->toGraphicsObject())
            return o;
    return const_cast<PieChart*>(this);
}

void PieChart::clearMarks() {
    for (auto& m : m_marks)
        if (m)
            ChartViewUtils::dispose(m);
    m_marks.clear();
}

void PieChart::markRow(int i) {
    if (i < 0 || i >= m_rows.size())
        return;
    const double nameX = m_diameter + 6 * pad40;
    UIView* mark = ChartViewUtils::createHitArea(this, kMarkWidth, pad40, kHandleColor, 0.25);
    mark->setPos(nameX - 2 * pad40, m_rows[i].y);
    // Above the slices, which start at -1, and beneath the row's own parts.
    mark->setZValue(-0.5);
    ChartViewUtils::setTouchable(mark, false);
    m_marks << mark;
}

void PieChart::startDrag(int which) {
    const int n = int(m_slices.size());
    // A drag moves a boundary between two different slices.
    if (m_selected < 0 || n < 2)
        return;
    // stopDrag() also resets m_dragHandle and m_adjacent, so it has to run before they are set.
    stopDrag();
    m_dragHandle = which;
    // Handle 0 borders the slice before, handle 1 the slice after, both wrapping round: with 4
    // slices, slice 0 has 3 before it and slice 3 has 0 after it.
    m_adjacent = which == 0 ? (m_selected - 1 + n) % n : (m_selected + 1) % n;
    clearMarks();
    markRow(m_selected);
    markRow(m_adjacent);
    const PieChartItem* sel = m_slices[m_selected];
    const PieChartItem* adj = m_slices[m_adjacent];
    // The sweep of the two slices together, which the boundary must stay within. A neighbour from
    // 30 to 90 and a selection from 90 to 180 allow 150 degrees.
    m_allowedSpan = which == 0 ? span(adj->chartStartValue(), sel->chartEndValue())
                               : span(sel->chartStartValue(), adj->chartEndValue());
    // Two slices that fill the pie can start and end at the same angle, as 180 to 180, which
    // span() reads as 0 but is a full turn.
    if (m_allowedSpan == 0)
        m_allowedSpan = 360;
    drawKnob(m_knobs[which], true);
    m_dragSurface = dragSurface();
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_dragSurface, PlatformEvents::MOUSE_MOVE, this, &PieChart::onDragMove);
    d.addEventListener(m_dragSurface, PlatformEvents::MOUSE_UP, this, &PieChart::onDragEnd);
    d.addEventListener(m_knobs[which], PlatformEvents::RELEASE_OUTSIDE, this, &PieChart::onDragEnd);
}

void PieChart::onDragMove(Event& e) {
    if (m_dragHandle < 0 || m_selected < 0 || m_adjacent < 0)
        return;
    PieChartItem* sel = m_slices.value(m_selected);
    PieChartItem* adj = m_slices.value(m_adjacent);
    if (!sel || !adj)
        return;
    const QPointF stage(e.data.value(QStringLiteral("stageX")).toDouble(),
                        e.data.value(QStringLiteral("stageY")).toDouble());
    const QPointF p = mapFromScene(stage) - m_centre;
    // With y pointing down, angles grow clockwise from the right, as setRotation() turns: a
    // pointer straight below the centre gives 90.
    const double theta = normalised(std::atan2(p.y(), p.x()) * 180.0 / M_PI);

    double selStart = sel->chartStartValue(), selEnd = sel->chartEndValue();
    double adjStart = adj->chartStartValue(), adjEnd = adj->chartEndValue();
    // The distance from the start of the pair to the pointer. For a pair from 30 to 180, a pointer
    // at 28 gives 358, which is not below 150, so the move is refused.
    double d = 0;
    if (m_dragHandle == 0) {
        selStart = theta;
        adjEnd = theta;
        d = span(adjStart, theta);
    } else {
        selEnd = theta;
        adjStart = theta;
        d = span(sel->chartStartValue(), theta);
    }
    auto wide = [](double a, double b) { return std::max(a, b) - std::min(a, b) > 5; };
    // A refused move changes nothing, so the boundary rests at the last accepted angle until the
    // pointer is back in the permitted range.
    if (!(d < m_allowedSpan && d >= 1 && wide(selStart, selEnd) && wide(adjStart, adjEnd)))
        return;
    sel->drawChart(selStart, selEnd, m_radius);
    adj->drawChart(adjStart, adjEnd, m_radius);
    writeValue(m_selected, span(selStart, selEnd));
    writeValue(m_adjacent, span(adjStart, adjEnd));
    if (m_handles[m_dragHandle])
        m_handles[m_dragHandle]->setRotation(theta);
}

void PieChart::writeValue(int i, double sweep) {
    if (i < 0 || i >= m_items.size())
        return;
    // Turns degrees back into a value, rounding halves up: with a total of 40, a sweep of 93 gives
    // 10.33 and is stored as 10. m_total stays as build() left it, so rounding does not pile up
    // over many moves.
    const double v = std::floor(sweep * m_total / 360.0 + 0.5);
    const QString text = ChartViewUtils::numberText(v, 0);
    m_items[i].setAttribute(valueKey(), text);
    if (SpriteTextFeild* f = valueField(i)) {
        f->setText(isEditable ? text
                              : ZorvUtils::createNumberFormat(
                                    v, xmlChart.attribute(QStringLiteral("prefix")),
                                    xmlChart.attribute(QStringLiteral("suffix")),
                                    ChartsElement::format(xmlChart)));
        f->updateTextWidth();
    }
}

void PieChart::onDragEnd(Event&) {
    // One release may arrive both from the surface and as a release outside the knob; the second
    // finds no drag and returns.
    if (m_dragHandle < 0)
        return;
    // The knob is redrawn before stopDrag(), which forgets the handle.
    drawKnob(m_knobs[m_dragHandle], false);
    const double highest = ZorvUtils::findTheHighestValue(xmlChart);
    xmlChart.setAttribute(QStringLiteral("maxChartValue"), ContentText::fromNumber(highest));
    xmlChart.setAttribute(QStringLiteral("minChartValue"),
                          ContentText::fromNumber(ZorvUtils::findTheMinValue(xmlChart, highest)));
    stopDrag();
}

// Also called when no drag is under way, so a missing surface or knob is skipped. Both knobs are
// handled, as either may have been dragged.
void PieChart::stopDrag() {
    auto& d = EventDispatcher::instance();
    if (m_dragSurface) {
        d.removeEventListener(m_dragSurface, PlatformEvents::MOUSE_MOVE, this,
                              &PieChart::onDragMove);
        d.removeEventListener(m_dragSurface, PlatformEvents::MOUSE_UP, this, &PieChart::onDragEnd);
    }
    for (auto& knob : m_knobs)
        if (knob)
            d.removeEventListener(knob, PlatformEvents::RELEASE_OUTSIDE, this,
                                  &PieChart::onDragEnd);
    m_dragSurface = nullptr;
    m_dragHandle = -1;
    m_adjacent = -1;
}

void PieChart::setHighLight(bool on) {
    isHighLight = on;
    if (on) {
        if (m_highlighted < 0 || m_highlighted >= m_slices.size() || !m_slices[m_highlighted])
            return;
        // Remembered at the first switch-on only: once painted, color() would give the highlight
        // colour, and a second call would lose the original.
        if (m_coloured < 0)
            m_rememberedColor = m_slices[m_highlighted]->color();
        m_coloured = m_highlighted;
        PieChartItem* s = m_slices[m_highlighted];
        s->drawChart(s->chartStartValue(), s->chartEndValue(), s->radius(), highLightColor);
        return;
    }
    if (m_coloured < 0 || m_coloured >= m_slices.size() || !m_slices[m_coloured])
        return;
    PieChartItem* s = m_slices[m_coloured];
    s->drawChart(s->chartStartValue(), s->chartEndValue(), s->radius(), m_rememberedColor);
    m_coloured = -1;
}

} // namespace zorv
