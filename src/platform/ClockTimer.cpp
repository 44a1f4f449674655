/*
 * Repeats by chaining one-shot FrameClock callbacks, with m_id holding the pending one and 0
 * meaning stopped.
 */
#include "platform/ClockTimer.h"

#include "platform/FrameClock.h"

namespace zorv {

ClockTimer::ClockTimer(double delayMs, int repeatCount, QObject* parent)
    : QObject(parent), m_delay(delayMs), m_repeat(repeatCount) {}

ClockTimer::~ClockTimer() { stop(); }

void ClockTimer::start() {
    if (m_id == 0)
        arm();
}

void ClockTimer::stop() {
    if (m_id != 0)
        FrameClock::instance().cancel(m_id);
    m_id = 0;
}

void ClockTimer::reset() {
    stop();
    m_count = 0;
}

void ClockTimer::setDelay(double ms) {
    m_delay = ms;
    // A change while running starts a full new wait; the count is kept.
    if (running()) {
        stop();
        arm();
    }
}

void ClockTimer::arm() { m_id = FrameClock::instance().schedule(m_delay, this, [this] { fire(); }); }

void ClockTimer::fire() {
    m_id = 0;
    ++m_count;
    const bool last = m_repeat > 0 && m_count >= m_repeat;
    // Arming before onTick lets the handler stop the timer; with m_repeat 3, the third tick arms
    // nothing and goes on to onComplete.
    if (!last)
        arm();
    if (onTick)
        onTick();
    if (last && onComplete)
        onComplete();
}

} // namespace zorv
