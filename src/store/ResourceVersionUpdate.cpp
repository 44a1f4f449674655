/*
 * Brings the stored projectResources folder up to the app package's resource version. run compares
 * the version recorded in the storage folder with the one given, records the new one and only then
 * hands the two resource folders to mergeCopy. mergeCopy treats each top-level entry by kind:
 * theme folders are swapped whole, other folders and files are copied over, and the theme list
 * goes through mergeThemeLists. The helpers and mergeCopy report through a plain error string,
 * where empty means success, and the first error ends the work with earlier entries already
 * copied.
 */
#include "store/ResourceVersionUpdate.h"

#include "model/ManageConstants.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"
#include "store/package/AIRWebUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace zorv {

namespace {
const QString kThemeList = QStringLiteral("ThemeList.xml");
const QString kTemplate = QStringLiteral("template");
const QString kResources = QStringLiteral("projectResources");

// The identity by which two list entries count as the same theme. Without an id the module stands
// in, under a prefix that keeps it apart from ids: a module "blue" gives "module:blue", which does
// not match a theme whose id is "blue".
QString themeKey(const QDomElement& theme) {
    const QString id = theme.attribute(QStringLiteral("id"));
    return id.isEmpty() ? QStringLiteral("module:") + theme.attribute(QStringLiteral("module"))
                        : id;
}

// Copies a folder tree, replacing files of the same name.
QString copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return QStringLiteral("cannot create ") + to;
    // Only files are listed, at all depths and with hidden ones, so a folder without files in it
    // is not recreated in the copy.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(from);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below from is kept below to: with from "a/res", the file "a/res/x/y.png" lands
        // at to + "/x/y.png".
        const QString relative = base.relativeFilePath(file);
        const QString dest = to + QLatin1Char('/') + relative;
        // The iterator hands out no folders, so the parent of each file has to be made before the
        // copy.
        if (!QDir().mkpath(QFileInfo(dest).absolutePath()))
            return QStringLiteral("cannot create ") + QFileInfo(dest).absolutePath();
        if (const Result<void> copied = AtomicFile::copy(file, dest); copied.failed())
            return copied.error();
    }
    return {};
}

// A theme folder of the package replaces its copy whole, through a sibling
// so that a failed copy leaves the old folder.
QString replaceFolder(const QString& from, const QString& to) {
    // For "template/blue" the staging folder is "template/blue.new". One left over from an
    // interrupted run is removed first, or its old files would end up in the new copy.
    const QString staging = to + QStringLiteral(".new");
    QDir(staging).removeRecursively();
    if (const QString error = copyTree(from, staging); !error.isEmpty()) {
        QDir(staging).removeRecursively();
        return error;
    }
    // The old folder goes only once the staging copy is complete, and it must go before the
    // rename, which does not replace an existing folder.
    if (QFileInfo::exists(to) && !QDir(to).removeRecursively())
        return QStringLiteral("cannot replace ") + to;
    if (!QDir().rename(staging, to))
        return QStringLiteral("cannot move ") + staging;
    return {};
}
} // namespace

QDomDocument ResourceVersionUpdate::mergeThemeLists(const QDomDocument& packaged,
                                                    const QDomDocument& installed) {
    // QDomDocument copies share one tree, so a deep clone is needed to leave the caller's packaged
    // list unchanged.
    QDomDocument merged = packaged.cloneNode(true).toDocument();
    QDomElement root = merged.documentElement();
    if (root.isNull() || installed.documentElement().isNull())
        return merged;
    // Keys are gathered over all categories of the new list, so a theme the package has moved to
    // another category is not carried back into its old one.
    QSet<QString> known;
    for (const QDomElement& category : Xml::children(root))
        for (const QDomElement& theme : Xml::children(category, QStringLiteral("theme")))
            known.insert(themeKey(theme));

    for (const QDomElement& oldCategory : Xml::children(installed.documentElement())) {
        QList<QDomElement> carried;
        for (const QDomElement& theme : Xml::children(oldCategory, QStringLiteral("theme")))
            if (!known.contains(themeKey(theme)))
                carried.append(theme);
        if (carried.isEmpty())
            continue;
        // The same category of the new list, by name (else by tag).
        const bool byName = oldCategory.hasAttribute(QStringLiteral("name"));
        // Stays null when no category matches, which is the sign below to create one.
        QDomElement target;
        for (const QDomElement& c : Xml::children(root)) {
            const bool same = byName ? c.attribute(QStringLiteral("name")) ==
                                           oldCategory.attribute(QStringLiteral("name"))
                                     : c.tagName() == oldCategory.tagName();
            if (same) {
                target = c;
                break;
            }
        }
        // A category that only the installed list has is rebuilt with its tag and attributes; of
        // its themes only the carried ones are added.
        if (target.isNull()) {
            target = merged.createElement(oldCategory.tagName());
            for (int i = 0; i < oldCategory.attributes().count(); ++i) {
                const QDomAttr a = oldCategory.attributes().item(i).toAttr();
                target.setAttribute(a.name(), a.value());
            }
            root.appendChild(target);
        }
        // The insertion point is fixed before the loop so that carried themes keep their order: X
        // and Y carried into a category holding A and B give X, Y, A, B. Taking firstChild anew
        // each time would give Y, X, A, B. An empty category has no such point, and its themes are
        // appended.
        QDomNode before = target.firstChild();
        for (const QDomElement& theme : carried) {
            // The theme belongs to the installed document, so a deep copy owned by merged is what
            // gets inserted.
            const QDomNode copy = merged.importNode(theme, true);
            if (before.isNull())
                target.appendChild(copy);
            else
                target.insertBefore(copy, before);
            // A later installed category that lists the same theme will then not carry it a second
            // time.
            known.insert(themeKey(theme));
        }
    }
    return merged;
}

QString ResourceVersionUpdate::mergeCopy(const QString& source, const QString& target) {
    if (!QDir().mkpath(target))
        return QStringLiteral("cannot create ") + target;
    const QDir src(source);
    for (const QFileInfo& entry :
         src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString dest = target + QLatin1Char('/') + entry.fileName();
        // Theme folders are replaced one by one, not the template folder as a whole, so themes
        // found only in the target survive.
        if (entry.isDir() && entry.fileName() == kTemplate) {
            if (!QDir().mkpath(dest))
                return QStringLiteral("cannot create ") + dest;
            for (const QFileInfo& theme :
                 QDir(entry.absoluteFilePath())
                     .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                    QDir::Name)) {
                const QString themeDest = dest + QLatin1Char('/') + theme.fileName();
                QString error;
                if (theme.isDir()) {
                    error = replaceFolder(theme.absoluteFilePath(), themeDest);
                } else {
                    error = AtomicFile::copy(theme.absoluteFilePath(), themeDest).error();
                }
                if (!error.isEmpty())
                    return error;
            }
        } else if (entry.isDir()) {
            // Folders other than the template folder are merged file by file; files that exist
            // only in the target stay.
            if (const QString error = copyTree(entry.absoluteFilePath(), dest); !error.isEmpty())
                return error;
        } else if (entry.fileName() == kThemeList) {
            // The package's own list is required: if it cannot be read, the copy stops here and
            // the installed list is left as it is.
            const auto packaged = AIRWebUtils::readXMLFile(entry.absoluteFilePath());
            if (packaged.failed() || !packaged.hasValue())
                return QStringLiteral("ThemeList.xml of the app package: ") + packaged.error();
            QDomDocument list = packaged.value();
            // The installed list must be read before the write below, which replaces this same
            // file.
            const auto installed = AIRWebUtils::readXMLFile(dest);
            // An unreadable installed list cannot contribute entries; the
            // package's list replaces it.
            if (installed.hasValue())
                list = mergeThemeLists(list, installed.value());
            const auto written = AIRWebUtils::writeFileToDisk(target, kThemeList, QDomNode(list));
            if (written.failed())
                return written.error();
        } else if (const Result<void> copied = AtomicFile::copy(entry.absoluteFilePath(), dest);
                   copied.failed()) {
            return copied.error();
        }
    }
    return {};
}

Result<bool> ResourceVersionUpdate::run(const QString& appFolder, const QString& storageFolder,
                                        const QString& version) {
    const auto notCopied = Result<bool>::of(false);
    const QString appInfo = storageFolder + QLatin1Char('/') + ManageConstants::FILE_APP_INFO;
    QDomDocument doc;
    if (!QFileInfo::exists(appInfo)) {
        QDomElement root = doc.createElement(QStringLiteral("mobileAppInfo"));
        QDomElement v = doc.createElement(QStringLiteral("resourceVNo"));
        v.appendChild(doc.createTextNode(version));
        root.appendChild(v);
        doc.appendChild(root);
    } else {
        // White-space-only text is kept here, so it is still there when the document is written
        // back.
        const auto read = AIRWebUtils::readXMLFile(appInfo, false);
        if (read.failed())
            return Result<bool>::fail(read.error());
        // The file existed a moment ago but is gone now; nothing is recorded or copied in this
        // run.
        if (!read.hasValue())
            return notCopied;
        doc = read.value();
        // DOM elements are handles into the shared tree, so the edits to root and v below change
        // doc itself.
        QDomElement root = doc.documentElement();
        QDomElement v = Xml::child(root, QStringLiteral("resourceVNo"));
        const QString recorded = v.isNull() ? QString() : v.text();
        // The test is for equal text, not for a newer number: with "12" recorded, "11" leads to a
        // copy just as "13" does. An empty or absent record counts as outdated.
        if (!recorded.isEmpty() && recorded == version)
            return notCopied;
        if (v.isNull()) {
            v = doc.createElement(QStringLiteral("resourceVNo"));
            root.appendChild(v);
        }
        // The old text has to go first, otherwise "12" followed by "13" would read as "1213".
        while (v.hasChildNodes())
            v.removeChild(v.firstChild());
        v.appendChild(doc.createTextNode(version));
    }
    const auto written =
        AIRWebUtils::writeFileToDisk(storageFolder, ManageConstants::FILE_APP_INFO, QDomNode(doc));
    if (written.failed())
        return Result<bool>::fail(written.error());
    // The version is already on disk at this point, so an app folder without projectResources is
    // also recorded as done and reports that nothing was copied.
    const QString source = appFolder + QLatin1Char('/') + kResources;
    if (!QFileInfo(source).isDir())
        return notCopied;
    const QString error = mergeCopy(source, storageFolder + QLatin1Char('/') + kResources);
    if (!error.isEmpty())
        return Result<bool>::fail(error);
    return Result<bool>::of(true);
}

} // namespace zorv
