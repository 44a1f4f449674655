/*
 * Builds a zip archive in memory in two phases. add() compresses one entry and keeps it with its
 * checksum and time; serialise() later lays the kept entries out as local records, a central
 * directory and an end record. Compression happens only in add(), so serialise() can run
 * repeatedly and entries can still be added afterwards. serialisedSize() does the same layout as
 * plain arithmetic, so the header lengths, putEntryFields() and serialise() have to change
 * together.
 */
#include "store/package/ZipBatchArchive.h"

#include "store/package/PackageZip.h"

#include <QDateTime>
#include <QtEndian>
#include <zlib.h>

namespace zorv {

namespace {
// Header lengths without the name and data. The local one is a 4-byte signature, 24 bytes from
// putEntryFields() and a 2-byte extra length: 30. The central one is 4 + 2 (made by) + 24 + 8
// (four 16-bit fields) + 4 (attributes) + 4 (offset): 46.
constexpr qint64 kLocalHeader = 30;
constexpr qint64 kCentralHeader = 46;
constexpr qint64 kEndRecord = 22;
constexpr quint16 kVersion = 20;
constexpr quint16 kUtf8Flag = 0x0800;
constexpr quint16 kDeflate = 8;

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// What the local and the central header of an entry both carry, from the
// version needed to extract to the name's length.
template <class Entry> void putEntryFields(QByteArray& out, const Entry& e) {
    put16(out, kVersion);
    put16(out, kUtf8Flag);
    put16(out, kDeflate);
    put16(out, e.dosTime);
    put16(out, e.dosDate);
    put32(out, e.crc);
    put32(out, static_cast<quint32>(e.compressed.size()));
    put32(out, e.size);
    put16(out, static_cast<quint16>(e.name.size()));
}

// Negative window bits give a raw deflate stream, as zip entries need, without the zlib header and
// trailer. The buffer has the size deflateBound() promises to be enough, so one Z_FINISH call must
// reach Z_STREAM_END; any other result is a failure.
Result<QByteArray> deflateRaw(const QByteArray& data, int level) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return Result<QByteArray>::fail(QStringLiteral("deflate cannot start"));
    QByteArray out;
    out.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const qsizetype produced = static_cast<qsizetype>(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return Result<QByteArray>::fail(QStringLiteral("deflate failed"));
    out.truncate(produced);
    return Result<QByteArray>::of(out);
}
} // namespace

Result<qint64> ZipBatchArchive::add(const QString& name, const QByteArray& data) {
    // No zip64 here: a batch is a few megabytes.
    if (data.size() >= qint64(0xFFFFFFFF) || m_entries.size() >= 0xFFFF)
        return Result<qint64>::fail(QStringLiteral("entry too large for a batch: ") + name);
    auto compressed = deflateRaw(data, PackageZip::compressionLevelFor(name));
    if (compressed.failed())
        return Result<qint64>::fail(compressed.error());
    Entry e;
    e.name = name.toUtf8();
    e.compressed = compressed.value();
    e.size = static_cast<quint32>(data.size());
    e.crc = static_cast<quint32>(crc32(crc32(0L, Z_NULL, 0),
                                       reinterpret_cast<const Bytef*>(data.constData()),
                                       static_cast<uInt>(data.size())));
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Local time in DOS form, with seconds in steps of two: 13:45:31 gives 13 << 11 | 45 << 5 | 15
    // = 28079.
    e.dosTime = static_cast<quint16>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    // DOS years count from 1980, so earlier ones are raised to it: 5 March 2024 gives 44 << 9 | 3
    // << 5 | 5 = 22629.
    e.dosDate =
        static_cast<quint16>(((qMax(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    m_entries.append(std::move(e));
    // The length already includes the new entry. The failure returns above come before the append,
    // so they leave the archive unchanged.
    return Result<qint64>::of(serialisedSize());
}

qint64 ZipBatchArchive::serialisedSize() const {
    qint64 size = kEndRecord;
    // The name counts twice because it follows both headers. One entry with a 5-byte name and 100
    // compressed bytes makes 22 + 30 + 46 + 10 + 100 = 208.
    for (const Entry& e : m_entries)
        size += kLocalHeader + kCentralHeader + 2 * e.name.size() + e.compressed.size();
    return size;
}

QByteArray ZipBatchArchive::serialise() const {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(serialisedSize()));
    QList<quint32> offsets;
    for (const Entry& e : m_entries) {
        // Taken before the signature is written, because the central directory points at the start
        // of the local header.
        offsets.append(static_cast<quint32>(out.size()));
        put32(out, 0x04034b50);
        putEntryFields(out, e);
        put16(out, 0); // extra
        out.append(e.name);
        out.append(e.compressed);
    }
    const quint32 centralStart = static_cast<quint32>(out.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries.at(i);
        put32(out, 0x02014b50);
        put16(out, (3 << 8) | kVersion); // made on Unix
        putEntryFields(out, e);
        put16(out, 0); // extra
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        // With Unix as the maker, the upper 16 bits hold the file mode: a regular file with
        // permissions 0644.
        put32(out, 0100644u << 16);
        put32(out, offsets.at(i));
        out.append(e.name);
    }
    // Measured before the end record adds its own bytes.
    const quint32 centralSize = static_cast<quint32>(out.size()) - centralStart;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count goes out twice: entries on this disk and entries in total, equal in a single-disk
    // archive.
    put16(out, static_cast<quint16>(m_entries.size()));
    put16(out, static_cast<quint16>(m_entries.size()));
    put32(out, centralSize);
    put32(out, centralStart);
    put16(out, 0);
    return out;
}

} // namespace zorv
