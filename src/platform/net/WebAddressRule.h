#pragma once

#include <QHostAddress>
#include <QString>
#include <QUrl>

namespace zorv {

// The one rule for the addresses the app talks to or shows: https, or plain
// http on loopback only. Inline, so the web engine's module, which links none
// of our libraries, holds its pages to the same rule as the HTTP client.
class WebAddressRule {
public:
    static bool isLoopbackHost(const QString& host) {
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            return true;
        const QHostAddress address(host);
        return !address.isNull() && address.isLoopback();
    }
    static bool isAllowed(const QUrl& url) {
        if (!url.isValid() || url.host().isEmpty())
            return false;
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("https") ||
               (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
    }
};

} // namespace zorv
