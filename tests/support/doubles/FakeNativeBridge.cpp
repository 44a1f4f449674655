/*
 * Stands in for the native bridge: contexts are made from one shared module per extension id, so a
 * test can set up a module before the app asks for it and see its counters afterwards.
 */
#include "doubles/FakeNativeBridge.h"

#include "doubles/FakeNativeContext.h"

namespace zorv {

std::shared_ptr<FakeNativeModule> FakeNativeBridge::module(const QString& extensionId) {
    auto& m = m_modules[extensionId];
    if (!m)
        m = std::make_shared<FakeNativeModule>();
    return m;
}

std::unique_ptr<NativeExtensionContext>
FakeNativeBridge::createExtensionContext(const QString& extensionId, const QString& contextType) {
    // Recorded before the refusal check, so refused requests are listed too.
    requests.append(extensionId + QLatin1Char('/') + contextType);
    auto m = module(extensionId);
    if (m->refuseContexts)
        return nullptr;
    ++m->contextsCreated;
    return std::make_unique<FakeNativeContext>(m);
}

FakeNativeBridge* FakeNativeBridge::install() {
    auto bridge = std::make_unique<FakeNativeBridge>();
    FakeNativeBridge* raw = bridge.get();
    NativeBridge::setInstance(std::move(bridge));
    return raw;
}

} // namespace zorv
