/*
 * Copies a package to a new path without its ties to a server presentation. A package with no
 * server id is copied as it stands; one with an id is unpacked, loses its server parts and is
 * packed again. An existing target is refused before anything is written.
 */
#include "store/PackageDuplicate.h"

#include "store/package/LocalPackageName.h"
#include "store/package/PackageZip.h"
#include "store/server/DocPermissionEnforcer.h"
#include "store/server/ServerPictureRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zorv {

Result<QString> PackageDuplicate::make(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile())
        return Result<QString>::fail(QStringLiteral("There is no package at %1").arg(from));
    if (QFileInfo::exists(to))
        return Result<QString>::fail(QStringLiteral("%1 exists already").arg(to));
    if (LocalPackageName::serverIdOf(from).isEmpty()) {
        if (!QFile::copy(from, to))
            return Result<QString>::fail(QStringLiteral("%1 cannot be written").arg(to));
        return Result<QString>::of(to);
    }
    // Sits beside the target and is deleted with its content when the function returns, on
    // failures too.
    QTemporaryDir staging(QFileInfo(to).absolutePath() + QStringLiteral("/.duplicate-XXXXXX"));
    if (!staging.isValid())
        return Result<QString>::fail(staging.errorString());
    const auto unpacked = PackageZip::unpack(from, staging.path());
    if (unpacked.failed())
        return Result<QString>::fail(unpacked.error());
    QDir parts(staging.path());
    // A part the package does not have is fine, but one that cannot be removed ends the work
    // before the target is packed.
    for (const QString& serverPart :
         {DocPermissionEnforcer::FILE_DOC_INFO, ServerPictureRecord::FILE_NAME})
        if (parts.exists(serverPart) && !parts.remove(serverPart))
            return Result<QString>::fail(QStringLiteral("%1 cannot be left out").arg(serverPart));
    return PackageZip::packToFile(staging.path(), to);
}

} // namespace zorv
