#pragma once

#include "platform/net/HttpRequest.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace zorv {

// Brings the pictures of a server presentation into the working folder, one
// after the other, right after it opened: a save that cannot reach the
// server then keeps a complete copy on the device, and presenting offline
// shows every picture. Only pictures that are missing are asked for; what the
// server sends is kept only when it is a picture within the size bound, under
// a path inside the working folder. Destroying the fetch stops it.
class ServerPictureFetch : public QObject {
    Q_OBJECT
public:
    // Far beyond any picture of a presentation (imports are bounded far lower).
    static constexpr qint64 MAX_PICTURE_BYTES = 32 * 1024 * 1024;

    ServerPictureFetch(const QString& workingFolder, const QString& docId,
                       const QStringList& pictures, QObject* parent = nullptr);
    ~ServerPictureFetch() override;

    void start();
    bool isDone() const { return m_next >= m_pictures.size() && !m_request; }
    // The pictures among those named that are not in the working folder.
    static QStringList missingIn(const QString& workingFolder, const QStringList& pictures);

private:
    void fetchNext();

    QString m_workingFolder;
    QString m_docId;
    QStringList m_pictures;
    qsizetype m_next = 0;
    QPointer<HttpRequest> m_request;
};

} // namespace zorv
