#pragma once

#include "platform/native/NativeBridge.h"

#include <QString>

namespace zorv {

// The desktop's stand-in for the native modules: pictures are decoded with
// Qt, mail goes to the desktop's mail client through xdg-email (or is "not
// available" when there is none), and the path resolver passes file paths
// and file URLs through (content URIs do not exist here).
class DesktopNativeBridge : public NativeBridge {
public:
    // mailProgram: the xdg-email to run; empty means the one on PATH, if any.
    explicit DesktopNativeBridge(QString mailProgram = {});

    std::unique_ptr<NativeExtensionContext>
    createExtensionContext(const QString& extensionId, const QString& contextType) override;

private:
    QString m_mailProgram;
};

} // namespace zorv
