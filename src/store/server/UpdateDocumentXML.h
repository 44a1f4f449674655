#pragma once

#include "store/package/PackageFileEntry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace zorv {

class UpdateDocumentFilesZip;
class UIEvent;

// One save of a server presentation: hands the upload entries to an
// UpdateDocumentFilesZip and reports "saveComplete" (no data) or "saveFailed"
// (the failed result object) on this object.
class UpdateDocumentXML : public QObject {
    Q_OBJECT
public:
    explicit UpdateDocumentXML(QObject* parent = nullptr);
    ~UpdateDocumentXML() override;

    // Reports "saveComplete" within the call when there are no entries.
    void saveAllChanges(const QString& docId, const QList<PackageFileEntry>& entries);

    // Entries (from the start of the list) the server has accepted.
    int acceptedCount() const { return m_accepted; }

private:
    void filesComplete(UIEvent& event);
    void filesFailed(UIEvent& event);
    void dropWriter();

    QPointer<UpdateDocumentFilesZip> m_writer;
    int m_accepted = 0;
};

} // namespace zorv
