/*
 * Reads and writes the small XML record of picture paths, and collects the paths that a
 * presentation itself names. Comparing the two lists is left to the caller. Reading is lenient: a
 * record, content or manifest that cannot be read adds no paths and raises no error, while write()
 * hands back its result.
 */
#include "store/server/ServerPictureRecord.h"

#include "model/Constants.h"
#include "platform/Xml.h"
#include "store/package/AIRWebUtils.h"

#include <QDomDocument>
#include <QFileInfo>

namespace zorv {

namespace {
const QString kRoot = QStringLiteral("serverPictures");
const QString kPicture = QStringLiteral("picture");
const QString kPath = QStringLiteral("path");

// Keeps the first place of each path and drops empty ones, so an element without a path never
// enters a list.
void addOnce(QStringList& list, const QString& path) {
    if (!path.isEmpty() && !list.contains(path))
        list.append(path);
}

// Lets callers pass either a whole document or its root element. A null node gives a null element,
// in which no pictures are found.
QDomElement rootOf(const QDomNode& node) {
    if (node.isDocument())
        return node.toDocument().documentElement();
    return node.toElement();
}
} // namespace

QStringList ServerPictureRecord::read(const QString& workingFolder) {
    const QString file = workingFolder + QLatin1Char('/') + FILE_NAME;
    if (!QFileInfo::exists(file))
        return {};
    const auto parsed = AIRWebUtils::readXMLFile(file);
    if (!parsed.hasValue())
        return {};
    QStringList paths;
    for (const QDomElement& e : Xml::children(parsed.value().documentElement(), kPicture))
        addOnce(paths, e.attribute(kPath));
    return paths;
}

Result<QString> ServerPictureRecord::write(const QString& workingFolder, const QStringList& paths) {
    QDomDocument doc;
    QDomElement root = doc.createElement(kRoot);
    doc.appendChild(root);
    // The record is built from paths alone and nothing is merged from an earlier one, so callers
    // pass the complete list. Duplicates are written as given, and read() drops them.
    for (const QString& path : paths) {
        QDomElement e = doc.createElement(kPicture);
        e.setAttribute(kPath, path);
        root.appendChild(e);
    }
    return AIRWebUtils::writeFileToDisk(workingFolder, FILE_NAME, Xml::toCompactBytes(doc));
}

QStringList ServerPictureRecord::namedPictures(const QDomNode& content, const QDomNode& manifest) {
    QStringList paths;
    // The manifest goes first and sets the order: with a.png and b.png in the manifest and b.png
    // and c.png in the content, the result is a.png, b.png, c.png.
    for (const QDomElement& file : Xml::children(rootOf(manifest), QStringLiteral("file")))
        if (file.attribute(QStringLiteral("type")) == Constants::STR_MANIFEST_IMAGE)
            addOnce(paths, file.attribute(kPath));
    // Searches the whole tree below the root, so an image element is found at any depth.
    const QDomNodeList images = rootOf(content).elementsByTagName(Constants::ASSET_TYPE_IMAGE);
    for (int i = 0; i < images.count(); ++i)
        addOnce(paths, Xml::child(images.item(i), kPath).text());
    return paths;
}

QStringList ServerPictureRecord::namedPictures(const QString& workingFolder) {
    const auto content = AIRWebUtils::readXMLFile(workingFolder + QStringLiteral("/content.xml"));
    const auto manifest =
        AIRWebUtils::readXMLFile(workingFolder + QStringLiteral("/META-INF/manifest.xml"));
    // Each part stands alone: when one cannot be read, a null node takes its place and the
    // pictures named by the other are still returned.
    return namedPictures(content.hasValue() ? QDomNode(content.value()) : QDomNode(),
                         manifest.hasValue() ? QDomNode(manifest.value()) : QDomNode());
}

} // namespace zorv
