/*
 * Builds the texts that a provider sign-in hands from step to step. The start reply names the
 * provider page, the page links to the end address, and the end address carries the credentials
 * record as a percent-encoded query value. Each text is escaped for the layer around it, so
 * sendsOnTo() undoes just the HTML escaping to get back the address given to page(). Of these
 * functions, endAddress() alone reads the struct's switches.
 */
#include "SocialProvider.h"

#include <QRegularExpression>
#include <QUrl>

namespace zorv::test {

// The page name is appended directly, so baseUrl must end in a slash.
QByteArray SocialProvider::startReply(const QString& baseUrl, const QString& provider) {
    const QString page = baseUrl + QStringLiteral("socialProviderPage.do?id=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(provider));
    return (QStringLiteral("<social>\n  <url>") + page.toHtmlEscaped() +
            QStringLiteral("</url>\n</social>"))
        .toUtf8();
}

QString SocialProvider::record(bool ok, const QString& msg, const QString& user, const QString& id,
                               const QString& key) {
    return QStringLiteral("<creds status=\"%1\" msg=\"%2\"><user userid=\"%3\" id=\"%4\"/>"
                          "<authKey>%5</authKey></creds>")
        .arg(ok ? QStringLiteral("0") : QStringLiteral("1"), msg.toHtmlEscaped(),
             user.toHtmlEscaped(), id.toHtmlEscaped(), key.toHtmlEscaped());
}

QString SocialProvider::endAddress(const QString& baseUrl, const QString& rec) const {
    // Another host that also names the end page: 127.0.0.2 is loopback too,
    // so a test never leaves the machine.
    QString base = baseUrl;
    if (foreignEnd)
        base.replace(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"));
    QString address = base + QStringLiteral("dummyRedirect.do?x=1");
    if (!withoutCreds)
        address +=
            QStringLiteral("&authCreds=") + QString::fromLatin1(QUrl::toPercentEncoding(rec));
    // The fragment has to come last: placed earlier, it would swallow the query values behind it.
    if (facebookTail)
        address += QStringLiteral("#_=_");
    return address;
}

QByteArray SocialProvider::page(const QString& endAddress, bool hold) {
    const QString escaped = endAddress.toHtmlEscaped();
    const QString sendOn =
        hold ? QString()
             : QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">").arg(escaped);
    const QString script = hold ? QString()
                                : QStringLiteral("<script>window.location.replace("
                                                 "document.getElementById('go').href);</script>");
    // One arg() call fills all three markers in a single pass. The address holds percent escapes
    // such as "%3C", which a chained second call would take for the marker %3.
    return QStringLiteral("<!DOCTYPE html><html><head><title>Sign in</title>%2</head>"
                          "<body style=\"font-family:sans-serif;background:#f4f6fb;"
                          "text-align:center;padding-top:40px\">"
                          "<h1 style=\"color:#3b5998\">Provider sign-in</h1>"
                          "<p>Allow zorv to use your account?</p>"
                          "<p><a id=\"go\" href=\"%1\" style=\"display:inline-block;"
                          "padding:12px 32px;background:#3b5998;color:white;"
                          "text-decoration:none\">Continue</a></p>%3</body></html>")
        .arg(escaped, sendOn, script)
        .toUtf8();
}

// Matching up to the next quote is enough because page() has turned quotes inside the address into
// entities. A page without the link gives an empty string.
QString SocialProvider::sendsOnTo(const QByteArray& html) {
    static const QRegularExpression link(QStringLiteral("<a id=\"go\" href=\"([^\"]*)\""));
    const QRegularExpressionMatch m = link.match(QString::fromUtf8(html));
    if (!m.hasMatch())
        return {};
    QString address = m.captured(1);
    address.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    address.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    address.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // The ampersand is restored last, so that "&amp;lt;" becomes "&lt;" and is not unescaped a
    // second time to "<".
    address.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return address;
}

} // namespace zorv::test
