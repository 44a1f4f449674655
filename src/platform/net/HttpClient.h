#pragma once

#include "platform/Result.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEncoding.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace zorv {

class CookieJar;

// A file part of a multipart upload.
struct HttpFilePart {
    QString name;
    QString fileName;
    QString contentType;
    QByteArray data;
};

// Per-request extras.
struct HttpOptions {
    QList<QPair<QByteArray, QByteArray>> headers;
    int timeoutMs = -1; // -1: the client's transfer time-out
    // An answer growing past this many bytes is cut off and reported as a
    // transport failure; -1: no bound.
    qint64 maxBytes = -1;
};

// The run's HTTP client: one QNetworkAccessManager and one cookie jar for
// every request. Only https addresses are accepted, except for the loopback
// host (local servers and tests); certificates are always verified. A
// transfer that shows no progress for the time-out is ended and reported as
// a transport failure, so no request waits for ever.
class HttpClient : public QObject {
    Q_OBJECT
public:
    using Callback = HttpRequest::Callback;
    static constexpr int DEFAULT_TRANSFER_TIMEOUT_MS = 30000;

    static HttpClient& instance();

    // The callback runs once with the result; context (when given) owns the
    // request, so destroying it cancels the request silently.
    HttpRequest* get(const QUrl& url, Callback done, QObject* context = nullptr,
                     const HttpOptions& options = {});
    HttpRequest* postForm(const QUrl& url, const HttpFields& fields, Callback done,
                          QObject* context = nullptr, const HttpOptions& options = {});
    HttpRequest* postBody(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                          Callback done, QObject* context = nullptr,
                          const HttpOptions& options = {});
    HttpRequest* postMultipart(const QUrl& url, const HttpFields& fields,
                               const QList<HttpFilePart>& files, Callback done,
                               QObject* context = nullptr, const HttpOptions& options = {});

    int transferTimeout() const { return m_timeoutMs; }
    void setTransferTimeout(int ms) { m_timeoutMs = ms > 0 ? ms : DEFAULT_TRANSFER_TIMEOUT_MS; }

    // https with a host, or http/https to the loopback host; a refusal says why.
    static Result<void> isAllowedAddress(const QUrl& url);
    static bool isLoopbackHost(const QString& host);
    // The address without query, fragment or user info: what a trace line may show.
    static QString traceText(const QUrl& url);

    QNetworkAccessManager& manager() { return *m_manager; }
    CookieJar& cookieJar() { return *m_jar; }

private:
    HttpClient();
    enum class Method { Get, Post };
    HttpRequest* start(Method method, const QUrl& url, const QByteArray& body,
                       const QByteArray& contentType, QHttpMultiPart* multipart, Callback done,
                       QObject* context, const HttpOptions& options);

    QNetworkAccessManager* m_manager = nullptr;
    CookieJar* m_jar = nullptr;
    int m_timeoutMs = DEFAULT_TRANSFER_TIMEOUT_MS;
};

} // namespace zorv
