#pragma once

#include "platform/native/NativeExtensionContext.h"

namespace zorv {

// The content-URI path resolver on the desktop: "getPath" gives a file path
// back unchanged and a file URL as its local path; a content URI (which only
// Android has) resolves to nothing (an empty text).
class DesktopPathContext : public NativeExtensionContext {
public:
    QVariant call(const QString& functionName, const QVariantList& arguments) override;
};

} // namespace zorv
