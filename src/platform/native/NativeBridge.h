#pragma once

#include "platform/native/NativeExtensionContext.h"

#include <QString>
#include <memory>

namespace zorv {

// The bridge to the app's own native modules: it makes a context for an
// extension id ("com.zorv.image") and a context type ("main", or empty).
// The run's bridge is the desktop one unless a test sets another.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    // A new context, or nullptr when the module cannot be reached.
    virtual std::unique_ptr<NativeExtensionContext>
    createExtensionContext(const QString& extensionId, const QString& contextType) = 0;

    static NativeBridge& instance();
    static void setInstance(std::unique_ptr<NativeBridge> bridge);
};

} // namespace zorv
