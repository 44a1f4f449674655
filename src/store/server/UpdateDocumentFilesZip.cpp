/*
 * Packs package entries into zip archives and posts them one after another. initSave() starts the
 * first batch; sendBatch() fills an archive from m_start, notes in m_next where it stopped and
 * sends it; answered() moves m_start up to m_next and either sends again or reports the end. A
 * failure ends the chain through finish() and leaves the count of entries accepted before it. The
 * batches share these index members, so one must be answered before the next is built.
 */
#include "store/server/UpdateDocumentFilesZip.h"

#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "store/AIRWebConstants.h"
#include "store/package/ZipBatchArchive.h"
#include "store/server/DataController.h"
#include "store/server/ValidateResponse.h"

namespace zorv {

UpdateDocumentFilesZip::UpdateDocumentFilesZip(QString docId, QObject* parent)
    : QObject(parent), m_docId(std::move(docId)) {}

UpdateDocumentFilesZip::~UpdateDocumentFilesZip() {
    if (m_request)
        m_request->cancel();
}

std::optional<QByteArray> UpdateDocumentFilesZip::entryBytes(const PackageFileEntry& entry) {
    if (const auto* image = std::get_if<QImage>(&entry.data))
        return PackageFileEntry::encodeBitmap(*image);
    if (const auto* node = std::get_if<QDomNode>(&entry.data))
        return Xml::toCompactBytes(*node);
    if (const auto* bytes = std::get_if<QByteArray>(&entry.data))
        return *bytes;
    return std::nullopt;
}

// Keeps answered() from sending an archive with nothing in it when the entries left have no data.
bool UpdateDocumentFilesZip::hasDataFrom(int index) const {
    for (int i = index; i < m_entries.size(); ++i)
        if (!std::holds_alternative<std::monostate>(m_entries.at(i).data))
            return true;
    return false;
}

void UpdateDocumentFilesZip::initSave(const QList<PackageFileEntry>& entries) {
    m_entries = entries;
    m_start = 0;
    m_accepted = 0;
    m_batches = 0;
    sendBatch();
}

void UpdateDocumentFilesZip::finish(const EventName& type, const QVariantMap& data) {
    UIEvent event(type, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, event);
}

void UpdateDocumentFilesZip::sendBatch() {
    ZipBatchArchive archive;
    int i = m_start;
    while (i < m_entries.size()) {
        const PackageFileEntry& entry = m_entries.at(i++);
        const auto bytes = entryBytes(entry);
        if (!bytes)
            continue;
        // No bytes from a picture mean that encoding failed, while an empty QByteArray entry is
        // added as an empty file.
        if (bytes->isEmpty() && std::holds_alternative<QImage>(entry.data)) {
            finish(AIRWebConstants::EVENT_SAVE_FAILED,
                   ValidateResponse::fault(ValidateResponse::STR_SERVER_FAILURE,
                                           QStringLiteral("Cannot encode the picture ") +
                                               entry.fileName));
            return;
        }
        const auto added = archive.add(entry.fileName, *bytes);
        if (added.failed()) {
            finish(AIRWebConstants::EVENT_SAVE_FAILED,
                   ValidateResponse::fault(ValidateResponse::STR_SERVER_FAILURE, added.error()));
            return;
        }
        // With sizes of 900,000, 1,800,000 and 2,700,000 after three entries, the loop stops at
        // the third and m_next points to the fourth.
        if (added.value() > INT_BATCH_LIMIT)
            break;
    }
    m_next = i;
    ++m_batches;

    auto* request = new DataController(this);
    m_request = request;
    EventDispatcher::instance().addEventListener(
        request, QZEventConstants::EVENT_REQ_RESULT, this, QStringLiteral("batch"),
        [this, request](Event& e) {
            // Released before answered() runs, since that may call sendBatch(), which stores the
            // next request in m_request; clearing the pointer afterwards would hide that request
            // from the destructor's cancel().
            EventDispatcher::instance().removeAllListenersOn(request);
            request->deleteLater();
            m_request = nullptr;
            answered(e.data);
        });
    const QString content = QString::fromLatin1(archive.serialise().toBase64());
    request->send(
        DataController::address(AIRWebConstants::URL_SAVE_DOCUMENT_RESOURCE_ZIP,
                                {{QStringLiteral("timeStamp"), DataController::timeStampText()},
                                 {QStringLiteral("docId"), m_docId}}),
        {{QStringLiteral("fileContent"), content}});
}

void UpdateDocumentFilesZip::answered(const QVariantMap& result) {
    if (!ValidateResponse::isSuccess(result)) {
        // Batches already accepted stay on the server; no more are sent.
        finish(AIRWebConstants::EVENT_SAVE_FAILED, result);
        return;
    }
    m_accepted = m_next;
    m_start = m_next;
    if (hasDataFrom(m_start)) {
        sendBatch();
        return;
    }
    // The rest has no data and counts as accepted: if the last two of five entries are without
    // data and the batch ended at 3, the count goes from 3 to 5.
    m_accepted = static_cast<int>(m_entries.size());
    finish(AIRWebConstants::EVENT_SAVE_COMPLETE, result);
}

} // namespace zorv
