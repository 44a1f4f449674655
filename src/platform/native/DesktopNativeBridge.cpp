/*
 * Maps an extension id to a new context for mail, images or paths. The bridge keeps only the mail
 * program's path, and the caller owns each context it gets.
 */
#include "platform/native/DesktopNativeBridge.h"

#include "platform/native/DesktopImageContext.h"
#include "platform/native/DesktopMailContext.h"
#include "platform/native/DesktopPathContext.h"
#include "platform/native/NativeModuleNames.h"

#include <QStandardPaths>

namespace zorv {

DesktopNativeBridge::DesktopNativeBridge(QString mailProgram)
    : m_mailProgram(std::move(mailProgram)) {}

std::unique_ptr<NativeExtensionContext>
DesktopNativeBridge::createExtensionContext(const QString& extensionId,
                                            const QString& contextType) {
    if (extensionId == NativeModuleNames::MAIL_EXTENSION_ID) {
        // Searched anew for each context, so a change on PATH counts from the next one made. If
        // nothing is found the context is still created with an empty program: it answers that
        // mail is not configured, and a send reports the composer as not available.
        const QString program = m_mailProgram.isEmpty()
                                    ? QStandardPaths::findExecutable(QStringLiteral("xdg-email"))
                                    : m_mailProgram;
        return std::make_unique<DesktopMailContext>(program);
    }
    if (extensionId == NativeModuleNames::IMAGE_EXTENSION_ID)
        return std::make_unique<DesktopImageContext>();
    if (extensionId == NativeModuleNames::PATH_EXTENSION_ID)
        return std::make_unique<DesktopPathContext>();
    Q_UNUSED(contextType);
    // Unknown ids give null, so callers must check. The context type plays no part in the choice.
    return nullptr;
}

} // namespace zorv
