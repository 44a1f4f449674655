/*
 * Splits query or form text at '&' and then at the first '=' of each piece, and undoes escapes
 * only afterwards, so an encoded '&' or '=' stays inside its name or value.
 */
#include "loopback/UrlPairs.h"

#include <algorithm>
#include <cctype>

namespace zorv::test {

UrlPairs::Pairs UrlPairs::parse(const QByteArray& text) {
    Pairs pairs;
    for (const QByteArray& pair : text.split('&')) {
        // "a=1&&b=2" or a trailing '&' leaves an empty piece, which gives no pair.
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            pairs.append({decode(pair, true), QString()});
        else
            pairs.append({decode(pair.left(eq), true), decode(pair.mid(eq + 1), true)});
    }
    return pairs;
}

QString UrlPairs::decode(const QByteArray& text, bool plusIsBlank) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsBlank) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // Bytes are gathered raw and read as UTF-8 at the end, since one character may span
            // several escapes: "%C3%A4" is two bytes but one letter.
            out += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return QString::fromUtf8(out);
}

// The first match wins; has() tells a missing name from an empty value.
QString UrlPairs::value(const Pairs& pairs, const QString& name) {
    for (const auto& p : pairs) {
        if (p.first == name)
            return p.second;
    }
    return {};
}

bool UrlPairs::has(const Pairs& pairs, const QString& name) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == name; });
}

QStringList UrlPairs::names(const Pairs& pairs) {
    QStringList out;
    for (const auto& p : pairs)
        out << p.first;
    return out;
}

} // namespace zorv::test
