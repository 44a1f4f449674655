/*
 * Scrolls content by moving one holder item vertically: y is 0 at the top and area height minus
 * content height at the end. While a pointer is down, the handlers move the holder directly; once
 * it is up, the timer's onTick takes over with the glide, the spring back and the fading scroll
 * bar. A press swaps the press listener for move and release listeners, and the release swaps them
 * back. The parts are built once, on first need, but the timer starts only on first placement or
 * in activate().
 */
#include "ui/TouchList.h"

#include "platform/ClockTimer.h"
#include "platform/EventDispatcher.h"
#include "platform/popup/Stage.h"
#include "ui/PlatformEvents.h"
#include "ui/panels/TouchListHolder.h"
#include "ui/panels/TouchListScrollBar.h"

#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <algorithm>
#include <cmath>

namespace zorv {

TouchList::TouchList(qreal areaWidth, qreal areaHeight, QGraphicsItem* parent)
    : UIView(parent), m_areaWidth(areaWidth), m_areaHeight(areaHeight) {
    setSize(areaWidth, areaHeight);
    // The hit area is the mask of the content as well.
    setFlag(ItemClipsChildrenToShape);
}

TouchList::~TouchList() {
    // The tick callback captures this list, so the timer must not fire while the list is being
    // torn down.
    if (m_timer)
        m_timer->stop();
}

void TouchList::build() {
    if (m_built)
        return;
    m_built = true;
    m_holder = new TouchListHolder(this);
    // Created after the holder, so as a later sibling it is drawn above the content.
    m_scrollBar = new TouchListScrollBar(this);
    m_scrollBar->setOpacity(0);
    m_timer = new ClockTimer(TIMER_PERIOD, 0, this);
    m_timer->onTick = [this] { onTick(); };
    m_contentHeight = 0;
    drawArea();
}

void TouchList::addedToStage() {
    // Items may have been added before the list reached the stage, which
    // builds the parts early; listening still starts with the first placement.
    if (m_placed)
        return;
    m_placed = true;
    build();
    listenForPress();
    m_timer->start();
}

void TouchList::drawArea() {
    Graphics& g = graphics();
    g.clear();
    // Practically invisible yet not fully transparent, so gaps between items take a press too.
    g.beginFill(0x000000, 0.0001);
    g.drawRect(0, 0, m_areaWidth, m_areaHeight);
    g.endFill();
    m_holder->setArea(m_areaWidth, m_areaHeight);
}

// Counts the item's height but sets no position for it. Items of 100 and 150 make a content height
// of 250.
void TouchList::addListItem(QGraphicsObject* item) {
    if (!item)
        return;
    build();
    item->setParentItem(m_holder);
    m_contentHeight += Stage::heightOf(item);
    m_lastItem = item;
    drawScrollBar();
}

void TouchList::updateListItemHeight(QGraphicsObject* item) {
    if (!item)
        return;
    build();
    // Replaces the total instead of adding to it: this one item's height becomes the whole content
    // height.
    m_contentHeight = Stage::heightOf(item);
    m_lastItem = item;
    drawScrollBar();
}

// The holder keeps its position. If that now lies beyond an end, the running timer springs it
// back.
void TouchList::resize(qreal width, qreal height) {
    build();
    m_areaWidth = width;
    m_areaHeight = height;
    setSize(width, height);
    drawArea();
    drawScrollBar();
}

void TouchList::activate(int y) {
    // Starts from a clean state: the press listener is not registered twice, and an old drag or
    // glide does not carry over to the new position.
    deactivate();
    build();
    listenForPress();
    m_timer->start();
    m_holder->setY(y);
}

void TouchList::deactivate() {
    stopListeningForPress();
    // Out of service: a press under way ends here too, so the content no
    // longer follows the pointer while the owner moves things itself.
    removePressListeners();
    m_dragging = false;
    m_inertia = 0;
    if (m_timer)
        m_timer->stop();
}

bool TouchList::timerRunning() const {
    return m_timer && m_timer->running();
}

qreal TouchList::scrollY() const {
    return m_holder ? m_holder->y() : 0;
}

QGraphicsObject* TouchList::selectedList() const {
    return m_holder;
}

qreal TouchList::scrollBarAlpha() const {
    return m_scrollBar ? m_scrollBar->opacity() : 0;
}
qreal TouchList::scrollBarY() const {
    return m_scrollBar ? m_scrollBar->y() : 0;
}
qreal TouchList::scrollBarLength() const {
    return m_scrollBar ? m_scrollBar->length() : 0;
}
bool TouchList::scrollBarDrawn() const {
    return m_scrollBar && m_scrollBar->isDrawn();
}

// The bar's share of the area equals the area's share of the content: 400 of 1600 gives a length
// of 100. Content that fits gets no bar. The parts must have been built before this call.
void TouchList::drawScrollBar() {
    m_scrollBar->setOpacity(0);
    if (m_contentHeight > m_areaHeight)
        m_scrollBar->draw(m_areaWidth, m_areaHeight / m_contentHeight * m_areaHeight);
    else
        m_scrollBar->clear();
}

// Follows on from the length above: with an area of 400, content of 1600 and the holder at -1200,
// its lowest position, the bar sits at 300 and its length of 100 ends exactly at the bottom. The
// check avoids dividing by zero in an empty list.
void TouchList::placeScrollBar() {
    if (m_contentHeight <= 0)
        return;
    m_scrollBar->setY(m_areaHeight * std::min(1.0, -m_holder->y() / m_contentHeight));
}

// --- pointer -----------------------------------------------------------------

void TouchList::listenForPress() {
    EventDispatcher::instance().addEventListener(this, PlatformEvents::MOUSE_DOWN, this,
                                                 &TouchList::onPress);
}

void TouchList::stopListeningForPress() {
    EventDispatcher::instance().removeEventListener(this, PlatformEvents::MOUSE_DOWN, this,
                                                    &TouchList::onPress);
}

void TouchList::removePressListeners() {
    auto& d = EventDispatcher::instance();
    d.removeEventListener(this, PlatformEvents::MOUSE_MOVE, this, &TouchList::onMove);
    d.removeEventListener(this, PlatformEvents::MOUSE_UP, this, &TouchList::onRelease);
    if (m_stageTarget)
        d.removeEventListener(m_stageTarget, PlatformEvents::MOUSE_UP, this, &TouchList::onRelease);
    m_stageTarget = nullptr;
}

// Measured in the list's own coordinates and not the holder's, because the holder moves during the
// drag and would distort the distance.
qreal TouchList::pointerY(const Event& e) const {
    const QPointF stage(e.data.value(QStringLiteral("stageX")).toDouble(),
                        e.data.value(QStringLiteral("stageY")).toDouble());
    return mapFromScene(stage).y();
}

void TouchList::onPress(Event& e) {
    stopListeningForPress();
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, PlatformEvents::MOUSE_MOVE, this, &TouchList::onMove);
    d.addEventListener(this, PlatformEvents::MOUSE_UP, this, &TouchList::onRelease);
    // The release is also awaited on the scene, so letting go outside the list still ends the
    // drag. The scene is remembered so that the listener is later removed from the same object.
    m_stageTarget = scene();
    if (m_stageTarget)
        d.addEventListener(m_stageTarget, PlatformEvents::MOUSE_UP, this, &TouchList::onRelease);
    m_inertia = 0;
    m_pressY = pointerY(e);
    m_lastY = m_pressY;
    m_holderYAtPress = m_holder->y();
    // Bounds are offsets from the press, not positions. With an area of 400, content of 1000 and
    // the holder at -200, the drag runs freely from -400 to 200. For content shorter than the
    // area, resting at 0, both bounds are 0.
    m_lowerBound = std::min(-m_holder->y(), m_areaHeight - m_contentHeight - m_holder->y());
    m_upperBound = -m_holder->y();
}

void TouchList::onMove(Event& e) {
    if (scene())
        scene()->setFocusItem(nullptr);
    const qreal y = pointerY(e);
    m_offset = y - m_pressY;
    // Once past the threshold the drag lasts until release or deactivate(), even if the pointer
    // comes back, so small tremors of a tap do not move the content.
    if (std::abs(m_offset) > DRAG_THRESHOLD)
        m_dragging = true;
    if (m_dragging) {
        // Only the latest step is kept; onRelease turns it into the starting speed of the glide.
        m_moveDelta = y - m_lastY;
        m_lastY = y;
        // Beyond a bound the content follows by the square root of the excess: 100 too far shows
        // as 10.
        if (m_offset < m_lowerBound)
            m_offset = m_lowerBound - std::sqrt(m_lowerBound - m_offset);
        if (m_offset > m_upperBound)
            m_offset = m_upperBound + std::sqrt(m_offset - m_upperBound);
        m_holder->setY(m_holderYAtPress + m_offset);
    }
    if (m_lastItem)
        m_lastItem->setProperty(STOP_KEYBOARD, true);
}

void TouchList::onRelease(Event&) {
    listenForPress();
    removePressListeners();
    // A tap that never became a drag leaves the inertia at the 0 set by onPress.
    if (m_dragging) {
        m_dragging = false;
        m_inertia = m_moveDelta;
    }
}

void TouchList::wheelEvent(QGraphicsSceneWheelEvent* event) {
    // The wheel stands in for a drag: the content moves between its ends,
    // with no rubber band, and the scroll bar shows where it is.
    const bool listening = m_timer && m_timer->running();
    if (!m_holder || !listening || m_dragging || event->orientation() != Qt::Vertical) {
        event->ignore();
        return;
    }
    // Kept at 0 or below, which clamp needs as its lower limit; content shorter than the area
    // therefore does not move.
    const qreal lowest = std::min(0.0, m_areaHeight - m_contentHeight);
    const qreal y = std::clamp(m_holder->y() + event->delta() / 120.0 * WHEEL_STEP, lowest, 0.0);
    if (y == m_holder->y()) {
        event->ignore(); // at its end: an outer list may take it
        return;
    }
    m_inertia = 0;
    m_holder->setY(y);
    // With no inertia left, the following ticks fade the bar out again.
    m_scrollBar->setOpacity(1);
    placeScrollBar();
    event->accept();
}

// Each spring case sets the inertia to 0, so the glide further down cannot push against the
// return.
void TouchList::onTick() {
    if (!m_dragging) {
        const qreal y = m_holder->y();
        if (y > 0) {
            m_inertia = 0;
            const qreal next = y * TOP_SPRING;
            m_holder->setY(next < 1 ? 0 : next);
        } else if (m_contentHeight >= m_areaHeight && y < m_areaHeight - m_contentHeight) {
            m_inertia = 0;
            // The distance still missing to the end. With an area of 400, content of 1000 and y at
            // -650 it is 50, of which one tick covers the BOTTOM_SPRING share. The last 1 or less
            // is covered whole, so the content lands exactly on its end.
            qreal d = m_areaHeight - m_contentHeight - y;
            if (d > 1)
                d *= BOTTOM_SPRING;
            m_holder->setY(y + d);
        } else if (m_contentHeight < m_areaHeight && y < 0) {
            m_inertia = 0;
            const qreal next = y * SHORT_SPRING;
            m_holder->setY(next > -1 ? 0 : next);
        }
        // The glide loses speed on each tick and stops once a step would be 1 or less.
        if (std::abs(m_inertia) > 1) {
            m_holder->setY(m_holder->y() + m_inertia);
            m_inertia *= INERTIA_FACTOR;
        } else {
            m_inertia = 0;
        }
        if (m_inertia != 0) {
            m_scrollBar->setOpacity(std::min(1.0, m_scrollBar->opacity() + BAR_ALPHA_STEP));
            placeScrollBar();
        } else {
            m_scrollBar->setOpacity(std::max(0.0, m_scrollBar->opacity() - BAR_ALPHA_STEP));
        }
    } else {
        // During a drag onMove places the content, so the tick just fades the bar in and keeps it
        // in step.
        m_scrollBar->setOpacity(std::min(1.0, m_scrollBar->opacity() + BAR_ALPHA_STEP));
        placeScrollBar();
    }
}

} // namespace zorv
