/*
 * Builds queries and form bodies from name and value pairs, with query() as the shared step behind
 * withQuery() and formBody(). Only values are encoded: a field q holding "a&b" becomes "q=a%26b",
 * while its name is written as it stands.
 */
#include "platform/net/UrlEncoding.h"

#include <QUrl>

namespace zorv {

QString UrlEncoding::encode(const QString& value) {
    // QByteArray::toPercentEncoding leaves exactly the unreserved set alone.
    return QString::fromLatin1(value.toUtf8().toPercentEncoding());
}

QString UrlEncoding::decode(const QString& encoded) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toLatin1()));
}

QString UrlEncoding::query(const HttpFields& fields) {
    QStringList pairs;
    pairs.reserve(fields.size());
    for (const auto& f : fields)
        pairs << f.name + QLatin1Char('=') + encode(f.value);
    return pairs.join(QLatin1Char('&'));
}

QString UrlEncoding::withQuery(const QString& address, const HttpFields& fields) {
    if (fields.isEmpty())
        return address;
    const QChar joiner = address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    // "/list" with a=1 gives "/list?a=1", and "/list?x=2" gives "/list?x=2&a=1".
    return address + joiner + query(fields);
}

QByteArray UrlEncoding::formBody(const HttpFields& fields) {
    return query(fields).toUtf8();
}

} // namespace zorv
