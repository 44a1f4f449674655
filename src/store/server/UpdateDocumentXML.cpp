/*
 * Runs a save through a child writer and passes its outcome on as an event of its own.
 * saveAllChanges() listens to the writer before starting it, since a failure can be reported
 * inside initSave(). Both outcomes go through dropWriter(), which takes over the accepted count
 * before letting the writer go.
 */
#include "store/server/UpdateDocumentXML.h"

#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "store/AIRWebConstants.h"
#include "store/server/UpdateDocumentFilesZip.h"

namespace zorv {

UpdateDocumentXML::UpdateDocumentXML(QObject* parent) : QObject(parent) {}

UpdateDocumentXML::~UpdateDocumentXML() = default;

void UpdateDocumentXML::saveAllChanges(const QString& docId,
                                       const QList<PackageFileEntry>& entries) {
    dropWriter();
    // Set after dropWriter(), which would otherwise put the replaced writer's count back.
    m_accepted = 0;
    if (entries.isEmpty()) {
        UIEvent done(AIRWebConstants::EVENT_SAVE_COMPLETE);
        EventDispatcher::instance().dispatchEvent(this, done);
        return;
    }
    auto* writer = new UpdateDocumentFilesZip(docId, this);
    m_writer = writer;
    auto& d = EventDispatcher::instance();
    d.addEventListener(writer, AIRWebConstants::EVENT_SAVE_COMPLETE, this,
                       &UpdateDocumentXML::filesComplete);
    d.addEventListener(writer, AIRWebConstants::EVENT_SAVE_FAILED, this,
                       &UpdateDocumentXML::filesFailed);
    writer->initSave(entries);
}

void UpdateDocumentXML::dropWriter() {
    if (!m_writer)
        return;
    m_accepted = m_writer->acceptedCount();
    EventDispatcher::instance().removeAllListenersOn(m_writer);
    // Deferred, because filesComplete() and filesFailed() run while the writer is still
    // dispatching its event.
    m_writer->deleteLater();
    m_writer = nullptr;
}

void UpdateDocumentXML::filesComplete(UIEvent&) {
    // Dropped before the event goes out, so listeners find the final acceptedCount() and may start
    // another save.
    dropWriter();
    UIEvent done(AIRWebConstants::EVENT_SAVE_COMPLETE);
    EventDispatcher::instance().dispatchEvent(this, done);
}

void UpdateDocumentXML::filesFailed(UIEvent& event) {
    const QVariantMap result = event.data;
    dropWriter();
    UIEvent failed(AIRWebConstants::EVENT_SAVE_FAILED, false, false, result);
    EventDispatcher::instance().dispatchEvent(this, failed);
}

} // namespace zorv
