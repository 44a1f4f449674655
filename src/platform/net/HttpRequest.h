#pragma once

#include "platform/net/HttpReply.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkReply;

namespace zorv {

// One request in flight. Its callback runs exactly once, on the UI thread,
// unless the request is aborted or its context object is destroyed first;
// then it never runs. The handle deletes itself after the callback.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const Result<HttpReply>&)>;

    ~HttpRequest() override;

    // Stops the transfer; the callback will not run.
    void abort();
    bool isFinished() const { return m_done; }

private:
    friend class HttpClient;
    HttpRequest(QObject* parent, Callback callback);
    void attach(QNetworkReply* reply);
    void finish(const Result<HttpReply>& result);
    void onReplyFinished();

    Callback m_callback;
    QPointer<QNetworkReply> m_reply;
    bool m_done = false;
};

} // namespace zorv
