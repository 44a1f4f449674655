#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zorv {

// The three folders the app works in. Each can be set by environment:
// ZORV_APP_DIR (read-only resources: assets/, config/, projectResources/),
// ZORV_STORAGE_DIR (the app's storage folder) and ZORV_DOCUMENTS_DIR (the
// device's documents folder). Without ZORV_APP_DIR the resources are looked
// for beside the binary: share/zorv of its install prefix, then the binary's
// own folder (where the build puts links to the source tree's resources).
class Paths {
public:
    static Paths& instance();

    QString appFolder() const;
    // Where the resources are looked for, in order (one folder when set).
    QStringList appFolderCandidates() const;
    // Whether the folder holds the app's resources.
    static bool holdsAppResources(const QString& folder);
    QString storageFolder() const;
    QString documentsFolder() const;
    void setAppFolder(const QString& folder) { m_app = folder; }
    void setStorageFolder(const QString& folder) { m_storage = folder; }
    void setDocumentsFolder(const QString& folder) { m_documents = folder; }

    // A path of the app package ("assets/xml/labels.xml") made absolute.
    QString appFile(const QString& relative) const;
    QString storageFile(const QString& relative) const;

    // Resolves a relative name under root; none when it would leave root
    // (".." segments, absolute names, backslashes, drive letters).
    static std::optional<QString> resolveUnder(const QString& root, const QString& relative);
    static bool isSafeRelativeName(const QString& relative);

private:
    Paths() = default;
    QString m_app, m_storage, m_documents;
};

} // namespace zorv
