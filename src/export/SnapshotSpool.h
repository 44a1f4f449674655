#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryFile>

namespace zorv {

// The snapshots of an export run, kept in a temporary file as they are made
// rather than in memory: a long presentation gives hundreds of JPEGs, and the
// writers read them back one at a time. The file goes with the spool.
class SnapshotSpool {
public:
    struct Span {
        qint64 offset = 0;
        qint64 size = 0;
    };

    // A spool file in `folder` (the system's temporary folder when empty).
    explicit SnapshotSpool(const QString& folder = {});

    // False, with the reason in error(), once the file cannot take a snapshot;
    // later snapshots are refused too, so that none goes missing unnoticed.
    bool append(const QByteArray& jpeg);
    int count() const { return int(m_spans.size()); }
    qint64 bytes() const { return m_size; }
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Where snapshot i lies in the file, and its bytes (empty when unreadable).
    Span span(int i) const { return m_spans.at(i); }
    QByteArray read(int i);
    QString fileName() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
    QList<Span> m_spans;
    qint64 m_size = 0;
    QString m_error;
};

} // namespace zorv
