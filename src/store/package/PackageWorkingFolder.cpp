/*
 * Keeps track of the folder an open presentation is unpacked in and of the files registered for
 * reading. Changing the folder first deletes the default one, then resets the given one through
 * AIRWebUtils.
 */
#include "store/package/PackageWorkingFolder.h"

#include "platform/Paths.h"
#include "store/AIRWebConstants.h"
#include "store/package/AIRWebUtils.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace zorv {

PackageWorkingFolder::PackageWorkingFolder(QString storageFolder)
    : m_storage(std::move(storageFolder)) {}

QString PackageWorkingFolder::storageFolder() const {
    return m_storage.isEmpty() ? Paths::instance().storageFolder() : m_storage;
}

QString PackageWorkingFolder::defaultFolder() const {
    QString name = AIRWebConstants::STR_TEMPORARY_FOLDER;
    // The last character is cut unchecked, so the constant has to end in its "/".
    name.chop(1);
    return QDir::cleanPath(storageFolder() + QLatin1Char('/') + name);
}

Result<QString> PackageWorkingFolder::setTemporaryFolder(const std::optional<QString>& folder) {
    const QString standard = defaultFolder();
    if (QFileInfo::exists(standard) && !QDir(standard).removeRecursively())
        return Result<QString>::fail(
            QStringLiteral("Cannot empty the folder %1").arg(QDir::toNativeSeparators(standard)));
    // Cleared before the new folder is made, so a failed reset leaves no working folder set; a
    // failed deletion above keeps the previous one.
    m_folder.reset();
    if (!folder)
        return Result<QString>::none();
    auto made = AIRWebUtils::resetFolder(*folder);
    if (made.hasValue())
        m_folder = made.value();
    return made;
}

void PackageWorkingFolder::setDocumentFile(const QString& fileName, const QString& path) {
    m_files.append({fileName, path});
}

} // namespace zorv
