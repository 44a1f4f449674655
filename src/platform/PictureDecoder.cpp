/*
 * Turns picture data into a QImage, refusing what is too large before any pixel is decoded. The
 * file and byte entry points only open a device and pass it to decode, which reads the size,
 * checks it, picks a target size, decodes and checks again. A refusal comes back as a null image
 * with a text in error.
 */
#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace zorv {

// Both limits must hold: 8191 x 2048 is 16775168 pixels and passes, while 4096 x 4096 is 16777216,
// one more than kMaxPixels, and is refused.
bool PictureDecoder::withinBounds(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide &&
           size.height() <= kMaxSide && qint64(size.width()) * size.height() <= kMaxPixels;
}

PictureDecoder::Decoded PictureDecoder::decode(QIODevice* device, const QSize& fitInto) {
    Decoded out;
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    out.sourceSize = reader.size();
    // A picture whose size the reader cannot tell ahead of decoding ends here too, since nothing
    // could be checked.
    if (!out.sourceSize.isValid()) {
        out.error = QStringLiteral("not a picture: ") + reader.errorString();
        return out;
    }
    if (!withinBounds(out.sourceSize)) {
        out.error =
            QStringLiteral("the picture is %1 x %2 pixels, more than %3 a side or %4 in all")
                .arg(out.sourceSize.width())
                .arg(out.sourceSize.height())
                .arg(kMaxSide)
                .arg(kMaxPixels);
        return out;
    }
    QSize target = out.sourceSize;
    if (!fitInto.isEmpty() &&
        (target.width() > fitInto.width() || target.height() > fitInto.height())) {
        // 4000 x 3000 fitted into 200 x 200 becomes 200 x 150.
        target.scale(fitInto, Qt::KeepAspectRatio);
        // A very flat picture can round down to nothing: 8000 x 10 into 100 x 100 gives 100 x 0,
        // raised here to 100 x 1.
        target = target.expandedTo(QSize(1, 1));
        // JPEG decodes straight at the smaller size; for other formats the
        // reader scales right after decoding, so the full size is never kept.
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    // A header that lied about the size is caught here.
    if (image.isNull() || !withinBounds(image.size())) {
        out.error = image.isNull() ? QStringLiteral("not a picture: ") + reader.errorString()
                                   : QStringLiteral("the picture is larger than its header says");
        return out;
    }
    out.image = std::move(image);
    return out;
}

PictureDecoder::Decoded PictureDecoder::decodeBytes(const QByteArray& bytes, const QSize& fitInto) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, fitInto);
}

PictureDecoder::Decoded PictureDecoder::decodeFile(const QString& path, const QSize& fitInto) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, {}, QStringLiteral("cannot read the picture: ") + file.errorString()};
    return decode(&file, fitInto);
}

} // namespace zorv
