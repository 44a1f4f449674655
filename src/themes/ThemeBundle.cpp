/*
 * Installs a zip of theme folders in two stages: unpack into a temporary sibling of the template
 * folder, then move each accepted theme across by renaming. An unpacking error returns before any
 * theme is moved. The temporary folder is deleted when its object goes out of scope, taking along
 * whatever was not moved. Themes move in name order, and the first move that fails ends the
 * install with an error naming that theme.
 */
#include "themes/ThemeBundle.h"

#include "store/package/PackageZip.h"
#include "themes/ThemeEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

namespace zorv {

namespace {
// Moves a staged theme folder into place: whole when the theme is new, else
// file by file over the installed one, after checking that no file of the one
// stands where the other has a folder.
QString moveTheme(const QString& from, const QString& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!QFileInfo::exists(to)) {
        fs::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), ec);
        return ec ? QString::fromStdString(ec.message()) : QString();
    }
    if (!QFileInfo(to).isDir())
        return QStringLiteral("%1 is not a folder").arg(to);
    // The list is complete before anything moves, because the renames below take files out of the
    // tree being walked.
    QStringList files;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(from).relativeFilePath(it.next()));
    // Every path is checked before the first rename, so a clash found here leaves this installed
    // theme untouched.
    for (const QString& rel : files) {
        if (QFileInfo(to + QLatin1Char('/') + rel).isDir())
            return QStringLiteral("%1 is a folder in the installed theme").arg(rel);
        const QStringList parts = rel.split(QLatin1Char('/'));
        QString sofar = to;
        // The last part is the file itself and is left out: for "a/b/c.png" the folders "a" and
        // "a/b" are checked.
        for (int i = 0; i + 1 < parts.size(); ++i) {
            sofar += QLatin1Char('/') + parts[i];
            if (QFileInfo::exists(sofar) && !QFileInfo(sofar).isDir())
                return QStringLiteral("%1 is a file in the installed theme").arg(parts[i]);
        }
    }
    // Files of the same path are replaced; installed files that the bundle does not have stay.
    for (const QString& rel : files) {
        const QString dst = to + QLatin1Char('/') + rel;
        if (!QDir().mkpath(QFileInfo(dst).absolutePath()))
            return QStringLiteral("Cannot create the folder for %1").arg(rel);
        fs::rename(QFile::encodeName(from + QLatin1Char('/') + rel).constData(),
                   QFile::encodeName(dst).constData(), ec);
        if (ec)
            return QString::fromStdString(ec.message());
    }
    return {};
}
} // namespace

Result<ThemeBundle::Installed> ThemeBundle::install(const QByteArray& zip,
                                                    const QString& templateFolder) {
    using R = Result<Installed>;
    // Cleaning drops a trailing slash, so "/s/template/" has the parent "/s" and staging lands
    // beside the template folder, not in it.
    const QString target = QDir::cleanPath(QFileInfo(templateFolder).absoluteFilePath());
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(target))
        return R::fail(QStringLiteral("Cannot create the folder %1").arg(target));
    // Renaming does not work across file systems, which is why staging is not in the system's
    // temporary folder.
    QTemporaryDir staging(parent + QStringLiteral("/.bundle-XXXXXX"));
    if (!staging.isValid())
        return R::fail(QStringLiteral("Cannot unpack the bundle: %1").arg(staging.errorString()));
    const QString unpacked = staging.path() + QStringLiteral("/template");
    const auto result = PackageZip::unpackBytes(zip, unpacked);
    if (result.failed())
        return R::fail(result.error());

    Installed installed;
    installed.skipped = result.value().skipped;
    const QFileInfoList top = QDir(unpacked).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    QStringList modules;
    for (const QFileInfo& fi : top) {
        // Loose files, links and folders with unsuitable names are reported as skipped and do not
        // fail the install, so a success may list no modules.
        if (fi.isDir() && !fi.isSymLink() && ThemeEntry::isValidModuleName(fi.fileName()))
            modules.append(fi.fileName());
        else
            installed.skipped.append(fi.fileName());
    }
    for (const QString& module : modules) {
        const QString error =
            moveTheme(unpacked + QLatin1Char('/') + module, target + QLatin1Char('/') + module);
        if (!error.isEmpty())
            return R::fail(
                QStringLiteral("The theme %1 cannot be installed: %2").arg(module, error));
        installed.modules.append(module);
    }
    return R::of(installed);
}

} // namespace zorv
