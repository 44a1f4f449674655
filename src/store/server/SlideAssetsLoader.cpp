/*
 * Gets one picture and reports it through finish(), whichever way it came. loadAsset() decodes the
 * local file when it exists or when there is no network, and otherwise asks the server and writes
 * a good reply to the working folder. The folder is read once in the constructor, so a loader
 * keeps working on the folder it was made for. Answers known at once are queued through
 * finishLater(), while a download finishes from its reply handler.
 */
#include "store/server/SlideAssetsLoader.h"

#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/PictureDecoder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"
#include "store/AIRWebConstants.h"
#include "store/StoreLog.h"
#include "store/package/AIRWebUtils.h"
#include "store/server/DocPermissionEnforcer.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace zorv {

SlideAssetsLoader::SlideAssetsLoader(QObject* parent)
    : QObject(parent), m_workingFolder(DocPermissionEnforcer::workingFolder()) {
    m_localBase = QUrl::fromLocalFile(m_workingFolder).toString() + QLatin1Char('/');
}

// Each value is encoded on its own before the parts are joined, so that a character such as "&" in
// a file name does not begin a new parameter.
QUrl SlideAssetsLoader::serverAddress(const QString& docId, const QString& path) {
    return QUrl(ManageModel::instance().appBaseURL + AIRWebConstants::URL_GET_DOC_RESOURCE +
                QStringLiteral("?docId=") + UrlEncoding::encode(docId) +
                QStringLiteral("&fileName=") + UrlEncoding::encode(path));
}

SlideAssetsLoader::~SlideAssetsLoader() {
    // The reply handler captures this object, so a running request is aborted before it is
    // destroyed.
    if (m_request)
        m_request->abort();
}

void SlideAssetsLoader::finish(const QImage& image) {
    // m_done is not reset by loadAsset(), so a loader reports once in its life. Use a new loader
    // for each picture.
    if (m_done)
        return;
    m_done = true;
    QVariantMap data{{QStringLiteral("type"), m_kind}, {QStringLiteral("path"), m_path}};
    if (!image.isNull())
        data.insert(QStringLiteral("data"), image);
    else
        data.insert(QStringLiteral("data"), QVariant());
    UIEvent event(EVENT_ASSET_LOAD_COMPLETE, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, event);
}

void SlideAssetsLoader::finishLater(const QImage& image) {
    // Queued so that a caller can still add its listener after loadAsset() returns. With this
    // object as the context, the call is dropped if the loader is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, image] { finish(image); }, Qt::QueuedConnection);
}

void SlideAssetsLoader::loadAsset(const QString& path, const QString& docId, const QString& kind) {
    m_path = path;
    m_kind = kind;
    const auto local = Paths::resolveUnder(m_workingFolder, path);
    if (!local || path.isEmpty()) {
        finishLater({});
        return;
    }
    // Offline, a missing file takes this way too: decoding yields no image, and the event carries
    // the path with empty data.
    if (QFileInfo(*local).isFile() || !ManageModel::instance().isNetStatus) {
        finishLater(PictureDecoder::decodeFile(*local).image);
        return;
    }
    const QUrl url = serverAddress(docId, path);
    m_request = HttpClient::instance().get(
        url,
        [this, path](const Result<HttpReply>& http) {
            m_request = nullptr;
            QImage image;
            if (http.ok())
                image = PictureDecoder::decodeBytes(http.value().body).image;
            // Only bytes that decode as a picture are kept, so an error page sent as a normal
            // reply does not become a picture file. A failed write is only logged, and the image
            // is still reported below.
            if (!image.isNull()) {
                // Kept so that the presenting screen, the export and the
                // next save find it in the working folder.
                const auto written =
                    AIRWebUtils::writeFileToDisk(m_workingFolder, path, http.value().body);
                if (written.failed())
                    qCDebug(lcStore).noquote() << "picture cannot be kept -" << written.error();
            }
            finish(image);
        },
        this);
}

} // namespace zorv
