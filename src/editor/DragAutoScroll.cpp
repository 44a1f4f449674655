/*
 * Moves the list by short linear tweens of the offset property, while follow() keeps refreshing
 * the numbers the next step is judged by. m_running lets one chain of steps run at a time:
 * follow() starts a chain only when it is clear, and end() or stop() clears it. Offsets run from 0
 * at the top to the negative lastOffset() at the bottom.
 */
#include "editor/DragAutoScroll.h"

#include "platform/Tween.h"
#include "ui/TouchList.h"

#include <cmath>

namespace zorv {

DragAutoScroll::DragAutoScroll(TouchList* list, QObject* parent) : QObject(parent), m_list(list) {}

DragAutoScroll::~DragAutoScroll() {
    Tween::killTweensOf(this);
}

double DragAutoScroll::offset() const {
    return m_list ? m_list->scrollY() : 0;
}

void DragAutoScroll::setOffset(double o) {
    if (!m_list || !std::isfinite(o))
        return;
    m_list->activate(int(std::lround(o)));
    m_list->deactivate(); // presses stay with the drag
}

void DragAutoScroll::follow(double s, double k, double T, double V, double H) {
    m_s = s;
    m_k = k;
    m_T = T;
    m_V = V;
    m_H = H;
    if (!m_running)
        start();
}

void DragAutoScroll::stop() {
    Tween::killTweensOf(this);
    m_running = false;
}

void DragAutoScroll::end() {
    m_running = false;
}

void DragAutoScroll::step(double to, double seconds, void (DragAutoScroll::*then)()) {
    m_running = true;
    TweenOptions o;
    o.ease = QEasingCurve::Linear;
    o.onComplete = [this, then] { (this->*then)(); };
    Tween::to(this, seconds, {{QStringLiteral("offset"), to}}, o);
}

void DragAutoScroll::start() {
    const double o = offset();
    if (m_s < m_T) {
        if (o > m_T) {
            step(m_T, STEP_SECONDS, &DragAutoScroll::end);
        } else if (o < 0) {
            m_running = true;
            TweenOptions opt;
            opt.ease = QEasingCurve::Linear;
            // Decided when the tween completes, from the offset and snapshot of that moment, since
            // both may have changed while it ran.
            opt.onComplete = [this] {
                const double now = offset();
                if (now > 0)
                    step(0, STEP_SECONDS, &DragAutoScroll::end);
                else if (m_s > 0)
                    end();
                else
                    step(now + m_k, STEP_SECONDS, &DragAutoScroll::end);
            };
            Tween::to(this, UP_FIRST_SECONDS, {{QStringLiteral("offset"), o + m_k}}, opt);
        }
    } else if (m_s + m_k > m_T + m_V && m_H > m_V) {
        if (o < lastOffset())
            step(lastOffset(), STEP_SECONDS, &DragAutoScroll::end);
        else if (o > lastOffset())
            step(o - m_k, STEP_SECONDS, &DragAutoScroll::repeatDown);
    }
}

// A step of one snapshot height returns here to be judged again. With a last offset of -600, a
// height of 50 and the snapshot still below the list, -580 goes to -630, and this call then brings
// it back to -600.
void DragAutoScroll::repeatDown() {
    const double o = offset();
    // Back inside the list, or past its end: settle on the last offset.
    if (m_s + m_k < m_T + m_V || o < lastOffset())
        step(lastOffset(), STEP_SECONDS, &DragAutoScroll::end);
    else
        step(o - m_k, STEP_SECONDS, &DragAutoScroll::repeatDown);
}

} // namespace zorv
