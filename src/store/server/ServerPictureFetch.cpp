/*
 * Downloads a list of pictures one request at a time. The constructor reduces the list to the
 * missing files, start() sends the first request, and each reply handler calls fetchNext() for the
 * following one. m_next only moves forward, so a picture that fails is logged and passed over, and
 * this object does not ask for it again.
 */
#include "store/server/ServerPictureFetch.h"

#include "model/ManageModel.h"
#include "platform/Paths.h"
#include "platform/PictureDecoder.h"
#include "platform/net/HttpClient.h"
#include "store/StoreLog.h"
#include "store/package/AIRWebUtils.h"
#include "store/server/SlideAssetsLoader.h"

#include <QFileInfo>
#include <QUrl>

namespace zorv {

ServerPictureFetch::ServerPictureFetch(const QString& workingFolder, const QString& docId,
                                       const QStringList& pictures, QObject* parent)
    : QObject(parent), m_workingFolder(workingFolder), m_docId(docId),
      m_pictures(missingIn(workingFolder, pictures)) {}

ServerPictureFetch::~ServerPictureFetch() {
    // The reply handler uses this object's members, so a request still running is aborted before
    // they go away.
    if (m_request)
        m_request->abort();
}

QStringList ServerPictureFetch::missingIn(const QString& workingFolder,
                                          const QStringList& pictures) {
    QStringList missing;
    for (const QString& path : pictures) {
        const auto file = Paths::resolveUnder(workingFolder, path);
        // A path that resolves outside the working folder is left out here, so it is not treated
        // as missing and no request is made for it.
        if (file && !QFileInfo(*file).isFile())
            missing.append(path);
    }
    return missing;
}

void ServerPictureFetch::start() {
    fetchNext();
}

void ServerPictureFetch::fetchNext() {
    while (m_next < m_pictures.size()) {
        const QString path = m_pictures.at(m_next++);
        const auto file = Paths::resolveUnder(m_workingFolder, path);
        // Checked again although the constructor filtered the list, because files can appear in
        // the folder while earlier requests are running.
        if (!file || QFileInfo(*file).isFile())
            continue; // shown meanwhile: the slide's loader brought it
        if (!ManageModel::instance().isNetStatus)
            return; // offline: the next open online fetches the rest
        const QUrl url = SlideAssetsLoader::serverAddress(m_docId, path);
        HttpOptions options;
        options.maxBytes = MAX_PICTURE_BYTES;
        m_request = HttpClient::instance().get(
            url,
            [this, path](const Result<HttpReply>& http) {
                // Cleared before fetchNext() stores the next request. After the last picture it
                // stays null, which isDone() needs besides the finished index.
                m_request = nullptr;
                if (!http.ok()) {
                    qCDebug(lcStore).noquote() << "picture not fetched -" << path << http.error();
                } else if (PictureDecoder::decodeBytes(http.value().body).image.isNull()) {
                    // Decoding is only a test here. The bytes are written as they were received,
                    // so the kept file is the server's own and not a re-encoded one.
                    qCDebug(lcStore).noquote() << "the server's picture is no picture -" << path;
                } else {
                    const auto written =
                        AIRWebUtils::writeFileToDisk(m_workingFolder, path, http.value().body);
                    if (written.failed())
                        qCDebug(lcStore).noquote() << "picture cannot be kept -" << written.error();
                }
                fetchNext();
            },
            this, options);
        // Leaves the loop with one request running; its handler takes up the walk again at m_next.
        return;
    }
}

} // namespace zorv
