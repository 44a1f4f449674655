#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zorv {

// A zip archive built in memory entry by entry, whose serialised length is
// known exactly after every addition without serialising it again: each
// entry is deflated once when added, and the length is the sum of the
// headers and compressed data that serialise() writes. What the server
// batches need, where the size test runs after every entry.
class ZipBatchArchive {
public:
    // Deflates the data under the name (UTF-8, "/" separators).
    Result<qint64> add(const QString& name, const QByteArray& data);

    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The exact length of serialise().
    qint64 serialisedSize() const;
    QByteArray serialise() const;

private:
    struct Entry {
        QByteArray name;
        QByteArray compressed;
        quint32 crc = 0;
        quint32 size = 0;
        quint16 dosTime = 0;
        quint16 dosDate = 0;
    };
    QList<Entry> m_entries;
};

} // namespace zorv
