/*
 * Holds launch requests until there is a listener, then passes them on in order: the starting
 * request first, then one that waited.
 */
#include "platform/native/LaunchRequests.h"

#include "platform/native/DesktopLaunchRequests.h"

namespace zorv {

namespace {
std::unique_ptr<LaunchRequests>& slot() {
    static std::unique_ptr<LaunchRequests> requests;
    return requests;
}
} // namespace

LaunchRequests& LaunchRequests::instance() {
    auto& s = slot();
    if (!s)
        s = std::make_unique<DesktopLaunchRequests>();
    return *s;
}

// Destroys the previous object, so references from instance() end here. After a null, the next
// instance() makes the desktop one.
void LaunchRequests::setInstance(std::unique_ptr<LaunchRequests> requests) {
    slot() = std::move(requests);
}

bool LaunchRequests::hasListener() const {
    return m_listener && !m_owner.isNull();
}

void LaunchRequests::setListener(QObject* owner, Listener listener) {
    m_owner = owner;
    m_listener = std::move(listener);
    if (!m_installedOnce) {
        m_installedOnce = true;
        // Runs before the start request is delivered; anything arriving meanwhile is put in
        // m_waiting, so the start request stays first.
        listenerInstalled();
    }
    if (!hasListener())
        return;
    if (!m_startDelivered) {
        // Set before the call, so a listener that installs another from within does not cause a
        // second delivery.
        m_startDelivered = true;
        const Listener keep = m_listener;
        keep(startArguments());
    }
    // Checked again because the listener may have removed itself or lost its owner during the
    // first call.
    if (m_waiting && hasListener()) {
        const QStringList waiting = *m_waiting;
        m_waiting.reset();
        const Listener keep = m_listener;
        keep(waiting);
    }
}

void LaunchRequests::deliver(const QStringList& arguments) {
    if (!hasListener() || !m_startDelivered) {
        m_waiting = arguments;
        return;
    }
    // A copy: the listener may replace itself while it runs.
    const Listener keep = m_listener;
    keep(arguments);
}

} // namespace zorv
