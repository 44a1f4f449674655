/*
 * Follows one network reply to its end and turns it into a single Result for the callback. A
 * normal end goes from the reply's finished signal through onReplyFinished() to finish(), while a
 * refused address goes straight to finish() without a reply. The done flag makes the first ending
 * count, and both abort() and the destructor end things silently.
 */
#include "platform/net/HttpRequest.h"

#include <QNetworkReply>

namespace zorv {

namespace {
// Errors after which the answer's status and body are still the server's:
// the HTTP status classes that Qt turns into content and server errors.
bool isAnswerError(QNetworkReply::NetworkError e) {
    // The numbers are Qt's error codes, not HTTP statuses: a 404 arrives as 203 and a 500 as 401,
    // so both count as answers. A cancelled transfer is 5 and does not.
    const int code = static_cast<int>(e);
    return code == 0 || (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}
} // namespace

HttpRequest::HttpRequest(QObject* parent, Callback callback)
    : QObject(parent), m_callback(std::move(callback)) {}

HttpRequest::~HttpRequest() {
    if (m_reply) {
        // Disconnected first, because abort() makes the reply emit finished, which would call back
        // into an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpRequest::attach(QNetworkReply* reply) {
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::onReplyFinished);
}

void HttpRequest::abort() {
    // Also stops a refusal that start() has queued but not yet delivered.
    m_done = true;
    m_callback = nullptr;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    deleteLater();
}

void HttpRequest::onReplyFinished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Cleared before the callback runs, so abort() or the destructor called from there leaves the
    // finished reply alone. The local pointer stays valid, as deletion waits for the event loop.
    m_reply = nullptr;
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    const QVariant limit = reply->property("zorvMaxBytes");
    if (status.isValid() && isAnswerError(error) && limit.isValid() &&
        reply->bytesAvailable() > limit.toLongLong()) {
        // The whole answer came at once, before its size could stop it.
        finish(Result<HttpReply>::fail(
            QStringLiteral("the answer is larger than %1 bytes").arg(limit.toLongLong())));
    } else if (status.isValid() && isAnswerError(error)) {
        HttpReply answer;
        answer.status = status.toInt();
        answer.body = reply->readAll();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        const bool success = answer.status >= 200 && answer.status < 300;
        // A 204 is a success with an empty body; a 404 is a failure with code 404 that still
        // carries the server's body.
        finish(success ? Result<HttpReply>::of(std::move(answer))
                       : Result<HttpReply>::failKeeping(
                             answer, QStringLiteral("HTTP %1").arg(answer.status), answer.status));
    } else {
        // Looked at first, since aborts made by HttpClient also end as OperationCanceledError;
        // only a cancel without a noted refusal is reported as a time-out.
        const QString refusal = reply->property("zorvRefusal").toString();
        QString why = !refusal.isEmpty() ? refusal
                      : error == QNetworkReply::OperationCanceledError
                          ? QStringLiteral("the transfer timed out")
                          : reply->errorString();
        // errorString() may quote the address; keep the query out of it.
        const QUrl url = reply->url();
        if (url.hasQuery())
            why.replace(url.toString(), url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        finish(Result<HttpReply>::fail(why));
    }
}

void HttpRequest::finish(const Result<HttpReply>& result) {
    if (m_done)
        return;
    m_done = true;
    // Moved to a local and called last, so the callback may delete the context, and this object
    // with it; no member is touched afterwards.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    deleteLater();
    if (callback)
        callback(result);
}

} // namespace zorv
