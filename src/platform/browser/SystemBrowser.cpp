/*
 * Keeps the run's browser in one slot and sends its activation notice through the event
 * dispatcher.
 */
#include "platform/browser/SystemBrowser.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/browser/DesktopSystemBrowser.h"

namespace zorv {

namespace {
std::unique_ptr<SystemBrowser>& current() {
    static std::unique_ptr<SystemBrowser> browser;
    return browser;
}
} // namespace

SystemBrowser& SystemBrowser::instance() {
    // Built on first use: the desktop browser connects to the application object in its
    // constructor, so that object must exist by then.
    if (!current())
        current() = std::make_unique<DesktopSystemBrowser>();
    return *current();
}

void SystemBrowser::setInstance(std::unique_ptr<SystemBrowser> browser) {
    current() = std::move(browser);
}

void SystemBrowser::notifyActivated() {
    Event e(ACTIVATE);
    EventDispatcher::instance().dispatchEvent(this, e);
}

} // namespace zorv
