#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorv {

// The zip form of a presentation package, on libzip and zlib.
//
// Packing: every file of a folder tree becomes one deflated entry named by its
// path relative to the folder with "/" separators; folders get no entry; a file
// of zero bytes is stored as the eight bytes "<EMPTY/>". Symbolic links and
// special files are left out: a package carries its own bytes only. Entries
// are deflated on up to four threads before libzip writes the archive: deflate
// runs at some 35 MB/s on pictures whatever the level, and pictures are most
// of a package. A folder beyond the limits below is not packed.
//
// Unpacking: entries are written in archive order into a fresh sibling of the
// target folder and moved into the target only when every entry came out
// whole, so a broken package leaves the target as it was. An entry whose name
// would leave the target (absolute, "..", backslash, drive letter) is skipped
// and reported; "<EMPTY/>" is written as it is.
//
// Limits on unpacking, far beyond any real presentation (a few hundred
// entries, some tens of MB of pictures):
//   - at most 10,000 entries (PackageLimits::kMaxEntries);
//   - at most 1 GiB unpacked in all (PackageLimits::kMaxTotalBytes), checked against the sizes
//     the archive declares before anything is written and against the bytes
//     actually inflated while writing;
//   - an entry name of at most 1,024 bytes and 32 folders deep (a real one
//     is "Pictures/<name>.png"), checked before any folder is made.
// A package beyond them fails as a whole, and so does a damaged one; either
// leaves the target folder as it was.
struct PackageLimits {
    static constexpr qint64 kMaxEntries = 10000;
    static constexpr qint64 kMaxTotalBytes = qint64(1) << 30;
    static constexpr int kMaxNameBytes = 1024;
    static constexpr int kMaxNameDepth = 32;

    qint64 maxEntries = kMaxEntries;
    qint64 maxTotalBytes = kMaxTotalBytes;
    int maxNameBytes = kMaxNameBytes;
    int maxNameDepth = kMaxNameDepth;

    // Empty when the entry name is within the bounds, else what is wrong
    // with it ("an entry name nested 2000 folders deep, ...").
    QString nameFault(const QByteArray& name) const;
};

class PackageZip {
public:
    using Limits = PackageLimits;

    struct Unpacked {
        int filesWritten = 0;
        QStringList skipped; // entry names refused as leaving the target folder
    };

    static const QByteArray& emptyFileMarker();

    // The zip of the folder tree as bytes.
    static Result<QByteArray> pack(const QString& folder);
    // Packs the folder into packageFile through a temporary file that replaces
    // it only when complete; returns packageFile.
    static Result<QString> packToFile(const QString& folder, const QString& packageFile);

    static Result<Unpacked> unpack(const QString& zipFile, const QString& folder,
                                   const Limits& limits = {});
    static Result<Unpacked> unpackBytes(const QByteArray& zip, const QString& folder,
                                        const Limits& limits = {});

    // Removes the staging folders that unpacks into folder left behind when
    // the app was stopped half way (".<name>-unpack-*" beside it); returns how
    // many went. Run at start-up, before any unpack.
    static int removeStaleStaging(const QString& folder);

    // Deflate level for an entry: pictures are compressed already, so they
    // go as stored blocks inside the deflate stream (a fraction of a percent
    // larger, several times faster to pack); readers still see "deflate".
    static int compressionLevelFor(const QString& entryName);
};

} // namespace zorv
