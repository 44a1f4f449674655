/*
 * Turns one package part into a file in the working folder. writeInto picks the form by the kind
 * of data held, encodes bitmaps first, and leaves path checks, folder creation and the write to
 * AIRWebUtils.
 */
#include "store/package/PackageFileEntry.h"

#include "store/package/AIRWebUtils.h"

#include <QBuffer>
#include <QImageWriter>

namespace zorv {

QString PackageFileEntry::folderPart() const {
    // Without a "/" the index is -1, so the length is 0 and the folder part is empty;
    // "META-INF/manifest.xml" gives "META-INF/".
    return fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1);
}

QString PackageFileEntry::namePart() const {
    return fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
}

QByteArray PackageFileEntry::encodeBitmap(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to derive it from.
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(100);
    if (!writer.write(image))
        return {};
    return bytes;
}

Result<QString> PackageFileEntry::writeInto(const QString& workingFolder) const {
    // The whole name is resolved under the working folder, so a folder part
    // cannot lead out of it.
    const QString& folder = workingFolder;
    if (std::holds_alternative<QImage>(data)) {
        const QByteArray jpeg = encodeBitmap(std::get<QImage>(data));
        // encodeBitmap signals failure, for example on a null image, by empty bytes; stopping here
        // keeps an empty file from being written.
        if (jpeg.isEmpty())
            return Result<QString>::fail(
                QStringLiteral("Cannot encode the picture %1").arg(fileName));
        return AIRWebUtils::writeFileToDisk(folder, fileName, jpeg);
    }
    if (std::holds_alternative<QDomNode>(data))
        return AIRWebUtils::writeFileToDisk(folder, fileName, std::get<QDomNode>(data));
    if (std::holds_alternative<QByteArray>(data))
        return AIRWebUtils::writeFileToDisk(folder, fileName, std::get<QByteArray>(data));
    return AIRWebUtils::writeFileToDisk(folder, fileName);
}

} // namespace zorv
