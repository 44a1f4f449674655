/*
 * Writes a whole byte array to a path, all or nothing.
 */
#include "export/ExportFile.h"

#include <QSaveFile>

namespace zorv {

bool ExportFile::save(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // A short write skips commit(), and QSaveFile then drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Could not write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace zorv
