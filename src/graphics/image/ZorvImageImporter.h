#pragma once

#include "platform/PictureDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

namespace zorv {

// Brings one picked picture into the open presentation: checks its size,
// stores the bytes unchanged as "Pictures/" + id + ".png" in the working
// folder, decodes them, and registers the picture in the image cache and
// the manifest. The outcome arrives once as "imageLoadComplete" on
// the importer (at once for a refused size or an unwritable file,
// else after decoding; data path, success "true"/"false", msg on failure). A
// failed import leaves nothing behind: no file, no cache or manifest entry,
// and the unsaved-changes flag as it was.
class ZorvImageImporter : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 INT_MAX_IMAGE_BYTES = 3000000;
    // The largest picture a bitmap of the stage can hold.
    static constexpr int INT_MAX_BITMAP_SIDE = PictureDecoder::kMaxSide;
    static constexpr qint64 INT_MAX_BITMAP_PIXELS = PictureDecoder::kMaxPixels;

    inline static const QString STR_MSG_TOO_LARGE = QStringLiteral("Image size exceeds 3mb");
    inline static const QString STR_MSG_INVALID_FILE = QStringLiteral("invalidfile");
    // The picture file could not be written (a key of the notice table).
    inline static const QString STR_MSG_WRITE_FAILED = QStringLiteral("savefailed");

    explicit ZorvImageImporter(QObject* parent = nullptr);

    // Starts the import of the whole picked file.
    void init(const QByteArray& bytes);

    // The picture path of this import; empty until the size check passed.
    QString path() const { return m_path; }

    // The working folder the pictures go into: "veskTemp" under the storage folder.
    static QString workingFolder();
    // The bytes decoded within the bitmap limits, over opaque white; a null
    // image when they are not a picture or too large a one.
    static QImage decodeOverWhite(const QByteArray& bytes);

private:
    void decode(const QByteArray& bytes);
    void report(bool success, const QString& msg = QString());

    QString m_path;
    QString m_file;
    bool m_started = false;
    bool m_reported = false;
};

} // namespace zorv
