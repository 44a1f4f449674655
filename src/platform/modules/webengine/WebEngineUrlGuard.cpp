#include "platform/modules/webengine/WebEngineUrlGuard.h"

#include "platform/net/WebAddressRule.h"

namespace zorv {

bool WebEngineUrlGuard::isAllowedRequest(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // A page's own bytes, made in the page.
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob"))
        return true;
    // A web socket is held to the rule of the address it upgrades from.
    QUrl web = url;
    if (scheme == QLatin1String("wss"))
        web.setScheme(QStringLiteral("https"));
    else if (scheme == QLatin1String("ws"))
        web.setScheme(QStringLiteral("http"));
    return WebAddressRule::isAllowed(web);
}

void WebEngineUrlGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (!isAllowedRequest(info.requestUrl()))
        info.block(true);
}

} // namespace zorv
