#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QDomNode>
#include <QImage>
#include <QString>
#include <variant>

namespace zorv {

// One part handed to a save: its path inside the package ("META-INF/manifest.xml")
// and its data: nothing, an XML tree, a bitmap or bytes.
struct PackageFileEntry {
    using Data = std::variant<std::monostate, QDomNode, QImage, QByteArray>;

    QString fileName;
    Data data;

    // The text of fileName up to and including its last "/", or empty.
    QString folderPart() const;
    QString namePart() const;

    // Writes the entry under the working folder: bytes unchanged, an XML tree
    // as its compact text, a bitmap as JPEG at quality 100 whatever the name
    // says; without data an existing file stays as it was. Returns the file.
    Result<QString> writeInto(const QString& workingFolder) const;

    static QByteArray encodeBitmap(const QImage& image);
};

} // namespace zorv
