#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace zorv {

// The XML list of the packages in the documents folder: root `morwenhold`,
// one `documents`, per package a `document` (id, author, type, name,
// displayname, path) with a `properties` child (lastmodified, size,
// createdate in DateText form).
class LocalDocumentList {
public:
    // Lists the folder's top level in the file system's order; entries whose
    // extension is one of extensions (compared exactly) count.
    static QDomDocument build(const QString& documentsFolder, const QStringList& extensions,
                              const QString& author);
    // A `document` element for one package file, made in list's document.
    static QDomElement entry(QDomDocument& list, const QFileInfo& file, const QString& author);
    // The `documents` element (made when missing).
    static QDomElement documents(QDomDocument& list);
    // The `document` element whose name is fileName, or a null element.
    static QDomElement find(const QDomDocument& list, const QString& fileName);
    // A local path from the entry's file URL.
    static QString localPath(const QDomElement& document);
};

} // namespace zorv
