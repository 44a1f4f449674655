/*
 * Turns a value within a range into the thumb's place on a track, and pointer movement back into a
 * value. The setters limit their input and then call layoutParts, which places both parts. Thumb
 * drags and track clicks go through setValueByUser, the one place that sends "change". A press on
 * the thumb adds move and release listeners to the scene; the release, or the bar leaving the
 * scene, takes them off again.
 */
#include "ui/UIScrollBar.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"

#include <QGraphicsScene>
#include <algorithm>

namespace zorv {

UIScrollBar::UIScrollBar(Qt::Orientation orientation, QGraphicsItem* parent)
    : UIView(parent), m_orientation(orientation) {
    // Made before the parts, since it names the skins that track and thumb get.
    m_skin =
        ScrollBarSkin::create(orientation == Qt::Horizontal ? QStringLiteral("HScrollBarSkin")
                                                            : QStringLiteral("VScrollBarSkin"));
    m_track = new UIButton(false, this); // parts: owned by the bar
    m_thumb = new UIButton(false, this);
    const QString trackSkin = m_skin->trackSkin();
    m_track->setSkin(
        ButtonSkin::create(trackSkin.isEmpty() ? QStringLiteral("ClearTrackSkin") : trackSkin));
    m_thumb->setSkin(ButtonSkin::create(m_skin->thumbSkin()));
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_thumb, PlatformEvents::MOUSE_DOWN, this, &UIScrollBar::onThumbDown);
    d.addEventListener(m_track, PlatformEvents::CLICK, this, &UIScrollBar::onTrackClick);
    setSize(m_skin->minWidth(), m_skin->minHeight());
}

void UIScrollBar::setRange(double minimum, double maximum) {
    m_min = minimum;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds: (10, 4)
    // becomes 10 to 10 and the value 10.
    m_max = std::max(minimum, maximum);
    m_value = std::clamp(m_value, m_min, m_max);
    layoutParts();
}

void UIScrollBar::setValue(double value) {
    m_value = std::clamp(value, m_min, m_max);
    layoutParts();
}

void UIScrollBar::setPageSize(double page) {
    m_page = std::max(0.0, page);
    layoutParts();
}

void UIScrollBar::setSkinState(const QString& state) {
    m_state = state;
    if (m_skin)
        m_skin->applyState(*this, state);
    // Any state but "normal" disables both parts, which also makes the buttons drop a press in
    // progress.
    const bool normal = state == QLatin1String("normal");
    if (m_thumb)
        m_thumb->setEnabled(normal);
    if (m_track)
        m_track->setEnabled(normal);
}

double UIScrollBar::trackLength() const {
    return m_orientation == Qt::Horizontal ? width() : height();
}

// The thumb takes the page's share of the whole: a track of 200, a range of 300 and a page of 100
// give 200 * 100 / 400 = 50. It is at least twice the bar's thickness, but that minimum is capped
// at the track so the clamp bounds stay ordered. With neither range nor page the thumb fills the
// track, which avoids dividing by zero.
double UIScrollBar::thumbLength() const {
    const double range = m_max - m_min;
    const double track = trackLength();
    const double minimum = m_orientation == Qt::Horizontal ? height() * 2 : width() * 2;
    if (range + m_page <= 0)
        return track;
    return std::clamp(track * m_page / (range + m_page), std::min(minimum, track), track);
}

void UIScrollBar::layoutParts() {
    if (!m_track || !m_thumb)
        return;
    const double w = std::max(width(), m_skin ? m_skin->minWidth() : 0.0);
    const double h = std::max(height(), m_skin ? m_skin->minHeight() : 0.0);
    m_track->setPos(0, 0);
    m_track->setSize(w, h);
    const double len = thumbLength();
    const double range = m_max - m_min;
    const double travel = trackLength() - len;
    // With a travel of 150 and a range of 0 to 300, the value 150 gives 75. An empty range puts
    // the thumb at the start.
    const double offset = range > 0 ? travel * (m_value - m_min) / range : 0;
    if (m_orientation == Qt::Horizontal) {
        m_thumb->setPos(offset, 0);
        m_thumb->setSize(len, h);
    } else {
        m_thumb->setPos(0, offset);
        m_thumb->setSize(w, len);
    }
}

void UIScrollBar::sizeChanged() {
    layoutParts();
}

void UIScrollBar::setValueByUser(double v) {
    const double old = m_value;
    setValue(v);
    // Compared after clamping, so dragging on past an end sends no further events.
    if (m_value != old) {
        Event change(PlatformEvents::CHANGE);
        EventDispatcher::instance().dispatchEvent(this, change);
    }
}

void UIScrollBar::onThumbDown(Event& e) {
    if (!scene())
        return;
    m_dragging = true;
    m_dragStartPointer = e.data
                             .value(m_orientation == Qt::Horizontal ? QStringLiteral("stageX")
                                                                    : QStringLiteral("stageY"))
                             .toDouble();
    // Each move is worked out from this start, not from the last move, so clamping at an end adds
    // no drift: a pointer that went too far has to come back before the thumb follows.
    m_dragStartValue = m_value;
    auto& d = EventDispatcher::instance();
    // Listens on the scene because the pointer may leave the narrow thumb during a drag.
    d.addEventListener(scene(), PlatformEvents::MOUSE_MOVE, this, &UIScrollBar::onStageMove);
    d.addEventListener(scene(), PlatformEvents::MOUSE_UP, this, &UIScrollBar::onStageUp);
}

void UIScrollBar::onStageMove(Event& e) {
    if (!m_dragging)
        return;
    const double pointer = e.data
                               .value(m_orientation == Qt::Horizontal ? QStringLiteral("stageX")
                                                                      : QStringLiteral("stageY"))
                               .toDouble();
    const double travel = trackLength() - thumbLength();
    if (travel <= 0)
        return;
    // Pointer positions are in stage units, so they are divided by the bar's scale, taken from the
    // x axis. At scale 2 a move of 30 is 15 in the bar; with a travel of 150 and a range of 300
    // the value changes by 30.
    const double scale = mapToScene(QPointF(1, 1)).x() - mapToScene(QPointF(0, 0)).x();
    const double delta = (pointer - m_dragStartPointer) / (scale != 0 ? scale : 1);
    setValueByUser(m_dragStartValue + delta * (m_max - m_min) / travel);
}

void UIScrollBar::onStageUp(Event&) {
    m_dragging = false;
    if (scene()) {
        auto& d = EventDispatcher::instance();
        d.removeEventListener(scene(), PlatformEvents::MOUSE_MOVE, this, &UIScrollBar::onStageMove);
        d.removeEventListener(scene(), PlatformEvents::MOUSE_UP, this, &UIScrollBar::onStageUp);
    }
}

// Moves by one page, back for a click before the thumb and otherwise forward. The track sits at 0,
// 0 in the bar, so its local position compares directly with the thumb's.
void UIScrollBar::onTrackClick(Event& e) {
    const double local = e.data
                             .value(m_orientation == Qt::Horizontal ? QStringLiteral("localX")
                                                                    : QStringLiteral("localY"))
                             .toDouble();
    const double thumbStart = m_orientation == Qt::Horizontal ? m_thumb->x() : m_thumb->y();
    setValueByUser(m_value + (local < thumbStart ? -m_page : m_page));
}

QVariant UIScrollBar::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Qt sends this before the scene changes, so scene() is still the one holding the listeners.
    // Later they could no longer be removed from it. The event only fills the parameter, which
    // onStageUp ignores.
    if (change == ItemSceneChange && m_dragging) {
        Event up(PlatformEvents::MOUSE_UP);
        onStageUp(up);
    }
    return UIView::itemChange(change, value);
}

} // namespace zorv
