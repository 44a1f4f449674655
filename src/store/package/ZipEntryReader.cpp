/*
 * Unpacks a zip held in memory through libzip, in two passes. The first checks the entry count,
 * the names and the declared sizes against the limits, so nothing is decompressed until the whole
 * directory has passed. The second reads the data and holds each entry to its declared size. Any
 * failure returns an error alone; entries already read are dropped.
 */
#include "store/package/ZipEntryReader.h"

#include <algorithm>
#include <memory>
#include <zip.h>

namespace zorv {

namespace {
// Discards rather than closes, since zip_close() is the call that writes changes back and this
// archive is only read.
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
} // namespace

Result<QList<ZipEntryReader::Entry>> ZipEntryReader::read(const QByteArray& zip,
                                                          const PackageLimits& limits) {
    using R = Result<QList<Entry>>;
    if (zip.isEmpty())
        return R::fail(QStringLiteral("The archive is empty"));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads straight from the caller's bytes, which
    // must stay unchanged until the archive is discarded at the end of read().
    zip_source_t* source =
        zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error);
    if (!source) {
        const QString message = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return R::fail(message);
    }
    // ZIP_CHECKCONS adds stricter consistency checks on opening. A successful open takes over the
    // source; after a failed one it is still ours, so only that branch frees it.
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        const QString message = QString::fromUtf8(zip_error_strerror(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        return R::fail(QStringLiteral("The archive cannot be read: ") + message);
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > limits.maxEntries)
        return R::fail(QStringLiteral("The archive holds too many entries"));
    // Stays at or below maxTotalBytes, so the subtraction in the loop cannot wrap. With a limit of
    // 100 and 60 declared so far, a size of 50 exceeds the 40 left and is refused.
    zip_uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // The size must be marked valid, because the second pass bounds its reads by it.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            return R::fail(QStringLiteral("The archive cannot be read"));
        // A missing name is checked as empty bytes, so no null pointer is turned into text.
        if (const QString fault = limits.nameFault(
                (st.valid & ZIP_STAT_NAME) && st.name ? QByteArray(st.name) : QByteArray());
            !fault.isEmpty())
            return R::fail(QStringLiteral("The archive holds %1").arg(fault));
        // Compared before adding: zip64 sizes near 2^64 would wrap the sum.
        if (st.size > zip_uint64_t(limits.maxTotalBytes) - declared)
            return R::fail(QStringLiteral("The archive is too large"));
        declared += st.size;
    }

    QList<Entry> entries;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st);
        Entry entry;
        entry.name = QString::fromUtf8(st.name);
        // Closed at the end of each round, and so before the archive it belongs to is discarded.
        std::unique_ptr<zip_file_t, FileCloser> file(
            zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file)
            return R::fail(QStringLiteral("The archive cannot be read: ") +
                           QString::fromUtf8(zip_strerror(archive.get())));
        char buffer[64 * 1024];
        // For a declared size of 100,000 the first request is 65,536 bytes and, if that is filled,
        // the second 34,465. An honest entry returns 34,464 of those, and a last request for one
        // byte then returns 0.
        for (;;) {
            // An entry is held to the size it declares; one byte past it is a lie.
            const zip_uint64_t want = std::min<zip_uint64_t>(
                sizeof buffer, st.size - zip_uint64_t(entry.data.size()) + 1);
            const zip_int64_t n = zip_fread(file.get(), buffer, want);
            if (n < 0)
                return R::fail(QStringLiteral("The archive is damaged: ") + entry.name);
            if (n == 0)
                break;
            if (zip_uint64_t(entry.data.size()) + zip_uint64_t(n) > st.size)
                return R::fail(
                    QStringLiteral("The archive is damaged: %1 holds more than it declares")
                        .arg(entry.name));
            // Counts the bytes really unpacked, as a second hold on the limit that the declared
            // sizes have already met.
            total += n;
            if (total > limits.maxTotalBytes)
                return R::fail(QStringLiteral("The archive is too large"));
            entry.data.append(buffer, qsizetype(n));
        }
        entries.append(std::move(entry));
    }
    return R::of(std::move(entries));
}

} // namespace zorv
