/*
 * Runs frame listeners and one-shot delayed callbacks on one clock in milliseconds. In real time a
 * repeating timer drives the frames and a single-shot timer waits for the earliest due callback;
 * rearm sets both after changes. In manual mode both timers stand still, and advance plays frames
 * and callbacks in order of time. Callbacks may add or remove entries while they run, so the loops
 * look entries up afresh.
 */
#include "platform/FrameClock.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorv {

FrameClock& FrameClock::instance() {
    static FrameClock* clock = new FrameClock; // outlives every owner
    return *clock;
}

FrameClock::FrameClock() {
    m_elapsed.start();
    m_frameTimer = new QTimer(this);
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    connect(m_frameTimer, &QTimer::timeout, this, &FrameClock::tick);
    m_dueTimer = new QTimer(this);
    m_dueTimer->setSingleShot(true);
    m_dueTimer->setTimerType(Qt::PreciseTimer);
    connect(m_dueTimer, &QTimer::timeout, this, [this] { fireDue(now()); });
    m_nextFrameAt = frameInterval();
}

void FrameClock::setFrameRate(double fps) {
    if (fps <= 0 || !std::isfinite(fps))
        return;
    m_frameRate = fps;
    m_nextFrameAt = now() + frameInterval();
    rearm();
}

void FrameClock::setManual(bool manual) {
    if (manual == m_manual)
        return;
    const double t = now();
    m_manual = manual;
    if (manual) {
        m_manualNow = t;
    } else {
        // The offset keeps now() from jumping: leaving manual mode at 6000 with 5200 elapsed gives
        // 800, so real time goes on from 6000.
        m_realOffset = t - double(m_elapsed.elapsed());
    }
    m_nextFrameAt = t + frameInterval();
    rearm();
}

double FrameClock::now() const {
    return m_manual ? m_manualNow : double(m_elapsed.elapsed()) + m_realOffset;
}

void FrameClock::advance(double ms) {
    if (!m_manual || ms < 0)
        return;
    const double target = m_manualNow + ms;
    for (;;) {
        // One past the target means nothing is due in range. With frames every 20 ms from 20 and a
        // callback due at 30, advance(50) from 0 runs a frame at 20, the callback at 30 and a
        // frame at 40, then stops at 50.
        double nextDue = target + 1;
        for (const auto& [id, s] : m_scheduled)
            nextDue = std::min(nextDue, s.due);
        const double next = std::min(nextDue, m_nextFrameAt);
        if (next > target + 1e-9)
            break;
        m_manualNow = std::max(m_manualNow, next);
        // On a tie the due callback runs before the frame.
        if (nextDue <= m_nextFrameAt) {
            fireDue(m_manualNow);
        } else {
            // Moved on before the listeners run, so a setFrameRate call from one of them is not
            // added to afterwards.
            m_nextFrameAt += frameInterval();
            fireFrame();
        }
    }
    m_manualNow = target;
}

void FrameClock::step(int frames) {
    // Moves exactly to the next frame, running callbacks due on the way; outside manual mode
    // advance does nothing.
    for (int i = 0; i < frames; ++i)
        advance(std::max(0.0, m_nextFrameAt - m_manualNow));
}

void FrameClock::tick() {
    fireFrame();
    if (m_frameListeners.empty())
        m_frameTimer->stop();
}

void FrameClock::fireFrame() {
    ++m_frames;
    // Listeners added during the frame wait for the next one, and removed ones are no longer
    // found.
    std::vector<int> ids;
    ids.reserve(m_frameListeners.size());
    for (const auto& [id, e] : m_frameListeners)
        ids.push_back(id);
    for (int id : ids) {
        auto it = m_frameListeners.find(id);
        if (it == m_frameListeners.end())
            continue;
        // hasOwner tells an owner that has died from a listener registered without one.
        if (it->second.hasOwner && !it->second.owner) {
            m_frameListeners.erase(it);
            continue;
        }
        Callback cb = it->second.callback; // the listener may remove itself
        cb();
    }
}

void FrameClock::fireDue(double upTo) {
    for (;;) {
        auto best = m_scheduled.end();
        for (auto it = m_scheduled.begin(); it != m_scheduled.end(); ++it) {
            if (it->second.due <= upTo + 1e-9 && (best == m_scheduled.end() || it->second.due < best->second.due))
                best = it;
        }
        if (best == m_scheduled.end())
            break;
        Scheduled s = std::move(best->second);
        // Erased before the call, so the callback sees its id as no longer scheduled and can
        // freely schedule or cancel. The next pass searches again and also picks up new entries
        // due by upTo.
        m_scheduled.erase(best);
        if (s.hasOwner && !s.owner)
            continue;
        s.callback();
    }
    rearm();
}

void FrameClock::rearm() {
    if (m_manual) {
        m_frameTimer->stop();
        m_dueTimer->stop();
        return;
    }
    // The frame timer runs only while someone listens, so an idle app sleeps.
    const int interval = std::max(1, int(std::lround(frameInterval())));
    // A running timer with the right interval is left alone, since a restart on every rearm would
    // push the next frame back.
    if (m_frameListeners.empty())
        m_frameTimer->stop();
    else if (!m_frameTimer->isActive() || m_frameTimer->interval() != interval)
        m_frameTimer->start(interval);
    if (m_scheduled.empty()) {
        m_dueTimer->stop();
        return;
    }
    double nextDue = m_scheduled.begin()->second.due;
    for (const auto& [id, s] : m_scheduled)
        nextDue = std::min(nextDue, s.due);
    // Rounded up so as not to wake early: 3.2 ms left waits 4, and an overdue callback waits 0.
    m_dueTimer->start(std::max(0, int(std::ceil(nextDue - now()))));
}

int FrameClock::addFrameListener(QObject* owner, Callback callback) {
    const int id = m_nextId++;
    m_frameListeners.emplace(id, Entry{owner, owner != nullptr, std::move(callback)});
    rearm();
    return id;
}

// The frame timer may run on until the next tick or rearm finds no listeners.
void FrameClock::removeFrameListener(int id) { m_frameListeners.erase(id); }

int FrameClock::schedule(double delayMs, QObject* owner, Callback callback) {
    const int id = m_nextId++;
    // A negative delay counts as 0, and even then the callback runs later, not inside this call.
    m_scheduled.emplace(id, Scheduled{now() + std::max(0.0, delayMs), owner, owner != nullptr,
                                      std::move(callback)});
    rearm();
    return id;
}

void FrameClock::cancel(int id) {
    m_scheduled.erase(id);
    rearm();
}

bool FrameClock::isScheduled(int id) const { return m_scheduled.count(id) > 0; }

void FrameClock::reset() {
    m_frameListeners.clear();
    m_scheduled.clear();
    m_manualNow = 0;
    // Makes real time read 0 again; the mode, the frame rate and the id counter are kept, so an
    // old id can't match a new entry.
    m_realOffset = -double(m_elapsed.elapsed());
    m_frames = 0;
    m_nextFrameAt = frameInterval();
    rearm();
}

} // namespace zorv
