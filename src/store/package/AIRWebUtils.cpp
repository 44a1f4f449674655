#include "store/package/AIRWebUtils.h"

#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zorv {

namespace {

QString native(const QString& p) {
    return QDir::toNativeSeparators(p);
}

// Missing file: none; a folder or an unreadable file: a failure.
PackageResult<QByteArray> readAll(const QString& file) {
    const QFileInfo fi(file);
    if (!fi.exists())
        return PackageResult<QByteArray>::none();
    if (fi.isDir())
        return PackageResult<QByteArray>::fail(
            QStringLiteral("%1 is a folder, not a file").arg(native(file)));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return PackageResult<QByteArray>::fail(
            QStringLiteral("Cannot read %1: %2").arg(native(file), f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return PackageResult<QByteArray>::fail(
            QStringLiteral("Cannot read %1: %2").arg(native(file), f.errorString()));
    return PackageResult<QByteArray>::of(std::move(bytes));
}

} // namespace

PackageResult<QString> AIRWebUtils::readFile(const QString& file) {
    auto bytes = readAll(file);
    if (!bytes.hasValue())
        return PackageResult<QString>{std::nullopt, bytes.error};
    return PackageResult<QString>::of(QString::fromUtf8(*bytes.value));
}

PackageResult<QByteArray> AIRWebUtils::readBytes(const QString& file) {
    return readAll(file);
}

PackageResult<QDomDocument> AIRWebUtils::readXMLFile(const QString& file, bool ignoreWhitespace) {
    auto bytes = readAll(file);
    if (!bytes.hasValue())
        return PackageResult<QDomDocument>{std::nullopt, bytes.error};
    Result<QDomDocument> parsed = Xml::parse(*bytes.value, ignoreWhitespace);
    if (!parsed.ok())
        return PackageResult<QDomDocument>::fail(
            QStringLiteral("%1 is not well-formed XML: %2").arg(native(file), parsed.error()));
    return PackageResult<QDomDocument>::of(parsed.value());
}

PackageResult<QString> AIRWebUtils::writeFileToDisk(const QString& folder, const QString& name,
                                                    const FileData& data) {
    using R = PackageResult<QString>;
    const QString root = QDir::cleanPath(folder);
    if (name.endsWith(QLatin1Char('/'))) {
        QString rel = name;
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
    if (!file || *file == root)
        return R::none();
    if (std::holds_alternative<std::monostate>(data))
        return R::of(*file);

    const QString dir = QFileInfo(*file).absolutePath();
    if (!QDir().mkpath(dir))
        return R::fail(QStringLiteral("Cannot create the folder %1").arg(native(dir)));
    const QByteArray bytes = std::holds_alternative<QByteArray>(data)
                                 ? std::get<QByteArray>(data)
                                 : Xml::toCompactBytes(std::get<QDomNode>(data));
    QSaveFile out(*file);
    if (!out.open(QIODevice::WriteOnly))
        return R::fail(QStringLiteral("Cannot write %1: %2").arg(native(*file), out.errorString()));
    if (out.write(bytes) != bytes.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return R::fail(QStringLiteral("Cannot write %1: %2").arg(native(*file), why));
    }
    if (!out.commit())
        return R::fail(QStringLiteral("Cannot write %1: %2").arg(native(*file), out.errorString()));
    return R::of(*file);
}

PackageResult<QByteArray> AIRWebUtils::doFileZip(const QString& folder) {
    return PackageZip::pack(folder);
}

PackageResult<PackageZip::Unpacked> AIRWebUtils::doFileUnzip(const QString& zipFile,
                                                             const QString& folder) {
    return PackageZip::unpack(zipFile, folder);
}

PackageResult<QString> AIRWebUtils::writePackage(const QString& folder,
                                                 const QString& packageFile) {
    return PackageZip::packToFile(folder, packageFile);
}

PackageResult<QString> AIRWebUtils::resetFolder(const QString& folder) {
    using R = PackageResult<QString>;
    const QString path = QDir::cleanPath(folder);
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink()) {
        if (!QDir(path).removeRecursively())
            return R::fail(QStringLiteral("Cannot empty the folder %1").arg(native(path)));
    } else if (fi.exists() || fi.isSymLink()) {
        if (!QFile::remove(path))
            return R::fail(QStringLiteral("Cannot remove %1").arg(native(path)));
    }
    if (!QDir().mkpath(path))
        return R::fail(QStringLiteral("Cannot create the folder %1").arg(native(path)));
    return R::of(path);
}

} // namespace zorv
