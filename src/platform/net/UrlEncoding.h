#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zorv {

// A named text value of a query or a form body.
struct HttpField {
    QString name;
    QString value;
};
using HttpFields = QList<HttpField>;

// Exact percent-encoding of outside values for addresses and form bodies.
// Values are UTF-8 percent-encoded with only the unreserved characters
// (A-Z a-z 0-9 - . _ ~) left as they are, so "&", "=", "+", "/" and blanks in
// a value can never change the meaning of the request. Names are ours and
// travel unchanged ("filterName[0]").
class UrlEncoding {
public:
    static QString encode(const QString& value);
    static QString decode(const QString& encoded); // "+" stays "+"

    // "a=1&b=2" with every value encoded.
    static QString query(const HttpFields& fields);
    // address + "?" + query (or "&" when the address already has a query);
    // the address alone when there are no fields.
    static QString withQuery(const QString& address, const HttpFields& fields);
    // The body of an application/x-www-form-urlencoded POST, UTF-8.
    static QByteArray formBody(const HttpFields& fields);
};

} // namespace zorv
