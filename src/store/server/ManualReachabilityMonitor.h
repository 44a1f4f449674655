#pragma once

#include "store/server/ReachabilityMonitor.h"

namespace zorv {

// A monitor driven by hand (tests, and shells without a network): it answers
// its initial value at start, then whatever report() is given.
class ManualReachabilityMonitor : public ReachabilityMonitor {
    Q_OBJECT
public:
    explicit ManualReachabilityMonitor(bool reachable = false) : m_reachable(reachable) {}

    void start(const QUrl& address, ResultHandler onResult) override;
    QUrl address() const override { return m_address; }

    // Reports an answer (as after a change of the device's network).
    void report(bool reachable);
    bool isStarted() const { return m_started; }
    bool reachable() const { return m_reachable; }

private:
    bool m_reachable;
    bool m_started = false;
    QUrl m_address;
    ResultHandler m_onResult;
};

} // namespace zorv
