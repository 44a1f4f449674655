/*
 * Stores snapshots end to end in one temporary file and keeps the offset and size of each for
 * reading by index. An error on opening or appending is kept and blocks later appends.
 */
#include "export/SnapshotSpool.h"

#include <QDir>

namespace zorv {

SnapshotSpool::SnapshotSpool(const QString& folder)
    : m_file(QDir(folder.isEmpty() ? QDir::tempPath() : folder)
                 .filePath(QStringLiteral("zorv-snapshots-XXXXXX"))) {
    if (!m_file.open())
        m_error = QStringLiteral("Could not make a file for the snapshots in %1: %2")
                      .arg(QDir::toNativeSeparators(folder.isEmpty() ? QDir::tempPath() : folder),
                           m_file.errorString());
}

bool SnapshotSpool::append(const QByteArray& jpeg) {
    if (!ok())
        return false;
    // The seek is needed because read() moves the file position. Snapshots of 100 and 50 bytes get
    // the spans {0, 100} and {100, 50}; a failed write adds no span.
    if (!m_file.seek(m_size) || m_file.write(jpeg) != jpeg.size() || !m_file.flush()) {
        m_error = QStringLiteral("Could not keep snapshot %1 in %2: %3")
                      .arg(count() + 1)
                      .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString());
        return false;
    }
    m_spans.append(Span{m_size, jpeg.size()});
    m_size += jpeg.size();
    return true;
}

QByteArray SnapshotSpool::read(int i) {
    // The index must lie in 0 to count() - 1.
    const Span s = m_spans.at(i);
    if (!m_file.seek(s.offset))
        return {};
    QByteArray bytes = m_file.read(s.size);
    return bytes.size() == s.size ? bytes : QByteArray();
}

} // namespace zorv
