#pragma once

#include "platform/Result.h"
#include "store/package/PackageZip.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zorv {

// Reads every entry of a zip archive held in memory, in archive order, with
// the package limits on entry count and unpacked size. Names come back as the
// archive holds them (a server archive names its parts "/content.xml"); the
// caller decides where they may go.
class ZipEntryReader {
public:
    struct Entry {
        QString name;
        QByteArray data;
    };

    static Result<QList<Entry>> read(const QByteArray& zip, const PackageLimits& limits = {});
};

} // namespace zorv
