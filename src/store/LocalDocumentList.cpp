/*
 * Builds an XML list of the packages in a folder and reads entries back out of it. The builder
 * makes the skeleton first and then appends one element per matching file, with its dates written
 * by DateText. An entry found by its file name can be handed to the path reader, which undoes the
 * URL encoding applied when the entry was made.
 */
#include "store/LocalDocumentList.h"

#include "model/ManageModel.h"
#include "platform/Xml.h"
#include "store/DateText.h"

#include <QDir>
#include <QUrl>

namespace zorv {

namespace {
// Tries the birth time, then the metadata change time, then the last modification, and takes the
// first valid one.
QDateTime createdTime(const QFileInfo& file) {
    // Not every file system records a birth time.
    QDateTime t = file.birthTime();
    if (!t.isValid())
        t = file.metadataChangeTime();
    if (!t.isValid())
        t = file.lastModified();
    return t;
}
} // namespace

// Can be called again on the same list: it creates only what is missing, so a filled list keeps
// its entries.
QDomElement LocalDocumentList::documents(QDomDocument& list) {
    QDomElement root = list.documentElement();
    if (root.isNull()) {
        root = list.createElement(QStringLiteral("morwenhold"));
        list.appendChild(root);
    }
    QDomElement docs = Xml::child(root, QStringLiteral("documents"));
    if (docs.isNull()) {
        docs = list.createElement(QStringLiteral("documents"));
        root.appendChild(docs);
    }
    return docs;
}

QDomElement LocalDocumentList::entry(QDomDocument& list, const QFileInfo& file,
                                     const QString& author) {
    QDomElement doc = list.createElement(QStringLiteral("document"));
    doc.setAttribute(QStringLiteral("id"), QString());
    doc.setAttribute(QStringLiteral("author"), author);
    doc.setAttribute(QStringLiteral("type"), file.suffix());
    // The exact file name, extension included, is the key find() compares with; the display name
    // is for showing only.
    doc.setAttribute(QStringLiteral("name"), file.fileName());
    doc.setAttribute(QStringLiteral("displayname"),
                     ManageModel::instance().validateDocName(file.fileName()));
    doc.setAttribute(QStringLiteral("path"),
                     QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded));
    QDomElement props = list.createElement(QStringLiteral("properties"));
    props.setAttribute(QStringLiteral("lastmodified"), DateText::format(file.lastModified()));
    props.setAttribute(QStringLiteral("size"), QString::number(file.size()));
    props.setAttribute(QStringLiteral("createdate"), DateText::format(createdTime(file)));
    doc.appendChild(props);
    return doc;
}

QDomDocument LocalDocumentList::build(const QString& documentsFolder, const QStringList& extensions,
                                      const QString& author) {
    QDomDocument list;
    // Made before the folder is looked at, so an empty or missing folder still gives a list with
    // its root and an empty `documents` element.
    QDomElement docs = documents(list);
    if (documentsFolder.isEmpty())
        return list;
    const QDir dir(documentsFolder);
    if (!dir.exists())
        return list;
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        // Case matters here: with "zorv" in extensions, "Plan.ZORV" is left out.
        if (!extensions.contains(file.suffix()))
            continue;
        docs.appendChild(entry(list, file, author));
    }
    return list;
}

// The first match wins. The element returned shares its node with list, so a change to it shows up
// there too.
QDomElement LocalDocumentList::find(const QDomDocument& list, const QString& fileName) {
    const QDomElement docs = Xml::child(list.documentElement(), QStringLiteral("documents"));
    for (QDomElement d = docs.firstChildElement(QStringLiteral("document")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("document"))) {
        if (d.attribute(QStringLiteral("name")) == fileName)
            return d;
    }
    return {};
}

QString LocalDocumentList::localPath(const QDomElement& document) {
    const QUrl url(document.attribute(QStringLiteral("path")));
    // A missing attribute or a URL of another scheme gives an empty string.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace zorv
