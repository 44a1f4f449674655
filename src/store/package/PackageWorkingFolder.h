#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <optional>

namespace zorv {

// One registered package file: the folder part inside the package ("" or
// ending in "/") and the file name.
struct PackageDocumentFile {
    QString fileName;
    QString path;
    // "/" + path + fileName, the key under which an open reports the file's text.
    QString key() const { return QStringLiteral("/") + path + fileName; }
};

// The working folder "veskTemp/" that holds the open presentation unpacked,
// and the registered package files an open reads. Meant to be held by the
// document store.
class PackageWorkingFolder {
public:
    // An empty storage folder means the platform's, read at each use.
    explicit PackageWorkingFolder(QString storageFolder = {});

    // "veskTemp" under the storage folder.
    QString defaultFolder() const;

    // The working folder, or none after a reset without a new folder.
    const std::optional<QString>& temporaryFolder() const { return m_folder; }
    // Deletes "veskTemp" under the storage folder with all its contents; a
    // given folder then becomes the working folder, created empty.
    Result<QString> setTemporaryFolder(const std::optional<QString>& folder);

    void setDocumentFile(const QString& fileName, const QString& path);
    const QList<PackageDocumentFile>& documentFiles() const { return m_files; }

private:
    QString storageFolder() const;

    QString m_storage;
    std::optional<QString> m_folder;
    QList<PackageDocumentFile> m_files;
};

} // namespace zorv
