#pragma once

#include "platform/native/NativeExtensionContext.h"

namespace zorv {

// The image module on the desktop: Qt's decoders (JPEG, PNG, GIF and the
// rest of Qt's formats, chosen by content, not by the file's extension).
// "getImageWidth"/"getImageHeight" (path) give the picture's size, 0 when it
// cannot be read; "getBitmapData" (path, QImage) gives the bitmap back with
// the picture drawn into it at its top left.
class DesktopImageContext : public NativeExtensionContext {
public:
    QVariant call(const QString& functionName, const QVariantList& arguments) override;
};

} // namespace zorv
