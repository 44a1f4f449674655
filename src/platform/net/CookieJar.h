#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace zorv {

// The run's one cookie store: the document server's session rides on it.
// Kept in memory only, so no session cookie ever reaches a file.
class CookieJar : public QNetworkCookieJar {
    Q_OBJECT
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    void clear() { setAllCookies({}); }
    QList<QNetworkCookie> cookies() const { return allCookies(); }
};

} // namespace zorv
