/*
 * Empties the old "docs" folder of its packages, one at a time, into the documents folder. Each
 * file is first checked against the name it would take: a free name is used as it is, equal
 * content leaves the file where it was, and different content gets a numbered name. The two result
 * lists grow as the loop runs, so an early failure can still hand back what was finished.
 */
#include "store/DocsFolderMigration.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zorv {

namespace {
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

// Sizes are compared first, so files of different length are never read.
bool sameContent(const QString& a, const QString& b) {
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    const QByteArray da = digest(a);
    // An empty digest means the file could not be opened. It counts as different, or two
    // unreadable files would pass for identical copies.
    return !da.isEmpty() && da == digest(b);
}

// Counts up from 2 until a name is unused; inner dots stay, so "a.b.zorv" becomes "a.b (2).zorv".
QString freeName(const QDir& folder, const QFileInfo& file) {
    for (int n = 2;; ++n) {
        const QString candidate =
            QStringLiteral("%1 (%2).%3").arg(file.completeBaseName()).arg(n).arg(file.suffix());
        if (!folder.exists(candidate))
            return candidate;
    }
}

// A rename, or a copy and delete across file systems.
Result<void> move(const QString& from, const QString& to) {
    if (QFile::rename(from, to))
        return {};
    QFile source(from);
    if (!source.copy(to))
        return Result<void>::fail(source.errorString());
    if (!QFile::remove(from))
        return Result<void>::fail(QStringLiteral("cannot remove ") + from);
    return {};
}
} // namespace

Result<DocsFolderMigration::Moves> DocsFolderMigration::run(const QString& storageFolder,
                                                            const QString& documentsFolder,
                                                            const QStringList& extensions) {
    Moves out;
    const QDir docs(storageFolder + QStringLiteral("/docs"));
    // Nothing to move is a success with empty lists.
    if (!docs.exists() || documentsFolder.isEmpty())
        return Result<Moves>::of(out);
    QDir target(documentsFolder);
    if (!target.exists() && !QDir().mkpath(documentsFolder))
        return Result<Moves>::failKeeping(out, QStringLiteral("cannot create ") + documentsFolder);
    const QFileInfoList entries =
        docs.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : entries) {
        if (!extensions.contains(file.suffix()))
            continue;
        QString name = file.fileName();
        if (target.exists(name)) {
            if (sameContent(file.absoluteFilePath(), target.filePath(name))) {
                out.kept.append(name);
                continue;
            }
            name = freeName(target, file);
        }
        if (const Result<void> moved = move(file.absoluteFilePath(), target.filePath(name));
            moved.failed())
            return Result<Moves>::failKeeping(out, moved.error());
        // Added only after the move succeeded, and under the final name, which may be the numbered
        // one.
        out.moved.append(name);
    }
    return Result<Moves>::of(out);
}

} // namespace zorv
