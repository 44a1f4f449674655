#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zorv::test {

// Name=value pairs of a query or a form body as the loopback servers read
// them, in the order sent.
class UrlPairs {
public:
    using Pairs = QList<QPair<QString, QString>>;

    UrlPairs() = delete;

    // "a=1&b=x%20y": each name and value percent-decoded, '+' a blank.
    static Pairs parse(const QByteArray& text);
    // %XX escapes decoded as UTF-8; a '%' not followed by two hex digits stays.
    static QString decode(const QByteArray& text, bool plusIsBlank);

    static QString value(const Pairs& pairs, const QString& name);
    static bool has(const Pairs& pairs, const QString& name);
    static QStringList names(const Pairs& pairs);
};

} // namespace zorv::test
