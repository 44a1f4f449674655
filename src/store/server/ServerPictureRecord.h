#pragma once

#include "platform/Result.h"

#include <QDomNode>
#include <QString>
#include <QStringList>

namespace zorv {

// Which pictures of a server presentation the document server holds, kept
// in the working folder as "serverPictures.xml" so that it travels in the
// package of an offline save and outlives a restart. A save to the server
// sends every picture the presentation names that the record lacks.
//
//   <serverPictures><picture path="Pictures/_QVRN_....png"/>...</serverPictures>
class ServerPictureRecord {
public:
    inline static const QString FILE_NAME = QStringLiteral("serverPictures.xml");

    // The recorded paths; empty when there is no record (nothing is known to
    // be on the server, so everything goes up).
    static QStringList read(const QString& workingFolder);
    static Result<QString> write(const QString& workingFolder, const QStringList& paths);

    // The pictures a content tree and a manifest name: the manifest's picture
    // entries and the content's image paths, each once, in that order.
    static QStringList namedPictures(const QDomNode& content, const QDomNode& manifest);
    // The same for the parts as they stand in the working folder.
    static QStringList namedPictures(const QString& workingFolder);
};

} // namespace zorv
