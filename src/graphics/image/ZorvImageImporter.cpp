/*
 * Turns the bytes of one picked picture into a file, a cached bitmap and a manifest entry, then
 * reports through a single event. init() checks the size, writes the file and queues decode(),
 * which fills cache and manifest. Size and write failures are reported from inside init(), so
 * listeners must be added before it is called. An instance serves one import.
 */
#include "graphics/image/ZorvImageImporter.h"

#include "graphics/GraphicsLog.h"
#include "graphics/content/ImageElement.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/GUID.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/PictureDecoder.h"
#include "store/package/AIRWebUtils.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPainter>

namespace zorv {

ZorvImageImporter::ZorvImageImporter(QObject* parent) : QObject(parent) {}

QString ZorvImageImporter::workingFolder() {
    return QDir(ManageModel::instance().appStorageDirectory.path())
        .filePath(QStringLiteral("veskTemp"));
}

QImage ZorvImageImporter::decodeOverWhite(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    const QImage picture = PictureDecoder::decodeBytes(bytes).image;
    if (picture.isNull())
        return {};
    QImage bitmap(picture.size(), QImage::Format_ARGB32);
    // Transparent pixels come out white in the bitmap; the file on disk keeps the bytes as they
    // were picked.
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, picture);
    painter.end();
    return bitmap;
}

void ZorvImageImporter::init(const QByteArray& bytes) {
    if (m_started)
        return;
    m_started = true;
    if (bytes.size() > INT_MAX_IMAGE_BYTES) {
        report(false, STR_MSG_TOO_LARGE);
        return;
    }
    m_path = ImageElement::picturePath(GUID::create());
    const QString folder = workingFolder();
    const auto written = AIRWebUtils::writeFileToDisk(folder, m_path, bytes);
    if (written.failed() || !written.hasValue()) {
        qCDebug(lcGraphics).noquote() << "picture cannot be written -" << written.error();
        // Emptied so that the report names no path without a file.
        m_path.clear();
        report(false, STR_MSG_WRITE_FAILED);
        return;
    }
    // Kept so that decode() can remove the file. The queued call holds its own copy of the bytes
    // and is dropped if the importer is deleted first.
    m_file = written.value();
    // The decoder reports as a later event, as the device's decoder does.
    QMetaObject::invokeMethod(
        this, [this, bytes] { decode(bytes); }, Qt::QueuedConnection);
}

void ZorvImageImporter::decode(const QByteArray& bytes) {
    const QImage bitmap = decodeOverWhite(bytes);
    if (bitmap.isNull()) {
        // Nothing refers to the file this import wrote: take it back.
        if (!m_file.isEmpty())
            QFile::remove(m_file);
        // The report still carries the path of the removed file, so listeners must check success
        // first.
        report(false, STR_MSG_INVALID_FILE);
        return;
    }
    ZorvModel& model = ZorvModel::instance();
    model.hasChanges = true;
    if (!model.arrAllImages.contains(m_path)) {
        ImageCacheEntry entry;
        entry.bmpd = bitmap;
        entry.path = m_path;
        model.arrAllImages.insert(m_path, entry);
    }
    // Added after decoding has succeeded, so the manifest gets no entry for a file that was
    // removed.
    DataHelper::instance().addManifestEntry(Constants::STR_MANIFEST_IMAGE, m_path,
                                            Constants::STR_MANIFEST_TYPE_EXTERNAL);
    // Comes last, because listeners look the bitmap up in the cache at once.
    report(true);
}

void ZorvImageImporter::report(bool success, const QString& msg) {
    if (m_reported)
        return;
    m_reported = true;
    QVariantMap data{
        {QStringLiteral("path"), m_path},
        {QStringLiteral("success"), success ? QStringLiteral("true") : QStringLiteral("false")}};
    // The message is present just on failure.
    if (!success)
        data.insert(QStringLiteral("msg"), msg);
    UIEvent event(EventConstants::EVENT_IMAGE_LOAD_COMPLETE, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, event);
}

} // namespace zorv
