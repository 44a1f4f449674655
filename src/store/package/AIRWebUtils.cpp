/*
 * Reads, writes and resets files and folders for the rest of the app and passes zip work on to
 * PackageZip. The three readers share readAll, which settles whether a path is missing, unreadable
 * or good, and they only convert its bytes. Writing goes through one method that first resolves
 * the name under the given folder, then creates missing folders, then writes through AtomicFile.
 * No state is kept between calls, and messages show paths with the platform's separators.
 */
#include "store/package/AIRWebUtils.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zorv {

namespace {

QString native(const QString& p) {
    return QDir::toNativeSeparators(p);
}

// Missing file: none; a folder or an unreadable file: a failure.
Result<QByteArray> readAll(const QString& file) {
    const QFileInfo fi(file);
    if (!fi.exists())
        return Result<QByteArray>::none();
    if (fi.isDir())
        return Result<QByteArray>::fail(
            QStringLiteral("%1 is a folder, not a file").arg(native(file)));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Result<QByteArray>::fail(
            QStringLiteral("Cannot read %1: %2").arg(native(file), f.errorString()));
    QByteArray bytes = f.readAll();
    // A read that breaks off still returns the bytes it got, so the error state is checked before
    // they are accepted as the whole file.
    if (f.error() != QFileDevice::NoError)
        return Result<QByteArray>::fail(
            QStringLiteral("Cannot read %1: %2").arg(native(file), f.errorString()));
    return Result<QByteArray>::of(std::move(bytes));
}

} // namespace

Result<QString> AIRWebUtils::readFile(const QString& file) {
    auto bytes = readAll(file);
    // No value means either a failure or a missing file; the two are kept apart so that callers
    // can treat a missing file as normal.
    if (!bytes.hasValue())
        return bytes.failed() ? Result<QString>::fail(bytes.error()) : Result<QString>::none();
    return Result<QString>::of(QString::fromUtf8(bytes.value()));
}

Result<QByteArray> AIRWebUtils::readBytes(const QString& file) {
    return readAll(file);
}

Result<QDomDocument> AIRWebUtils::readXMLFile(const QString& file, bool ignoreWhitespace) {
    auto bytes = readAll(file);
    if (!bytes.hasValue())
        return bytes.failed() ? Result<QDomDocument>::fail(bytes.error())
                              : Result<QDomDocument>::none();
    Result<QDomDocument> parsed = Xml::parse(bytes.value(), ignoreWhitespace);
    if (!parsed.ok())
        return Result<QDomDocument>::fail(
            QStringLiteral("%1 is not well-formed XML: %2").arg(native(file), parsed.error()));
    return Result<QDomDocument>::of(parsed.value());
}

Result<QString> AIRWebUtils::writeFileToDisk(const QString& folder, const QString& name,
                                             const FileData& data) {
    using R = Result<QString>;
    // The cleaned form is also what the resolved file is compared with below, to detect a name
    // that means the folder itself.
    const QString root = QDir::cleanPath(folder);
    if (name.endsWith(QLatin1Char('/'))) {
        QString rel = name;
        // All closing slashes are cut: "media//" becomes "media", and "/" becomes empty, which
        // stands for root itself.
        while (rel.endsWith(QLatin1Char('/')))
            rel.chop(1);
        const auto dir =
            rel.isEmpty() ? std::optional<QString>(root) : Paths::resolveUnder(root, rel);
        if (!dir)
            return R::none();
        if (!QDir().mkpath(*dir))
            return R::fail(QStringLiteral("Cannot create the folder %1").arg(native(*dir)));
        return R::none();
    }
    const auto file = Paths::resolveUnder(root, name);
    // Refused names and names that resolve to the folder itself end here, before anything is
    // created on disk.
    if (!file || *file == root)
        return R::none();
    // Placed after the name check, so a refused name returns nothing even when there is no data;
    // no parent folder is created in this case.
    if (std::holds_alternative<std::monostate>(data))
        return R::of(*file);

    const QString dir = QFileInfo(*file).absolutePath();
    if (!QDir().mkpath(dir))
        return R::fail(QStringLiteral("Cannot create the folder %1").arg(native(dir)));
    // With the empty case handled above, only bytes or an XML node remain, so the second std::get
    // cannot throw.
    const QByteArray bytes = std::holds_alternative<QByteArray>(data)
                                 ? std::get<QByteArray>(data)
                                 : Xml::toCompactBytes(std::get<QDomNode>(data));
    const Result<void> written = AtomicFile::write(*file, bytes);
    if (written.failed())
        return R::fail(written.error());
    return R::of(*file);
}

Result<QByteArray> AIRWebUtils::doFileZip(const QString& folder) {
    return PackageZip::pack(folder);
}

Result<PackageZip::Unpacked> AIRWebUtils::doFileUnzip(const QString& zipFile,
                                                      const QString& folder) {
    return PackageZip::unpack(zipFile, folder);
}

Result<QString> AIRWebUtils::writePackage(const QString& folder, const QString& packageFile) {
    return PackageZip::packToFile(folder, packageFile);
}

Result<QString> AIRWebUtils::resetFolder(const QString& folder) {
    using R = Result<QString>;
    const QString path = QDir::cleanPath(folder);
    const QFileInfo fi(path);
    // isDir follows links, so a link to a folder is excluded here; emptying it would delete the
    // contents of the folder it points to.
    if (fi.isDir() && !fi.isSymLink()) {
        if (!QDir(path).removeRecursively())
            return R::fail(QStringLiteral("Cannot empty the folder %1").arg(native(path)));
    } else if (fi.exists() || fi.isSymLink()) {
        // Removes a plain file or the link itself. A dangling link does not count as existing,
        // hence the separate link test in the condition.
        if (!QFile::remove(path))
            return R::fail(QStringLiteral("Cannot remove %1").arg(native(path)));
    }
    if (!QDir().mkpath(path))
        return R::fail(QStringLiteral("Cannot create the folder %1").arg(native(path)));
    return R::of(path);
}

} // namespace zorv
