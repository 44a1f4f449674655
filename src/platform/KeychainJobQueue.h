#pragma once

#include <QList>
#include <functional>

namespace zorv {

// The keychain's jobs, one at a time: a locked or new keychain asks the user
// (unlock it, or make it) for the job that reaches it, and a second job
// running meanwhile would ask again. Once the user declines (cancels the
// question), the jobs still waiting and every later one are dropped for the
// rest of the run, so the question never comes back, and the declined
// handler runs, once.
class KeychainJobQueue {
public:
    enum class Outcome { Done, Declined };
    // Starts the work and calls finished (once) when it has ended.
    using Job = std::function<void(std::function<void(Outcome)> finished)>;

    // Runs the job now when none runs, else after the ones before it; never
    // once the keychain was declined.
    void add(Job job);
    // An answer that came another way (a read at start-up) was a refusal.
    void declined();
    bool isDeclined() const { return m_declined; }
    void setDeclinedHandler(std::function<void()> handler) { m_onDeclined = std::move(handler); }

private:
    void next();

    QList<Job> m_waiting;
    bool m_running = false;
    bool m_declined = false;
    std::function<void()> m_onDeclined;
};

} // namespace zorv
