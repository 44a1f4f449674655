/*
 * Answers the image module's calls by name: the two size calls share one branch, and the bitmap
 * call paints a decoded picture onto the image passed in. Nothing is kept between calls.
 */
#include "platform/native/DesktopImageContext.h"

#include "platform/native/NativeModuleNames.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace zorv {

QVariant DesktopImageContext::call(const QString& functionName, const QVariantList& arguments) {
    const QString path = arguments.value(0).toString();
    if (functionName == NativeModuleNames::CALL_IMAGE_WIDTH ||
        functionName == NativeModuleNames::CALL_IMAGE_HEIGHT) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QSize size = reader.size();
        if (!size.isValid())
            return 0;
        return functionName == NativeModuleNames::CALL_IMAGE_WIDTH ? size.width() : size.height();
    }
    if (functionName == NativeModuleNames::CALL_BITMAP_DATA) {
        // Shares its pixels with the caller's image until painting starts, then becomes a copy of
        // its own; the caller must use the returned image.
        QImage target = arguments.value(1).value<QImage>();
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QImage picture = reader.read();
        // An unreadable picture gives the target back unchanged, and a null target comes back
        // null.
        if (target.isNull() || picture.isNull())
            return QVariant::fromValue(target);
        QPainter painter(&target);
        // Drawn unscaled and clipped: a 100x50 picture on a 60x60 target loses its columns from 60
        // on, and rows 50 to 59 keep their old pixels.
        painter.drawImage(0, 0, picture);
        painter.end();
        return QVariant::fromValue(target);
    }
    return {};
}

} // namespace zorv
