/*
 * Resolves content URIs through one native context that all objects use. The constructor makes it
 * when there is none, so after a failed creation or a reset the next construction tries again.
 */
#include "native/ZorvMail.h"

#include "native/ZorvMailConstants.h"
#include "platform/native/NativeBridge.h"

#include <memory>

namespace zorv {

namespace {
// A function-local static, created on first use and therefore ready even for callers that run
// during static initialisation.
std::unique_ptr<NativeExtensionContext>& sharedContext() {
    static std::unique_ptr<NativeExtensionContext> context;
    return context;
}
} // namespace

ZorvMail::ZorvMail() {
    auto& context = sharedContext();
    if (!context)
        context = NativeBridge::instance().createExtensionContext(
            NativeModuleNames::PATH_EXTENSION_ID, QString());
}

bool ZorvMail::hasContext() const {
    return sharedContext() != nullptr;
}

QString ZorvMail::getPath(const QString& uri) const {
    auto& context = sharedContext();
    if (!context)
        return {};
    return context->call(ZorvMailConstants::GET_FILE_PATH, {uri}).toString();
}

// Existing objects lose their context too, and getPath answers empty until another ZorvMail is
// constructed.
void ZorvMail::resetSharedContext() {
    sharedContext().reset();
}

} // namespace zorv
