/*
 * Gathers the texts of the package files and reports them in one event, by one of two ways.
 * Without a document id or a server update, initLoad() reads the working folder and reports before
 * it returns. Otherwise it asks the server for a zip of the same files, and downloaded() unpacks
 * that into the working folder and reports the texts under the same kind of key. Both ways hold
 * each part to the size limit and end the whole load with a fault at the first part beyond it. The
 * request under way is kept in m_request, which cancel() and the reply handler clear.
 */
#include "store/server/DocumentXMLLoader.h"

#include "model/ContentLimits.h"
#include "model/ManageConstants.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "store/AIRWebConstants.h"
#include "store/package/AIRWebUtils.h"
#include "store/package/ZipEntryReader.h"
#include "store/server/DataController.h"
#include "store/server/DocPermissionEnforcer.h"
#include "store/server/ValidateResponse.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zorv {

namespace {
const QString kXmlData = QStringLiteral("xmlData");
} // namespace

// The loader is a child of the application object and is destroyed with it. The QPointer then
// turns null, so a later call makes a new loader instead of returning a dangling reference.
DocumentXMLLoader& DocumentXMLLoader::instance() {
    static QPointer<DocumentXMLLoader> loader;
    if (!loader) {
        loader = new DocumentXMLLoader(Lock{});
        loader->setParent(QCoreApplication::instance());
    }
    return *loader;
}

void DocumentXMLLoader::cancel() {
    if (m_request) {
        m_request->cancel();
        // Deleted from the event loop, not at once, so cancel() can also be called while the
        // request is still on the call stack.
        m_request->deleteLater();
        m_request = nullptr;
    }
}

void DocumentXMLLoader::dispatchResult(const QVariantMap& data) {
    UIEvent event(AIRWebConstants::EVENT_DOC_XML_LOADED, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, event);
}

void DocumentXMLLoader::initLoad(const QString& docId, const QList<PackageDocumentFile>& files,
                                 bool serverUpdate) {
    // Comes before both ways, so a load from the working folder also gives up a download that is
    // still running.
    cancel();
    m_files = files;
    const QString working = DocPermissionEnforcer::workingFolder();
    if (docId.isEmpty() || !serverUpdate) {
        QVariantMap texts;
        for (const PackageDocumentFile& f : files) {
            QVariant text;
            // A path that leaves the working folder, or a file that cannot be read, does not end
            // the load: text stays an invalid QVariant and is stored under the file's key, so
            // listeners can tell it from an empty file.
            if (const auto path = Paths::resolveUnder(working, f.path + f.fileName)) {
                // Sized before it is read: a part past the bound is never loaded.
                const QString over =
                    ContentLimits::checkPartSize(f.fileName, QFileInfo(*path).size());
                if (!over.isEmpty()) {
                    dispatchResult(ValidateResponse::fault(ContentLimits::STR_FAULT_TYPE, over));
                    return;
                }
                const auto read = AIRWebUtils::readFile(*path);
                if (read.hasValue())
                    text = read.value();
            }
            texts.insert(f.key(), text);
        }
        dispatchResult(
            {{ValidateResponse::KEY_RESULT, ManageConstants::STR_SUCCESS}, {kXmlData, texts}});
        return;
    }
    DataController::FormFields fields{
        {QStringLiteral("docId"), docId},
        {QStringLiteral("v"), DocPermissionEnforcer::instance().timestamp()}};
    // The two fields of a file share an index: the first file gives resourcePath[0] and filter[0],
    // the second resourcePath[1] and filter[1].
    for (int k = 0; k < files.size(); ++k) {
        fields.append(
            {QStringLiteral("resourcePath[%1]").arg(k), files.at(k).path + files.at(k).fileName});
        fields.append({QStringLiteral("filter[%1]").arg(k), QStringLiteral("include")});
    }
    auto* request = new DataController(this);
    m_request = request;
    // Registered before send(), so the listener is in place however early the result comes.
    EventDispatcher::instance().addEventListener(
        request, QZEventConstants::EVENT_REQ_RESULT, this, QStringLiteral("download"),
        [this, request](Event& e) {
            // The request is let go before downloaded() runs, because that dispatches to
            // listeners, and a listener may call initLoad() again and fill m_request anew. The
            // comparison keeps a late result of an older request from clearing the pointer to a
            // newer one.
            EventDispatcher::instance().removeAllListenersOn(request);
            request->deleteLater();
            if (m_request == request)
                m_request = nullptr;
            downloaded(e.data);
        });
    request->send(DataController::address(AIRWebConstants::URL_DOWNLOAD_DOCUMENT_RESOURCEZIP),
                  fields, DataController::RESULT_TYPE_BINARY);
}

void DocumentXMLLoader::downloaded(const QVariantMap& result) {
    // A failed result goes on to the listeners unchanged, so they see the server's own fault.
    if (!ValidateResponse::isSuccess(result)) {
        dispatchResult(result);
        return;
    }
    const auto archive =
        ZipEntryReader::read(result.value(ValidateResponse::KEY_STR_RESULT).toByteArray());
    if (archive.failed()) {
        // Nothing is written from an archive that cannot be read whole.
        QVariantMap fault =
            ValidateResponse::fault(ValidateResponse::STR_SERVER_FAILURE, archive.error());
        dispatchResult(fault);
        return;
    }
    const QString working = DocPermissionEnforcer::workingFolder();
    QVariantMap texts;
    for (const ZipEntryReader::Entry& entry : archive.value()) {
        const QString over = ContentLimits::checkPartSize(entry.name, entry.data.size());
        if (!over.isEmpty()) {
            dispatchResult(ValidateResponse::fault(ContentLimits::STR_FAULT_TYPE, over));
            return;
        }
        QString name = entry.name;
        // Zip entries may come with or without a leading slash. Stripping it gives a relative path
        // for the write, and the key below puts exactly one back: both "/content.xml" and
        // "content.xml" end up as "/content.xml".
        while (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        if (name.isEmpty() || name.endsWith(QLatin1Char('/')) ||
            !Paths::resolveUnder(working, name))
            continue; // would land outside the working folder
        const auto written = AIRWebUtils::writeFileToDisk(working, name, entry.data);
        if (written.failed()) {
            dispatchResult(
                ValidateResponse::fault(ValidateResponse::STR_SERVER_FAILURE, written.error()));
            return;
        }
        texts.insert(QLatin1Char('/') + name, QString::fromUtf8(entry.data));
    }
    QVariantMap data{{ValidateResponse::KEY_RESULT, ManageConstants::STR_SUCCESS}};
    // An archive with no usable entry still counts as success, but xmlData is then an invalid
    // QVariant and not an empty map.
    data.insert(kXmlData, texts.isEmpty() ? QVariant() : QVariant(texts));
    dispatchResult(data);
}

} // namespace zorv
