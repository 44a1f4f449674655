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
    if (isRemote(source)) {
        HttpOptions options;
        options.maxBytes = maxBytes;
        HttpClient::instance().get(
            QUrl(source),
            [done](const HttpResult& result) {
                done(result.ok() && !result.body.isEmpty(), result.body);
            },
            context, options);
        return;
    }
    QByteArray bytes;
    bool ok = false;
    QFile file(source);
    if (!source.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= maxBytes) {
        bytes = file.read(maxBytes + 1);
        ok = !bytes.isEmpty() && bytes.size() <= maxBytes;
    }
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    QMetaObject::invokeMethod(
        context ? context : QCoreApplication::instance(),
        [guard, guarded, done, ok, bytes] {
            if (guarded && !guard)
                return;
            done(ok, ok ? bytes : QByteArray());
        },
        Qt::QueuedConnection);
}

} // namespace zorv
