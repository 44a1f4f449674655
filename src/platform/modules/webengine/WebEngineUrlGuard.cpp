#include "platform/modules/webengine/WebEngineUrlGuard.h"

namespace zorv {

bool WebEngineUrlGuard::isAllowedScheme(const QString& scheme) {
    static const QStringList allowed = {QStringLiteral("https"), QStringLiteral("http"),
                                        QStringLiteral("wss"),   QStringLiteral("ws"),
                                        QStringLiteral("data"),  QStringLiteral("blob")};
    return allowed.contains(scheme.toLower());
}

void WebEngineUrlGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (!isAllowedScheme(info.requestUrl().scheme()))
        info.block(true);
}

} // namespace zorv
