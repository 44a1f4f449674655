#pragma once

#include "platform/EventName.h"
#include "store/package/PackageFileEntry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zorv {

class DataController;

// Sends the parts of a server presentation in zip batches of about
// 2,000,000 bytes ("saveDocResourceZip.do", the archive Base64-encoded in
// the form field fileContent), one batch after the answer of the previous
// one. Reports "saveComplete" (data: the last answer's result object) or
// "saveFailed" (the failed result object) on this object. One object serves
// one save.
class UpdateDocumentFilesZip : public QObject {
    Q_OBJECT
public:
    // A batch ends with the entry after which the serialised archive is
    // longer than this; that entry stays in the batch.
    static constexpr qint64 INT_BATCH_LIMIT = 2000000;

    explicit UpdateDocumentFilesZip(QString docId, QObject* parent = nullptr);
    ~UpdateDocumentFilesZip() override;

    void initSave(const QList<PackageFileEntry>& entries);

    // How many entries (from the start of the list) the server has accepted.
    int acceptedCount() const { return m_accepted; }
    int batchesSent() const { return m_batches; }

    // The entry's bytes in a batch: a bitmap as JPEG at quality 100, an XML
    // tree as its compact UTF-8 text, bytes unchanged; none without data.
    static std::optional<QByteArray> entryBytes(const PackageFileEntry& entry);

private:
    void sendBatch();
    void answered(const QVariantMap& result);
    bool hasDataFrom(int index) const;
    void finish(const EventName& type, const QVariantMap& data);

    QString m_docId;
    QList<PackageFileEntry> m_entries;
    int m_start = 0;
    int m_next = 0;
    int m_accepted = 0;
    int m_batches = 0;
    QPointer<DataController> m_request;
};

} // namespace zorv
