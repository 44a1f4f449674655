/*
 * Makes monitors through one replaceable factory, shared by the whole process. A new factory
 * affects later create() calls only.
 */
#include "store/server/ReachabilityMonitor.h"

#include "store/server/TcpReachabilityMonitor.h"

namespace zorv {

namespace {
ReachabilityMonitor::Factory& factorySlot() {
    // Built on first use, so it exists however early setFactory() is called.
    static ReachabilityMonitor::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<ReachabilityMonitor> ReachabilityMonitor::create() {
    if (const auto& f = factorySlot())
        return f();
    return std::make_unique<TcpReachabilityMonitor>();
}

void ReachabilityMonitor::setFactory(Factory factory) {
    factorySlot() = std::move(factory);
}

} // namespace zorv
