#include "themes/ThemeAssetFetch.h"

#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QUrl>

namespace zorv {

bool ThemeAssetFetch::isRemote(const QString& source) {
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void ThemeAssetFetch::fetch(const QString& source, qint64 maxBytes, QObject* context, Done done) {
    // Everything starts from the event loop: a grid of hundreds of tiles is
    // built without waiting on a file or setting up a transfer. The queued
    // calls go to the application object, so dropping a context never has
    // to search the event queue.
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, guarded, source, maxBytes, done] {
            if (guarded && !guard)
                return;
            if (isRemote(source)) {
                HttpOptions options;
                options.maxBytes = maxBytes;
                HttpClient::instance().get(
                    QUrl(source),
                    [done](const Result<HttpReply>& result) {
                        done(result.ok() && !result.value().body.isEmpty(), result.value().body);
                    },
                    guard, options);
                return;
            }
            QByteArray bytes;
            QFile file(source);
            if (!source.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= maxBytes)
                bytes = file.read(maxBytes + 1);
            const bool ok = !bytes.isEmpty() && bytes.size() <= maxBytes;
            done(ok, ok ? bytes : QByteArray());
        },
        Qt::QueuedConnection);
}

} // namespace zorv
