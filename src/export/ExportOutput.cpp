#include "export/ExportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

namespace zorv {

namespace {
constexpr int kAttempts = 16;

std::filesystem::path fsPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(reinterpret_cast<const char8_t*>(utf8.constData()));
}
} // namespace

QString ExportOutput::reserveBeside(const QString& path, QString* error) {
    // Made as a plain new file, not a private temporary one, so that the
    // export gets the rights the user's files get (those of a package).
    QString why;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString candidate = QStringLiteral("%1.%2").arg(path).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
        why = file.errorString();
        if (QFileInfo::exists(candidate))
            continue;
        break;
    }
    if (error)
        *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
    return {};
}

bool ExportOutput::replace(const QString& written, const QString& path, QString* error) {
    // A file replaced keeps its own rights, as a package does.
    if (const QFileInfo existing(path); existing.isFile())
        QFile::setPermissions(written, existing.permissions());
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
