/*
 * Runs jobs in the order they were added, one at a time. add starts a job when none is running,
 * and the callback handed to that job starts the next one or, on a decline, empties the queue for
 * good.
 */
#include "platform/KeychainJobQueue.h"

#include <memory>

namespace zorv {

void KeychainJobQueue::add(Job job) {
    if (m_declined || !job)
        return;
    m_waiting.append(std::move(job));
    if (!m_running)
        next();
}

void KeychainJobQueue::declined() {
    if (m_declined)
        return;
    // Set before the handler runs, so a job added from within it is dropped.
    m_declined = true;
    m_waiting.clear();
    if (m_onDeclined)
        m_onDeclined();
}

void KeychainJobQueue::next() {
    if (m_declined || m_waiting.isEmpty())
        return;
    // Set before the job starts, because a job that ends within the call clears it again.
    m_running = true;
    const Job job = m_waiting.takeFirst();
    // A job may end within its start or later; it counts once either way.
    auto ended = std::make_shared<bool>(false);
    job([this, ended](Outcome outcome) {
        if (std::exchange(*ended, true))
            return;
        m_running = false;
        if (outcome == Outcome::Declined)
            declined();
        else
            next();
    });
}

} // namespace zorv
