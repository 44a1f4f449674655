/*
 * Sends the app's HTTP requests through one shared network manager and cookie jar. The public get
 * and post calls only prepare a body; all go on to start(), which checks the address, sets
 * time-out and certificate checks, sends, and hands the reply to an HttpRequest that reports the
 * result. Limits found while a transfer runs are noted as properties on the reply before it is
 * aborted, and HttpRequest reads them when the reply finishes.
 */
#include "platform/net/HttpClient.h"

#include "platform/PlatformLog.h"
#include "platform/net/CookieJar.h"
#include "platform/net/WebAddressRule.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

namespace zorv {

HttpClient& HttpClient::instance() {
    // Owned by the application object, so the manager goes before Qt does.
    static QPointer<HttpClient> client;
    // The pointer turns null when the application object deletes the client, so a later
    // application object gets a fresh client with an empty cookie jar.
    if (!client) {
        client = new HttpClient;
        client->setParent(QCoreApplication::instance());
    }
    return *client;
}

HttpClient::HttpClient() {
    m_manager = new QNetworkAccessManager(this);
    m_jar = new CookieJar(m_manager);
    m_manager->setCookieJar(m_jar);
    // With this policy Qt holds at each redirect until redirectAllowed() is emitted; start()
    // connects the handler that decides.
    m_manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

bool HttpClient::isLoopbackHost(const QString& host) {
    return WebAddressRule::isLoopbackHost(host);
}

// Adds a reason to the plain yes or no of WebAddressRule. The address in the message goes through
// traceText(), so a refusal can be logged without showing the query.
Result<void> HttpClient::isAllowedAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return Result<void>::fail(QStringLiteral("not a valid server address"));
    if (WebAddressRule::isAllowed(url))
        return {};
    return Result<void>::fail(
        QStringLiteral("refused an address that is not https: %1").arg(traceText(url)));
}

QString HttpClient::traceText(const QUrl& url) {
    // For example, a path and query of "/doc?id=7#p2" come out as "/doc", and a user name or
    // password before the host is dropped.
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

HttpRequest* HttpClient::get(const QUrl& url, Callback done, QObject* context,
                             const HttpOptions& options) {
    return start(Method::Get, url, {}, {}, nullptr, std::move(done), context, options);
}

HttpRequest* HttpClient::postForm(const QUrl& url, const HttpFields& fields, Callback done,
                                  QObject* context, const HttpOptions& options) {
    return start(Method::Post, url, UrlEncoding::formBody(fields),
                 QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"), nullptr,
                 std::move(done), context, options);
}

HttpRequest* HttpClient::postBody(const QUrl& url, const QByteArray& body,
                                  const QByteArray& contentType, Callback done, QObject* context,
                                  const HttpOptions& options) {
    return start(Method::Post, url, body, contentType, nullptr, std::move(done), context, options);
}

HttpRequest* HttpClient::postMultipart(const QUrl& url, const HttpFields& fields,
                                       const QList<HttpFilePart>& files, Callback done,
                                       QObject* context, const HttpOptions& options) {
    // Has no parent yet: start() takes it over, deleting it on a refused address or tying it to
    // the reply.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& f : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(f.name));
        part.setBody(f.value.toUtf8());
        multipart->append(part);
    }
    for (const auto& f : files) {
        QHttpPart part;
        QString name = f.fileName;
        // A quote would end the filename parameter early, so a"b.png is sent as a_b.png.
        name.replace(QLatin1Char('"'), QLatin1Char('_'));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(f.name, name));
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       f.contentType.isEmpty() ? QStringLiteral("application/octet-stream")
                                               : f.contentType);
        part.setBody(f.data);
        multipart->append(part);
    }
    // No content type is passed, as Qt writes the multipart header itself together with the
    // boundary it chose.
    return start(Method::Post, url, {}, {}, multipart, std::move(done), context, options);
}

HttpRequest* HttpClient::start(Method method, const QUrl& url, const QByteArray& body,
                               const QByteArray& contentType, QHttpMultiPart* multipart,
                               Callback done, QObject* context, const HttpOptions& options) {
    // The parent decides the request's lifetime: deleting the context deletes the request, whose
    // destructor stops the transfer without a callback. Without a context the client is the
    // parent.
    auto* request = new HttpRequest(context ? context : this, std::move(done));

    // Checked before anything is sent. The caller still gets a request handle, and the refusal
    // arrives through its callback. The queued call is bound to that handle, so it is dropped if
    // the handle is deleted first, and finish() ignores it after abort().
    if (const Result<void> allowed = isAllowedAddress(url); allowed.failed()) {
        delete multipart;
        qCDebug(lcPlatform).noquote() << "http:" << allowed.error();
        const auto refused = Result<HttpReply>::fail(allowed.error());
        // Reported later, like every other result, never within the call.
        QMetaObject::invokeMethod(
            request, [request, refused] { request->finish(refused); }, Qt::QueuedConnection);
        return request;
    }

    QNetworkRequest req(url);
    // Zero or less means the client's value, not "no time-out": by default both 0 and -1 give
    // 30000 ms.
    req.setTransferTimeout(options.timeoutMs > 0 ? options.timeoutMs : m_timeoutMs);
#if QT_CONFIG(ssl)
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Set for each request, so a changed default configuration cannot switch verification off
        // here.
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        req.setSslConfiguration(ssl);
    }
#endif
    if (!contentType.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Comes after the content type, so a Content-Type among the caller's headers replaces the one
    // above.
    for (const auto& h : options.headers)
        req.setRawHeader(h.first, h.second);

    QNetworkReply* reply = nullptr;
    if (method == Method::Get)
        reply = m_manager->get(req);
    else if (multipart) {
        reply = m_manager->post(req, multipart);
        // Qt reads the parts while sending, so they must live as long as the reply; as its child
        // they are deleted with it.
        multipart->setParent(reply);
    } else
        reply = m_manager->post(req, body);

    // A redirect must lead to an address we would have accepted ourselves.
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (const Result<void> allowed = isAllowedAddress(target); allowed.ok()) {
            Q_EMIT reply->redirectAllowed();
        } else {
            // Must be set before abort(), which makes the reply finish; onReplyFinished() would
            // otherwise take the cancelled transfer for a time-out.
            reply->setProperty("zorvRefusal", QStringLiteral("redirect %1").arg(allowed.error()));
            reply->abort();
        }
    });
    // A bound of 0 is a real bound and refuses any body. With 1000, an answer of 1000 bytes passes
    // and one of 1001 is cut off. onReplyFinished() checks the size again for answers that were
    // complete before this could act.
    if (options.maxBytes >= 0) {
        const qint64 limit = options.maxBytes;
        reply->setProperty("zorvMaxBytes", limit);
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received) {
            if (received > limit) {
                reply->setProperty("zorvRefusal",
                                   QStringLiteral("the answer is larger than %1 bytes").arg(limit));
                reply->abort();
            }
        });
    }
    request->attach(reply);
    return request;
}

} // namespace zorv
