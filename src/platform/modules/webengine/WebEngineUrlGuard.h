#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace zorv {

// Blocks every request of a web view page that is not for the web: no file,
// resource or other local address is ever read, not even by a sub-resource;
// and nothing goes in the clear (http, ws) but to loopback, as with the app's
// own HTTP client.
class WebEngineUrlGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    static bool isAllowedRequest(const QUrl& url);
};

} // namespace zorv
