/*
 * Passes the held value to the handler synchronously, from within start() and report().
 */
#include "store/server/ManualReachabilityMonitor.h"

namespace zorv {

void ManualReachabilityMonitor::start(const QUrl& address, ResultHandler onResult) {
    m_address = address;
    m_onResult = std::move(onResult);
    m_started = true;
    report(m_reachable);
}

void ManualReachabilityMonitor::report(bool reachable) {
    m_reachable = reachable;
    if (m_onResult) {
        // Calls a copy, because the handler may call start() again and replace m_onResult while it
        // runs.
        const ResultHandler keep = m_onResult;
        keep(reachable);
    }
}

} // namespace zorv
