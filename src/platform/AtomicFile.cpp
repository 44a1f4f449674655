/*
 * Replaces files so that readers see either the old content or the complete new one. Content that
 * is passed in or copied goes through the write overload with a producer, which relies on
 * QSaveFile. Libraries that open a file by name use reserveBeside first, fill and close that file,
 * then call replace, which does the sync and rename itself.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace zorv {

namespace {
constexpr int kReserveAttempts = 16;
constexpr qint64 kCopyChunk = 64 * 1024;

QString shownName(const QString& path, const QString& name) {
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;
}

QString cannotWrite(const QString& shown, const QString& why) {
    return QStringLiteral("Cannot write %1: %2").arg(shown, why);
}

// The char8_t pointer tells std::filesystem that the bytes are UTF-8, whatever the locale.
std::filesystem::path fsPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(reinterpret_cast<const char8_t*>(utf8.constData()));
}

// Empty when the file's bytes are on the disk, else why not.
QString syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool synced = ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int cause = errno;
    ::close(fd);
    return synced ? QString() : QString::fromLocal8Bit(std::strerror(cause));
}
} // namespace

Result<void> AtomicFile::write(const QString& path, const QByteArray& bytes, const QString& name) {
    // A failed put is reported by the writer itself.
    const auto whole = [&bytes](const Put& put) {
        put(bytes.constData(), bytes.size());
        return QString();
    };
    return write(path, whole, name);
}

Result<void> AtomicFile::write(const QString& path,
                               const std::function<QString(const Put&)>& produce,
                               const QString& name) {
    const QString shown = shownName(path, name);
    // Opens a temporary file beside the target; the target is not touched before commit.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return Result<void>::fail(cannotWrite(shown, out.errorString()));
    QString writeError;
    const Put put = [&out, &writeError](const char* data, qint64 size) {
        // A short write counts as a failure too, not only -1.
        if (out.write(data, size) == size)
            return true;
        writeError = out.errorString();
        return false;
    };
    const QString stopped = produce(put);
    // Checks both texts, because a producer may stop after a failed put and still answer empty.
    // The write error comes first, being the cause.
    if (!writeError.isEmpty() || !stopped.isEmpty()) {
        out.cancelWriting();
        return Result<void>::fail(cannotWrite(shown, !writeError.isEmpty() ? writeError : stopped));
    }
    // commit() flushes, syncs to disk and renames; on any error it removes
    // the temporary file and leaves the target alone.
    if (!out.commit())
        return Result<void>::fail(cannotWrite(shown, out.errorString()));
    return {};
}

Result<void> AtomicFile::copy(const QString& from, const QString& to, const QString& name) {
    QFile source(from);
    // The message names the target, as for any failed write, with the source's error as the
    // reason.
    if (!source.open(QIODevice::ReadOnly))
        return Result<void>::fail(cannotWrite(shownName(to, name), source.errorString()));
    return write(
        to,
        [&source](const Put& put) {
            QByteArray chunk;
            // Reads in pieces to keep memory use small: 150000 bytes go over as 65536, 65536 and
            // 18928. An empty source puts nothing and gives an empty target.
            while (!(chunk = source.read(kCopyChunk)).isEmpty())
                if (!put(chunk.constData(), chunk.size()))
                    return QString();
            // An empty read means either the end or a failure; only error() tells them apart, and
            // a failure must not be committed as a shortened copy.
            return source.error() == QFileDevice::NoError ? QString() : source.errorString();
        },
        name);
}

Result<QString> AtomicFile::reserveBeside(const QString& path, const QString& name) {
    // A plain new file, not a private temporary one, so that what replaces
    // the target gets the rights the user's files get.
    QString why;
    for (int attempt = 0; attempt < kReserveAttempts; ++attempt) {
        // Adds eight hex digits, padded with zeros: for "a.pdf" and the number 0x1a2b the name is
        // "a.pdf.00001a2b".
        const QString candidate = QStringLiteral("%1.%2").arg(path).arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile file(candidate);
        // NewOnly fails on an existing file, so another writer's file is never taken over. The
        // QFile closes on return and leaves the empty file for the caller.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return Result<QString>::of(candidate);
        why = file.errorString();
        // Only a name already taken is worth another try; if the candidate does not exist, the
        // cause lies elsewhere, such as a missing folder, and would recur.
        if (!QFileInfo::exists(candidate))
            break;
    }
    return Result<QString>::fail(cannotWrite(shownName(path, name), why));
}

Result<void> AtomicFile::replace(const QString& written, const QString& path, const QString& name) {
    const auto failure = [&](const QString& why) {
        QFile::remove(written);
        return Result<void>::fail(cannotWrite(shownName(path, name), why));
    };
    // Synced before the rename; otherwise a power loss could leave the target's name on a file
    // whose data never reached the disk.
    if (const QString unsynced = syncToDisk(written); !unsynced.isEmpty())
        return failure(unsynced);
    // Has to happen before the rename, while the old file's rights can still be read. With no old
    // file, the new one keeps its own.
    if (const QFileInfo existing(path); existing.isFile())
        QFile::setPermissions(written, existing.permissions());
    std::error_code renamed;
    // Replaces an existing target in one step, which QFile::rename refuses to do. Both paths must
    // be on one file system, hence a file beside the target.
    std::filesystem::rename(fsPath(written), fsPath(path), renamed);
    if (renamed)
        return failure(QString::fromStdString(renamed.message()));
    return {};
}

} // namespace zorv
