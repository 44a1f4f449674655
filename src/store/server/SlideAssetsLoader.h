#pragma once

#include "platform/EventName.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace zorv {

class HttpRequest;

// Loads the picture of one image element of the open presentation: from the
// working folder when it is there (or the server cannot be reached), else
// from the server ("getDocResource.do"), keeping the downloaded bytes in the
// working folder. Reports "assetLoadComplete" exactly once per load, always
// later from the event loop: {type "image", data: the QImage or nothing,
// path}. A picture path that would leave the working folder counts as a
// missing picture: nothing is asked or written.
class SlideAssetsLoader : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const QString STR_ASSET_TYPE_IMAGE = QStringLiteral("image");
    inline static const EventName EVENT_ASSET_LOAD_COMPLETE = name(u"assetLoadComplete");

    explicit SlideAssetsLoader(QObject* parent = nullptr);
    ~SlideAssetsLoader() override;

    void loadAsset(const QString& path, const QString& docId,
                   const QString& kind = STR_ASSET_TYPE_IMAGE);

    // Where the server hands out the part at path of the presentation docId.
    static QUrl serverAddress(const QString& docId, const QString& path);

    // The working folder's URL followed by "/", fixed when the loader was made.
    QString localBase() const { return m_localBase; }

private:
    void finish(const QImage& image);
    void finishLater(const QImage& image);

    QString m_localBase;
    QString m_workingFolder;
    QString m_path;
    QString m_kind;
    QPointer<HttpRequest> m_request;
    bool m_done = false;
};

} // namespace zorv
