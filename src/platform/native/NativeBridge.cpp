/*
 * Keeps the one bridge of the process, making the desktop bridge on first use.
 */
#include "platform/native/NativeBridge.h"

#include "platform/native/DesktopNativeBridge.h"

namespace zorv {

namespace {
std::unique_ptr<NativeBridge>& slot() {
    static std::unique_ptr<NativeBridge> bridge;
    return bridge;
}
} // namespace

NativeBridge& NativeBridge::instance() {
    auto& s = slot();
    if (!s)
        s = std::make_unique<DesktopNativeBridge>();
    return *s;
}

// Destroys the old bridge, so earlier references become invalid; a null brings the desktop bridge
// back at the next instance().
void NativeBridge::setInstance(std::unique_ptr<NativeBridge> bridge) {
    slot() = std::move(bridge);
}

} // namespace zorv
