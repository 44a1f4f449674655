#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace zorv {

// Decodes pictures that come from outside (picked, in a package, from the
// server) within the bounds a bitmap of the stage can hold: the size is read
// from the header and checked before any pixel is decoded, and a picture can
// be decoded straight at the size it is shown (the decoder scales while it
// reads, so the full-size bitmap never exists).
class PictureDecoder {
public:
    static constexpr int kMaxSide = 8191;
    static constexpr qint64 kMaxPixels = 16777215;

    struct Decoded {
        QImage image;     // null when refused or not a picture
        QSize sourceSize; // as the header gives it
        QString error;    // why the image is null
    };

    static bool withinBounds(const QSize& size);
    // fitInto empty: the full size; otherwise the largest size of the same
    // shape that fits into it, never larger than the picture itself.
    static Decoded decode(QIODevice* device, const QSize& fitInto = {});
    static Decoded decodeBytes(const QByteArray& bytes, const QSize& fitInto = {});
    static Decoded decodeFile(const QString& path, const QSize& fitInto = {});
};

} // namespace zorv
