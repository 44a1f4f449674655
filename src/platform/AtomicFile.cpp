#include "platform/AtomicFile.h"

#include <QDir>
#include <QSaveFile>

namespace zorv {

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
    const QString shown = name.isEmpty() ? QDir::toNativeSeparators(path) : name;
    const auto failure = [&shown](const QString& why) {
        return Result<void>::fail(QStringLiteral("Cannot write %1: %2").arg(shown, why));
    };
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return failure(out.errorString());
    QString writeError;
    const Put put = [&out, &writeError](const char* data, qint64 size) {
        if (out.write(data, size) == size)
            return true;
        writeError = out.errorString();
        return false;
    };
    const QString stopped = produce(put);
    if (!writeError.isEmpty() || !stopped.isEmpty()) {
        out.cancelWriting();
        return failure(!writeError.isEmpty() ? writeError : stopped);
    }
    // commit() flushes, syncs to disk and renames; on any error it removes
    // the temporary file and leaves the target alone.
    if (!out.commit())
        return failure(out.errorString());
    return {};
}

} // namespace zorv
