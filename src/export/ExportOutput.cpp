#include "export/ExportOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace zorv {

namespace {
std::filesystem::path fsPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(reinterpret_cast<const char8_t*>(utf8.constData()));
}
} // namespace

QString ExportOutput::reserveBeside(const QString& path, QString* error) {
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return {};
    }
    return file.fileName();
}

bool ExportOutput::replace(const QString& written, const QString& path, QString* error) {
    std::error_code failure;
    std::filesystem::rename(fsPath(written), fsPath(path), failure);
    if (!failure)
        return true;
    if (error)
        *error =
            QStringLiteral("Cannot write %1: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(failure.message()));
    QFile::remove(written);
    return false;
}

} // namespace zorv
