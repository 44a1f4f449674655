#pragma once

#include <QString>

namespace zorv {

// The app's storage folder as a path. Holds what start-up assigns; assigning
// null or the empty text means the platform's storage folder
// (Paths::storageFolder, read at each use so a changed platform folder is
// followed).
class StorageFolder {
public:
    StorageFolder() = default;
    StorageFolder& operator=(const QString& path) {
        m_assigned = path;
        return *this;
    }
    QString path() const;
    operator QString() const { return path(); }
    bool isEmpty() const { return path().isEmpty(); }

    friend bool operator==(const StorageFolder& a, const QString& b) { return a.path() == b; }
    friend QString operator+(const StorageFolder& a, const QString& b) { return a.path() + b; }
    friend QString operator+(const StorageFolder& a, const char* b) {
        return a.path() + QString::fromUtf8(b);
    }
    friend QString operator+(const StorageFolder& a, QLatin1Char b) { return a.path() + b; }
    friend QString operator+(const StorageFolder& a, QChar b) { return a.path() + b; }
    friend QString operator+(const QString& a, const StorageFolder& b) { return a + b.path(); }

private:
    QString m_assigned;
};

} // namespace zorv
