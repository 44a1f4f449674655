/*
 * Asks the native image module for a picture's size, gives it a white bitmap of that size to draw
 * into and returns what comes back. The module's context is made when the single instance is
 * constructed and is held until resetContext.
 */
#include "native/ImageLoad.h"

#include "platform/native/NativeBridge.h"
#include "platform/native/NativeModuleNames.h"

namespace zorv {

ImageLoad& ImageLoad::instance() {
    static ImageLoad loader{Lock{}};
    return loader;
}

ImageLoad::ImageLoad(Lock) {
    ensureContext();
}

// Defined here, where NativeExtensionContext is a complete type, as the unique_ptr needs for
// deleting it.
ImageLoad::~ImageLoad() = default;

void ImageLoad::resetContext() {
    m_context.reset();
}

// Tries again on each call while there is no context, so an earlier failure or a reset is not
// final.
bool ImageLoad::ensureContext() {
    if (!m_context)
        m_context = NativeBridge::instance().createExtensionContext(
            NativeModuleNames::IMAGE_EXTENSION_ID, NativeModuleNames::IMAGE_CONTEXT_TYPE);
    return m_context != nullptr;
}

QImage ImageLoad::getBitmapData(const QString& srcPath) {
    if (!ensureContext())
        return {};
    int width = m_context->call(NativeModuleNames::CALL_IMAGE_WIDTH, {srcPath}).toInt();
    int height = m_context->call(NativeModuleNames::CALL_IMAGE_HEIGHT, {srcPath}).toInt();
    // Width and height fall back separately: a reported 0 by 800 gives a bitmap of 1136 by 800.
    if (width <= 0)
        width = DEFAULT_WIDTH;
    if (height <= 0)
        height = DEFAULT_HEIGHT;
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const QVariant drawn = m_context->call(NativeModuleNames::CALL_BITMAP_DATA,
                                           {srcPath, QVariant::fromValue(bitmap)});
    // The drawing counts only as the call's return value; a reply that holds no image converts to
    // a null one and the bitmap made above is returned.
    const QImage result = drawn.value<QImage>();
    // The module draws into the bitmap; one that gives back another size is ignored.
    if (!result.isNull() && result.size() == bitmap.size())
        return result;
    return bitmap;
}

} // namespace zorv
