/*
 * Picks the file name under which a presentation is saved and recognises packages by the server id
 * stored inside them. forServerPresentation cleans the name with fileSafe and lets firstFree try
 * numbered candidates, accepting an existing file only if serverIdOf finds the same id in it.
 * findByServerId runs the same id check over the whole documents folder. Nothing here creates or
 * changes a file, so a returned name is free only as of the moment of the check.
 */
#include "store/package/LocalPackageName.h"

#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <zip.h>

namespace zorv {

namespace {
// "docInfo.xml" is one server reply; anything bigger is not one.
constexpr zip_uint64_t kMaxDocInfoBytes = 1 << 20;
constexpr int kMaxCandidates = 1000;
// Applies to the cleaned name alone; a number such as " 2" and the extension come on top of it.
constexpr int kMaxNameLength = 200;

struct ArchiveCloser {
    // The archive is only read, so it is closed by discarding, which writes nothing back.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

bool unsafe(QChar c) {
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || kRefused.contains(c);
}
} // namespace

// The cut to the length limit comes before the trimming, so a blank or dot that the cut leaves at
// the end is removed too. For example " a/b. " becomes " a-b. " and then "a-b".
QString LocalPackageName::fileSafe(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        out.append(unsafe(c) ? QLatin1Char('-') : c);
    out = out.left(kMaxNameLength);
    const auto trim = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (!out.isEmpty() && trim(out.front()))
        out.remove(0, 1);
    while (!out.isEmpty() && trim(out.back()))
        out.chop(1);
    return out.isEmpty() ? QStringLiteral("Untitled") : out;
}

QString LocalPackageName::serverIdOf(const QString& packageFile) {
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(packageFile).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return {};
    // Without flags the lookup is case-sensitive and compares the full path, so only an entry at
    // the top of the archive matches.
    const zip_int64_t index = zip_name_locate(archive.get(), "docInfo.xml", 0);
    zip_stat_t st;
    // The size must be known and within the limit before it is used to allocate the buffer below.
    if (index < 0 || zip_stat_index(archive.get(), zip_uint64_t(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxDocInfoBytes)
        return {};
    // Declared after archive and therefore destroyed before it, so the entry is closed while its
    // archive is still open.
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
    if (!file)
        return {};
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    // A short read counts as unreadable, since the rest of the buffer would be uninitialized.
    if (zip_fread(file.get(), data.data(), st.size) != zip_int64_t(st.size))
        return {};
    const Result<QDomDocument> parsed = Xml::parse(data);
    if (!parsed.ok())
        return {};
    // The two shapes the permission check reads.
    const QDomElement root = parsed.value().documentElement();
    // Either the id attribute of a "document" child, or, when there is a "docinfo" child, the text
    // of "docId", which is looked up beside it under the root and not inside it.
    const QDomElement document = Xml::child(root, QStringLiteral("document"));
    if (!document.isNull())
        return document.attribute(QStringLiteral("id"));
    if (!Xml::child(root, QStringLiteral("docinfo")).isNull())
        return Xml::child(root, QStringLiteral("docId")).text();
    return {};
}

QString LocalPackageName::findByServerId(const QString& documents, const QString& docId,
                                         const QString& extension) {
    // serverIdOf returns an empty id for packages without one, so an empty docId would match the
    // first of those.
    if (docId.isEmpty() || documents.isEmpty())
        return {};
    const QFileInfoList packages =
        QDir(documents).entryInfoList({QStringLiteral("*.") + extension}, QDir::Files, QDir::Name);
    // The name filter ignores case, so the suffix is compared again exactly. Packages come sorted
    // by name, and the first match wins.
    for (const QFileInfo& package : packages)
        if (package.suffix() == extension && serverIdOf(package.absoluteFilePath()) == docId)
            return package.absoluteFilePath();
    return {};
}

std::optional<QString> LocalPackageName::forServerPresentation(const QString& documents,
                                                               const QString& name,
                                                               const QString& docId,
                                                               const QString& extension) {
    // Without a docId no existing file is accepted, so the save goes to a free name.
    return firstFree(documents, fileSafe(name), extension, [&docId](const QString& file) {
        return !docId.isEmpty() && serverIdOf(file) == docId;
    });
}

std::optional<QString>
LocalPackageName::firstFree(const QString& documents, const QString& stem, const QString& extension,
                            const std::function<bool(const QString&)>& mayReplace) {
    // For the stem "Plan" this tries "Plan", "Plan 2", "Plan 3" and so on up to "Plan 1000".
    for (int k = 1; k <= kMaxCandidates; ++k) {
        const QString candidate = k == 1 ? stem : QStringLiteral("%1 %2").arg(stem).arg(k);
        const auto file = Paths::resolveUnder(documents, candidate + QLatin1Char('.') + extension);
        if (!file)
            return std::nullopt;
        const QFileInfo info(*file);
        // A dangling link is not free: writing through it lands elsewhere.
        if (!info.exists() && !info.isSymLink())
            return file;
        // Folders and dangling links fail isFile and are passed over; an empty mayReplace accepts
        // no existing file.
        if (info.isFile() && mayReplace && mayReplace(*file))
            return file;
    }
    return std::nullopt;
}

bool LocalPackageName::sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The canonical path is empty for a file that does not exist, so two missing files do not
    // count as the same.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace zorv
