/*
 * Turns a folder tree into a zip archive and turns such an archive back into a folder. Packing
 * lists the files, deflates them all in memory on a few threads, lets libzip wrap the finished
 * streams into an archive held in a memory buffer, then drains that buffer into a byte array or an
 * atomically written file. Both unpack calls open the archive their own way and meet in
 * unpackArchive, which checks all entries first, writes them into a staging folder beside the
 * target and moves the tree over last. Inner helpers report failure as text, an empty string
 * meaning success; the outer functions wrap this in a Result.
 */
#include "store/package/PackageZip.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace zorv {

namespace {

// Size of the buffer used while unpacking; drain reads in steps of up to sixteen times this, which
// is 4 MiB.
constexpr qint64 kChunk = 256 * 1024;

// Discards the archive without writing changes, so an early return while packing never produces a
// half-built archive. After a successful zip_close the pointer has to be released, because libzip
// has freed the archive by then.
struct ZipDiscard {
    void operator()(zip_t* z) const {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

// Drops one reference to a source. libzip takes over a reference when a source is successfully
// added to or opened as an archive, so ownership has to be given up or doubled with
// zip_source_keep at that point.
struct SourceFree {
    void operator()(zip_source_t* s) const {
        if (s)
            zip_source_free(s);
    }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

// Covers the early returns only: it ignores the result of zip_fclose, so the success path in
// writeFileEntry releases the handle and closes it by hand to see the error.
struct FileClose {
    void operator()(zip_file_t* f) const {
        if (f)
            zip_fclose(f);
    }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, FileClose>;

// The text from libzip belongs to the error object, and fromUtf8 copies it, so the result stays
// valid after zip_error_fini.
QString errorText(zip_error_t* e) {
    return QString::fromUtf8(zip_error_strerror(e));
}

// Groups the codes that mean an entry is encrypted, so that the user hears about a password and
// not about damage.
bool isLocked(int code) {
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP;
}

QString errorText(int code) {
    // Builds a temporary error object because libzip gives texts only for those; the text is
    // copied out before the object is finished.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString text = errorText(&e);
    zip_error_fini(&e);
    return text;
}

// End of central directory of an archive without entries: libzip writes no
// archive at all for that case.
QByteArray emptyArchive() {
    // 22 bytes is the length of this record without an archive comment. The bytes left at zero
    // give no entries, a directory of no length and no comment.
    QByteArray z(22, '\0');
    z[0] = 'P';
    z[1] = 'K';
    z[2] = 5;
    z[3] = 6;
    return z;
}

// One file found by collect. The path opens it on disk, while the name is relative to the folder
// first passed in, with "/" between parts, and becomes the entry name.
struct PackItem {
    QString path;
    QString name;
    qint64 size = 0;
    time_t mtime = 0;
};

// Depth first, each folder in the file system's own order.
bool collect(const QString& dir, const QString& prefix, QList<PackItem>& out, QString& error) {
    // The prefix is empty at the top and otherwise ends in "/", so a.png inside Pictures gets the
    // name "Pictures/a.png". On failure the list may already hold some files, so callers use it
    // only when the result is true.
    QDir d(dir);
    if (!d.isReadable()) {
        error = QStringLiteral("Cannot read the folder %1").arg(QDir::toNativeSeparators(dir));
        return false;
    }
    // Hidden and system entries have to be asked for, or they would silently be missing from the
    // package.
    const auto entries = d.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& fi : entries) {
        // Tested before isDir and isFile because both follow links: a link to a parent folder
        // would otherwise make the recursion go round in circles.
        if (fi.isSymLink())
            continue;
        if (fi.isDir()) {
            if (!collect(fi.filePath(), prefix + fi.fileName() + QLatin1Char('/'), out, error))
                return false;
        } else if (fi.isFile()) {
            if (!fi.isReadable()) {
                error = QStringLiteral("Cannot read the file %1")
                            .arg(QDir::toNativeSeparators(fi.filePath()));
                return false;
            }
            out.append({fi.filePath(), prefix + fi.fileName(), fi.size(),
                        time_t(fi.lastModified().toSecsSinceEpoch())});
        }
    }
    return true;
}

// One entry deflated ahead of the archive: raw deflate data with its CRC and
// size, which libzip copies into the archive as it is.
struct Deflated {
    // The complete compressed stream; size and crc describe the bytes before compression, as a zip
    // entry needs them.
    QByteArray data;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    time_t mtime = 0;
    // Read offset into data, used only by deflatedSource and set back to 0 at each open.
    zip_uint64_t position = 0;
    zip_error_t error{}; // all zero: as zip_error_init leaves it
    // Empty when the file was deflated. Worker threads leave their error text here and
    // buildArchive looks at it after they have finished.
    QString failure;
};

Deflated deflateFile(const PackItem& item) {
    Deflated out;
    out.mtime = item.mtime;
    QByteArray raw;
    // A file listed with size 0 is not opened at all; raw stays empty and the marker takes its
    // place below.
    if (item.size > 0) {
        QFile f(item.path);
        if (!f.open(QIODevice::ReadOnly)) {
            out.failure = QStringLiteral("Cannot read %1: %2").arg(item.name, f.errorString());
            return out;
        }
        raw = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            out.failure = QStringLiteral("Cannot read %1: %2").arg(item.name, f.errorString());
            return out;
        }
    }
    // The replacement comes before size and CRC are taken, so both describe the marker: an empty
    // file becomes an entry of 8 bytes with the marker's CRC.
    if (raw.isEmpty())
        raw = PackageZip::emptyFileMarker();
    out.size = zip_uint64_t(raw.size());
    out.crc = zip_uint32_t(
        crc32_z(0, reinterpret_cast<const Bytef*>(raw.constData()), size_t(raw.size())));

    z_stream zs{};
    // The negative window size asks zlib for raw deflate data without its own header and trailer,
    // which is the form a zip entry holds.
    if (deflateInit2(&zs, PackageZip::compressionLevelFor(item.name), Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        out.failure = QStringLiteral("Cannot pack %1: the compressor did not start").arg(item.name);
        return out;
    }
    // With an output buffer of deflateBound bytes a single deflate call with Z_FINISH can take all
    // the input, so there is no loop and any result but Z_STREAM_END counts as failure. The buffer
    // is cut to the bytes really produced afterwards.
    out.data.resize(qsizetype(deflateBound(&zs, uLong(raw.size()))));
    zs.next_in = reinterpret_cast<Bytef*>(raw.data());
    zs.avail_in = uInt(raw.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data.data());
    zs.avail_out = uInt(out.data.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.data.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        out.failure = QStringLiteral("Cannot pack %1: the compressor failed").arg(item.name);
    return out;
}

// Deflates every item, on a few threads: pictures are large and each is
// independent of the others.
std::vector<Deflated> deflateAll(const QList<PackItem>& items) {
    // One slot per item is made up front. Each index is handed out once, so threads write to
    // different slots and need no lock, and the results keep the order of items whichever thread
    // finishes first.
    std::vector<Deflated> results(size_t(items.size()));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        // The atomic increment gives every caller its own index. A worker stops when it draws one
        // at or past the end, so a large file delays only the thread that has it.
        for (qsizetype i; (i = next++) < items.size();)
            results[size_t(i)] = deflateFile(items.at(i));
    };
    // Counts the calling thread: with 8 cores and 3 files this gives 3, so two threads are started
    // and the caller is the third. With 20 files it gives 4.
    const int wanted =
        int(qMin<qsizetype>(qBound(1, QThread::idealThreadCount(), 4), items.size()));
    std::vector<std::thread> pool;
    for (int t = 1; t < wanted; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads; the calling one does the rest
        }
    }
    work();
    // The workers refer to locals of this function, so all of them have to end before it returns.
    for (auto& t : pool)
        t.join();
    return results;
}

// The callback through which libzip reads one Deflated. It owns nothing: userdata points into the
// vector in buildArchive, which has to outlive the archive, and so ZIP_SOURCE_FREE has nothing to
// free.
zip_int64_t deflatedSource(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* d = static_cast<Deflated*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Rewinds on every open, so the source can be read from the start more than once.
        d->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t left = zip_uint64_t(d->data.size()) - d->position;
        // At the end of the data n becomes 0, which tells libzip that the stream is finished.
        const zip_uint64_t n = qMin(len, left);
        std::memcpy(data, d->data.constData() + d->position, size_t(n));
        d->position += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // Checks that libzip's buffer is large enough for the structure; if not, it records the
        // error in d->error and gives null.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &d->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = d->size;
        st->comp_size = zip_uint64_t(d->data.size());
        // Declaring the data as deflated already, with its CRC and both sizes, is what lets libzip
        // copy the stream without compressing it again. These fields have to match what
        // deflateFile produced.
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = d->crc;
        st->mtime = d->mtime;
        st->encryption_method = ZIP_EM_NONE;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                    ZIP_STAT_MTIME | ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&d->error, data, len);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list has to end with -1. Seeking is not offered, since the source is only read from
        // front to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&d->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Builds the archive in a memory buffer source and returns that source, or
// none for a folder without files.
Result<SourcePtr> buildArchive(const QString& folder) {
    const QFileInfo root(folder);
    if (!root.isDir())
        return Result<SourcePtr>::fail(
            QStringLiteral("The folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));
    QList<PackItem> items;
    QString error;
    // The absolute path keeps the listed files reachable independently of how the folder was
    // given.
    if (!collect(root.absoluteFilePath(), QString(), items, error))
        return Result<SourcePtr>::fail(error);
    if (items.isEmpty())
        return Result<SourcePtr>::none();
    // A package beyond the unpacking limits could never be opened again.
    qint64 total = 0;
    // Added up from the listed sizes before deflateAll runs, because that step holds the
    // compressed form of every file in memory at once.
    for (const PackItem& item : items)
        total += item.size;
    if (items.size() > PackageLimits::kMaxEntries || total > PackageLimits::kMaxTotalBytes)
        return Result<SourcePtr>::fail(
            QStringLiteral("The folder %1 holds %2 files of %3 bytes in all, more than a package "
                           "may hold (%4 files, %5 bytes)")
                .arg(QDir::toNativeSeparators(folder))
                .arg(items.size())
                .arg(total)
                .arg(PackageLimits::kMaxEntries)
                .arg(PackageLimits::kMaxTotalBytes));

    std::vector<Deflated> deflated = deflateAll(items);
    // Declaration order matters here. The archive below is destroyed first, then this guard
    // finishes the error objects, and the vector goes last, so libzip never calls back into freed
    // memory.
    const auto cleanup = qScopeGuard([&deflated] {
        for (Deflated& d : deflated)
            zip_error_fini(&d.error);
    });
    // Checked in list order, so with several failures the first file in the list is the one
    // reported.
    for (const Deflated& d : deflated) {
        if (!d.failure.isEmpty())
            return Result<SourcePtr>::fail(d.failure);
    }

    zip_error_t zerr;
    zip_error_init(&zerr);
    SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &zerr));
    // On success the archive takes over the only reference to the buffer, and the keep below adds
    // a second. On failure the buffer still belongs to SourcePtr, which frees it.
    ZipPtr za(buffer ? zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zerr) : nullptr);
    if (!za) {
        const QString text = errorText(&zerr);
        zip_error_fini(&zerr);
        return Result<SourcePtr>::fail(QStringLiteral("Cannot pack: %1").arg(text));
    }
    zip_error_fini(&zerr);
    // The archive now holds a reference; keep ours for reading the result.
    zip_source_keep(buffer.get());

    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& name = items[i].name;
        // Keeps the address of a vector element until the archive is closed, so the vector must
        // not grow or move after this loop starts.
        zip_source_t* src = zip_source_function(za.get(), deflatedSource, &deflated[size_t(i)]);
        const zip_int64_t index =
            src ? zip_file_add(za.get(), name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes the source over only when it succeeds; after a failure it still
            // has to be freed here.
            if (src)
                zip_source_free(src);
            return Result<SourcePtr>::fail(
                QStringLiteral("Cannot pack %1: %2").arg(name, errorText(zip_get_error(za.get()))));
        }
    }
    // Here libzip reads all the sources through deflatedSource and writes the archive into the
    // buffer; the loop above only registered them. On failure the archive stays open, and ZipPtr
    // discards it.
    if (zip_close(za.get()) < 0)
        return Result<SourcePtr>::fail(
            QStringLiteral("Cannot pack the folder %1: %2")
                .arg(QDir::toNativeSeparators(folder), errorText(zip_get_error(za.get()))));
    za.release(); // freed by a successful zip_close
    return Result<SourcePtr>::of(std::move(buffer));
}

// Reads a finished buffer source through a sink, chunk by chunk.
template <typename Sink> QString drain(zip_source_t* src, Sink&& sink) {
    // The sink gets each chunk with its length and returns an empty string to go on or an error
    // text to stop. The source is closed on every path after a successful open, and stays owned by
    // the caller.
    if (zip_source_open(src) < 0)
        return errorText(zip_source_error(src));
    zip_stat_t st;
    zip_stat_init(&st);
    QString error;
    if (zip_source_stat(src, &st) < 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = errorText(zip_source_error(src));
    } else {
        // Never larger than the archive itself, so a small one does not cost a full 4 MiB buffer.
        QByteArray chunk(int(qMin<zip_uint64_t>(st.size, kChunk * 16)), Qt::Uninitialized);
        zip_uint64_t left = st.size;
        while (left > 0 && error.isEmpty()) {
            const zip_int64_t n = zip_source_read(src, chunk.data(), zip_uint64_t(chunk.size()));
            // The size is known and bytes are still due, so even a plain end of data is an error
            // here.
            if (n <= 0) {
                error = errorText(zip_source_error(src));
                break;
            }
            left -= zip_uint64_t(n);
            error = sink(chunk.constData(), qint64(n));
        }
    }
    zip_source_close(src);
    return error;
}

QString nativePath(const QString& p) {
    return QDir::toNativeSeparators(p);
}

bool isEmptyFolder(const QString& path) {
    // Hidden and system entries count as content. Without them a folder holding only a dot file
    // would pass for empty.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                              QDir::System);
}

// Moves the unpacked tree into the target: a rename of the whole folder when
// the target is absent or empty, else file by file after checking that no
// file would land on a folder or the other way round.
QString moveInto(const QString& staging, const QString& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const QFileInfo t(target);
    if (t.exists() && !t.isDir())
        return QStringLiteral("%1 is not a folder").arg(nativePath(target));
    // If rmdir fails, the folder still exists, the test below is false and the files are moved one
    // by one instead.
    if (t.exists() && isEmptyFolder(target))
        QDir().rmdir(target);
    // Asks the file system afresh, since t may still hold what it saw before rmdir.
    if (!QFileInfo::exists(target)) {
        fs::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData(),
                   ec);
        if (ec)
            return QStringLiteral("Cannot move the unpacked files into %1: %2")
                .arg(nativePath(target), QString::fromStdString(ec.message()));
        return {};
    }

    QStringList files, folders;
    {
        QList<PackItem> items;
        QString error;
        if (!collect(staging, QString(), items, error))
            return error;
        for (const PackItem& i : items)
            files.append(i.name);
    }
    // All files are checked before the first is moved, so a clash between a file and a folder is
    // found while the target is still unchanged.
    for (const QString& rel : files) {
        const QFileInfo dst(target + QLatin1Char('/') + rel);
        if (dst.isDir())
            return QStringLiteral("%1 is a folder in %2; the package holds a file of that name")
                .arg(rel, nativePath(target));
        QString sofar;
        const QStringList parts = rel.split(QLatin1Char('/'));
        // Walks the folders above the file, leaving out its own name: for "a/b/c.png" it checks
        // "a" and then "a/b".
        for (int i = 0; i + 1 < parts.size(); ++i) {
            sofar += (i ? QStringLiteral("/") : QString()) + parts[i];
            const QFileInfo anc(target + QLatin1Char('/') + sofar);
            if (anc.exists() && !anc.isDir())
                return QStringLiteral("%1 is a file in %2; the package holds a folder of that name")
                    .arg(sofar, nativePath(target));
        }
    }
    for (const QString& rel : files) {
        const QString dst = target + QLatin1Char('/') + rel;
        if (!QDir().mkpath(QFileInfo(dst).absolutePath()))
            return QStringLiteral("Cannot create the folder %1")
                .arg(nativePath(QFileInfo(dst).absolutePath()));
        // An existing file of the same name is replaced; files in the target that the package does
        // not name stay.
        fs::rename(QFile::encodeName(staging + QLatin1Char('/') + rel).constData(),
                   QFile::encodeName(dst).constData(), ec);
        if (ec)
            return QStringLiteral("Cannot move %1 into %2: %3")
                .arg(rel, nativePath(target), QString::fromStdString(ec.message()));
    }
    // Folders that came only from folder entries.
    QStringList stack{QString()};
    // Walks the staging tree from its root, the empty string, with a stack in place of recursion.
    // Folders whose files have been moved are still there and are visited too, which does no harm
    // because mkpath accepts a folder that exists.
    while (!stack.isEmpty()) {
        const QString rel = stack.takeLast();
        const auto subs = QDir(staging + QLatin1Char('/') + rel)
                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& sub : subs) {
            const QString r = rel.isEmpty() ? sub : rel + QLatin1Char('/') + sub;
            QDir().mkpath(target + QLatin1Char('/') + r);
            stack.append(r);
        }
    }
    return {};
}

// One unpack under way: the archive, where its entries go and what has been
// written so far.
struct UnpackRun {
    zip_t* za = nullptr;
    QString label;
    // A reference, so the limits given to unpackArchive have to live as long as the run.
    const PackageZip::Limits& limits;
    QString root; // the staging folder
    PackageZip::Unpacked report{};
    // Folders already made for file entries, so that hundreds of pictures in one folder need a
    // single mkpath.
    QSet<QString> madeFolders{};
    QByteArray chunk = QByteArray(int(kChunk), Qt::Uninitialized);
    // Bytes really inflated over all entries so far, held against maxTotalBytes apart from the
    // declared sizes.
    qint64 inflated = 0;
};

QString damaged(zip_t* za, const QString& label) {
    return QStringLiteral("The package %1 is damaged: %2").arg(label, errorText(zip_get_error(za)));
}

// The entry count, once every entry's name and declared size are within the
// limits; nothing is written before.
Result<zip_int64_t> checkedEntryCount(zip_t* za, const QString& label,
                                      const PackageZip::Limits& limits) {
    using R = Result<zip_int64_t>;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0)
        return R::fail(QStringLiteral("The package %1 cannot be read").arg(label));
    if (count > limits.maxEntries)
        return R::fail(QStringLiteral("The package %1 holds %2 entries, more than the %3 allowed")
                           .arg(label)
                           .arg(count)
                           .arg(limits.maxEntries));
    // Stays at or below maxTotalBytes throughout the loop, so the subtraction below cannot wrap.
    // With a limit of 100 and 70 declared so far, an entry of 40 is refused because 40 is more
    // than the 30 left.
    zip_uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) < 0)
            return R::fail(damaged(za, label));
        // Before any folder is made: a name thousands of folders deep would
        // leave a tree that ordinary tools cannot remove.
        if (const QString fault = limits.nameFault(
                (st.valid & ZIP_STAT_NAME) && st.name ? QByteArray(st.name) : QByteArray());
            !fault.isEmpty())
            return R::fail(QStringLiteral("The package %1 holds %2").arg(label, fault));
        // Compared before adding: zip64 sizes near 2^64 would wrap the sum.
        const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (size > zip_uint64_t(limits.maxTotalBytes) - declared)
            return R::fail(QStringLiteral("The package %1 would unpack to more than %2 bytes")
                               .arg(label)
                               .arg(limits.maxTotalBytes));
        declared += size;
    }
    return R::of(count);
}

// Inflates an opened entry into out, held to the size it declares: one that
// lies is stopped at its first byte past it, not at the package's total.
QString copyEntryBytes(UnpackRun& run, zip_file_t* zf, const QString& name,
                       zip_uint64_t declaredSize, QFile& out) {
    // Never above declaredSize when a round starts. For a declared 10 bytes the first read asks
    // for up to 11; if 10 arrive, the next asks for 1 and gets 0, which ends the entry. An
    // eleventh byte is refused before it is written.
    zip_uint64_t entryBytes = 0;
    for (;;) {
        // One byte past what is left is enough to catch a lie.
        const zip_uint64_t want =
            std::min<zip_uint64_t>(zip_uint64_t(run.chunk.size()), declaredSize - entryBytes + 1);
        const zip_int64_t n = zip_fread(zf, run.chunk.data(), want);
        if (n < 0)
            return QStringLiteral("The package %1 is damaged: %2: %3")
                .arg(run.label, name, errorText(zip_file_get_error(zf)));
        if (n == 0)
            return {};
        entryBytes += zip_uint64_t(n);
        if (entryBytes > declaredSize)
            return QStringLiteral("The package %1 is damaged: %2 holds more than "
                                  "the %3 bytes it declares")
                .arg(run.label, name)
                .arg(declaredSize);
        // Counted before the write, so the chunk that crosses the total limit does not reach the
        // disk.
        run.inflated += n;
        if (run.inflated > run.limits.maxTotalBytes)
            return QStringLiteral("The package %1 would unpack to more than %2 bytes")
                .arg(run.label)
                .arg(run.limits.maxTotalBytes);
        if (out.write(run.chunk.constData(), n) != n)
            return QStringLiteral("The package %1 cannot be unpacked: %2: %3")
                .arg(run.label, name, out.errorString());
    }
}

// Writes the file entry index as the file path; empty when it came out whole.
QString writeFileEntry(UnpackRun& run, zip_uint64_t index, const QString& name,
                       const QString& path) {
    // A link would point the presentation at a file outside the package.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // For entries made on Unix the upper 16 bits hold the file mode. Attributes of 0xA1FF0000 give
    // the mode 0xA1FF, whose type bits 0xA000 mean a symbolic link. Other systems give these bits
    // no such meaning, so they are not tested there.
    if (zip_file_get_external_attributes(run.za, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
        return QStringLiteral("The package %1 holds a link (%2) in place of a file; "
                              "Zorv opens only packages of plain files")
            .arg(run.label, name);
    zip_stat_t st;
    zip_stat_init(&st);
    // The size is required because copyEntryBytes uses it as its bound.
    if (zip_stat_index(run.za, index, 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        return QStringLiteral("The package %1 is damaged: %2 has no size").arg(run.label, name);
    ZipFilePtr zf(zip_fopen_index(run.za, index, 0));
    // Has to come before the general case below, which would call a locked package damaged.
    if (!zf && isLocked(zip_error_code_zip(zip_get_error(run.za))))
        return QStringLiteral("The package %1 is locked with a password; Zorv opens "
                              "only packages without one")
            .arg(run.label);
    if (!zf)
        return QStringLiteral("The package %1 is damaged: %2: %3")
            .arg(run.label, name, errorText(zip_get_error(run.za)));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("The package %1 cannot be unpacked: %2: %3")
            .arg(run.label, name, out.errorString());
    if (const QString error = copyEntryBytes(run, zf.get(), name, st.size, out); !error.isEmpty())
        return error;
    // release keeps ZipFilePtr from closing the handle a second time. zip_fclose returns its error
    // code directly, hence the text is made from the code and not from the archive.
    const int closeError = zip_fclose(zf.release());
    if (closeError != 0)
        return QStringLiteral("The package %1 is damaged: %2: %3")
            .arg(run.label, name, errorText(closeError));
    // QFile buffers its writes, so a full disk may show up only when close flushes them; the error
    // is therefore read after closing.
    out.close();
    if (out.error() != QFileDevice::NoError)
        return QStringLiteral("The package %1 cannot be unpacked: %2: %3")
            .arg(run.label, name, out.errorString());
    ++run.report.filesWritten;
    return {};
}

// Puts entry index into the staging folder: a folder entry as a folder, a
// file as its bytes; a name that would leave the folder is skipped and
// reported. Empty unless the package cannot be unpacked.
QString unpackEntry(UnpackRun& run, zip_uint64_t index) {
    // Gives the name as UTF-8, converted by libzip if the archive stored it in another encoding.
    const char* raw = zip_get_name(run.za, index, ZIP_FL_ENC_GUESS);
    if (!raw)
        return damaged(run.za, run.label);
    const QString name = QString::fromUtf8(raw);
    // In a zip a trailing "/" is what marks a folder, so this is noted before the slashes are cut
    // off: "Pictures/" becomes a folder entry with the path "Pictures".
    const bool folderEntry = name.endsWith(QLatin1Char('/'));
    QString rel = name;
    while (rel.endsWith(QLatin1Char('/')))
        rel.chop(1);
    const auto resolved = Paths::resolveUnder(run.root, rel);
    // A file entry that resolves to the staging folder itself has no name to be written under, so
    // it is reported as skipped. A folder entry that does so is already there and needs nothing,
    // which the next test settles.
    if (!resolved || (*resolved == run.root && !folderEntry)) {
        run.report.skipped.append(name);
        return {};
    }
    if (*resolved == run.root)
        return {};
    if (folderEntry) {
        if (!QDir().mkpath(*resolved))
            return QStringLiteral("The package %1 cannot be unpacked: the folder %2 "
                                  "cannot be created")
                .arg(run.label, name);
        return {};
    }
    const QString dir = QFileInfo(*resolved).absolutePath();
    // Archives need not hold entries for their folders, or may list them after their files, so the
    // folder is made on demand.
    if (!run.madeFolders.contains(dir)) {
        if (!QDir().mkpath(dir))
            return QStringLiteral("The package %1 cannot be unpacked: the folder for "
                                  "%2 cannot be created")
                .arg(run.label, name);
        run.madeFolders.insert(dir);
    }
    return writeFileEntry(run, index, name, *resolved);
}

// The shared second half of both unpack calls. It only borrows the archive, which the caller
// discards afterwards.
Result<PackageZip::Unpacked> unpackArchive(zip_t* za, const QString& label, const QString& folder,
                                           const PackageZip::Limits& limits) {
    using R = Result<PackageZip::Unpacked>;
    const Result<zip_int64_t> count = checkedEntryCount(za, label, limits);
    if (count.failed())
        return R::fail(count.error());

    // cleanPath also drops a trailing "/"; with it fileName would be empty, and the staging
    // folder's name is built from that.
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !targetInfo.isDir())
        return R::fail(QStringLiteral("%1 is not a folder").arg(nativePath(target)));
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent))
        return R::fail(QStringLiteral("Cannot create the folder %1").arg(nativePath(parent)));
    // Staging sits in the same parent as the target so that the final step can be a rename and not
    // a copy. For a target "talk" the folder is ".talk-unpack-" plus six characters chosen by
    // QTemporaryDir. removeStaleStaging looks for this pattern, so the two have to change
    // together.
    QTemporaryDir staging(parent + QStringLiteral("/.") + targetInfo.fileName() +
                          QStringLiteral("-unpack-XXXXXX"));
    if (!staging.isValid())
        return R::fail(QStringLiteral("Cannot unpack into %1: %2")
                           .arg(nativePath(parent), staging.errorString()));

    UnpackRun run{
        .za = za, .label = label, .limits = limits, .root = QDir::cleanPath(staging.path())};
    for (zip_int64_t i = 0; i < count.value(); ++i) {
        // Returning early is enough to clean up: the destructor of staging removes all that was
        // written so far.
        if (const QString error = unpackEntry(run, zip_uint64_t(i)); !error.isEmpty())
            return R::fail(error);
    }

    const QString moveError = moveInto(run.root, target);
    if (!moveError.isEmpty())
        return R::fail(moveError);
    // After a rename of the whole folder the staging path is gone and there is nothing left to
    // remove. After a move file by file it still holds the emptied folders, and automatic removal
    // stays on for them.
    if (!QFileInfo::exists(run.root))
        staging.setAutoRemove(false);
    return R::of(run.report);
}

// Turns the code of a failed open into a message. Because both callers open with ZIP_CHECKCONS,
// inconsistencies between the archive's records come up here and not halfway through unpacking.
QString openErrorText(int code, const QString& label) {
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("The file %1 is not a zip package").arg(label);
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_CRC:
        return QStringLiteral("The package %1 is damaged: %2").arg(label, errorText(code));
    case ZIP_ER_NOENT:
        return QStringLiteral("The package %1 does not exist").arg(label);
    case ZIP_ER_EXISTS:
        // Two entries of one name: which of them is the presentation is anyone's guess.
        return QStringLiteral("The package %1 is damaged: it holds two files of the same name")
            .arg(label);
    default:
        return QStringLiteral("The package %1 cannot be opened: %2").arg(label, errorText(code));
    }
}

} // namespace

QString PackageLimits::nameFault(const QByteArray& name) const {
    // Measured in bytes and not in characters, so a name in a non-Latin script reaches the limit
    // with fewer letters.
    if (name.size() > maxNameBytes)
        return QStringLiteral("an entry name of %1 bytes, more than the %2 allowed")
            .arg(name.size())
            .arg(maxNameBytes);
    int depth = 0;
    // Empty parts are not counted, so doubled or trailing slashes add no depth: "a//b/" counts 2.
    // The last part counts as well, which makes "Pictures/a.png" 2.
    for (const QByteArray& part : name.split('/'))
        if (!part.isEmpty())
            ++depth;
    if (depth > maxNameDepth)
        return QStringLiteral("an entry name nested %1 folders deep, more than the %2 allowed")
            .arg(depth)
            .arg(maxNameDepth);
    return {};
}

const QByteArray& PackageZip::emptyFileMarker() {
    // Made on first use, which C++ guards against several threads arriving at once; the workers in
    // deflateAll do call this together.
    static const QByteArray marker("<EMPTY/>");
    return marker;
}

int PackageZip::removeStaleStaging(const QString& folder) {
    // Resolved just as in unpackArchive, so the same folder argument leads to the same parent and
    // name.
    const QFileInfo target(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    QDir parent(target.absolutePath());
    // The pattern also matches the staging folder of an unpack still running, which is why this
    // has to come before any unpack into the folder. Symbolic links are left out, so only real
    // folders are removed.
    const QStringList stale =
        parent.entryList({QStringLiteral(".") + target.fileName() + QStringLiteral("-unpack-*")},
                         QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    int removed = 0;
    for (const QString& name : stale) {
        if (QDir(parent.filePath(name)).removeRecursively())
            ++removed;
    }
    return removed;
}

int PackageZip::compressionLevelFor(const QString& entryName) {
    static const char* const pictures[] = {".png", ".jpg", ".jpeg", ".gif"};
    for (const char* ext : pictures) {
        // Compared without regard to case, so "Pictures/A.PNG" gets level 0 too. The level changes
        // only how the stream is built; deflatedSource declares deflate either way.
        if (entryName.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return 0;
    }
    return 6;
}

Result<QByteArray> PackageZip::pack(const QString& folder) {
    auto built = buildArchive(folder);
    if (built.failed())
        return Result<QByteArray>::fail(built.error());
    // No value and no failure means a folder without files, for which the fixed empty archive
    // stands in.
    if (!built.hasValue())
        return Result<QByteArray>::of(emptyArchive());
    QByteArray bytes;
    const QString error = drain(built.value().get(), [&bytes](const char* data, qint64 n) {
        bytes.append(data, n);
        return QString();
    });
    if (!error.isEmpty())
        return Result<QByteArray>::fail(QStringLiteral("Cannot pack: %1").arg(error));
    return Result<QByteArray>::of(std::move(bytes));
}

Result<QString> PackageZip::packToFile(const QString& folder, const QString& packageFile) {
    // The archive is complete in memory before the disk is touched, so a file that cannot be read
    // leaves an existing package alone.
    auto built = buildArchive(folder);
    if (built.failed())
        return Result<QString>::fail(built.error());
    const QString dir = QFileInfo(packageFile).absolutePath();
    if (!QDir().mkpath(dir))
        return Result<QString>::fail(
            QStringLiteral("Cannot create the folder %1").arg(nativePath(dir)));
    // Refers to built, which lives until AtomicFile::write has returned. The callback passes
    // chunks from drain to put and stops at the first one that put refuses.
    const auto produce = [&built](const AtomicFile::Put& put) {
        if (!built.hasValue()) {
            const QByteArray empty = emptyArchive();
            put(empty.constData(), empty.size());
            return QString();
        }
        // A failed put carries its own reason; this one only stops the reading.
        return drain(built.value().get(), [&put](const char* data, qint64 n) {
            return put(data, n) ? QString() : QStringLiteral("write failed");
        });
    };
    const Result<void> written = AtomicFile::write(
        packageFile, produce, QStringLiteral("the package %1").arg(nativePath(packageFile)));
    if (written.failed())
        return Result<QString>::fail(written.error());
    return Result<QString>::of(packageFile);
}

Result<PackageZip::Unpacked> PackageZip::unpack(const QString& zipFile, const QString& folder,
                                                const Limits& limits) {
    const QString label = nativePath(zipFile);
    const QFileInfo fi(zipFile);
    // These two tests give a plain message for a missing path or a folder before libzip is asked.
    if (!fi.exists())
        return Result<Unpacked>::fail(QStringLiteral("The package %1 does not exist").arg(label));
    if (!fi.isFile())
        return Result<Unpacked>::fail(QStringLiteral("The package %1 is not a file").arg(label));
    int code = 0;
    ZipPtr za(zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za)
        return Result<Unpacked>::fail(openErrorText(code, label));
    return unpackArchive(za.get(), label, folder, limits);
}

Result<PackageZip::Unpacked> PackageZip::unpackBytes(const QByteArray& zip, const QString& folder,
                                                     const Limits& limits) {
    // There is no file name to show, so messages name the package by its size, such as "(5000
    // bytes)".
    const QString label = QStringLiteral("(%1 bytes)").arg(zip.size());
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to free the data. It reads straight from the caller's array, which
    // has to stay unchanged until the archive is discarded at the end of this function.
    SourcePtr src(zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &zerr));
    if (!src) {
        const QString text = errorText(&zerr);
        zip_error_fini(&zerr);
        return Result<Unpacked>::fail(
            QStringLiteral("The package %1 cannot be opened: %2").arg(label, text));
    }
    ZipPtr za(zip_open_from_source(src.get(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    if (!za) {
        // The code is taken out before zip_error_fini. On this path src still owns the source and
        // frees it.
        const int code = zip_error_code_zip(&zerr);
        zip_error_fini(&zerr);
        return Result<Unpacked>::fail(openErrorText(code, label));
    }
    zip_error_fini(&zerr);
    src.release(); // owned by the archive now
    return unpackArchive(za.get(), label, folder, limits);
}

} // namespace zorv
