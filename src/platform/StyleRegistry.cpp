/*
 * Reads CSS-like text into a map of maps and answers style lookups from it. loadFile passes its
 * text to loadText, which strips comments, walks the blocks and turns each value into a QVariant
 * through parseValue. Loaded sheets and setStyle write to the same map, so a later value replaces
 * an earlier one until clear is called.
 */
#include "platform/StyleRegistry.h"

#include <QFile>
#include <QRegularExpression>

namespace zorv {

StyleRegistry& StyleRegistry::instance() {
    static StyleRegistry registry;
    return registry;
}

Result<void> StyleRegistry::loadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Result<void>::fail(f.errorString());
    return loadText(QString::fromUtf8(f.readAll()));
}

Result<void> StyleRegistry::loadText(const QString& source) {
    QString text = source;
    // Comments go first, so braces or colons inside them cannot upset the matching; offsets below
    // count in the stripped text.
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                   QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression block(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    int consumed = 0;
    auto it = block.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // The pattern skips over what it cannot match, so a gap with anything but blanks ends the
        // loop. consumed then still marks the end of the last good block, and the check after the
        // loop reports it.
        if (!text.mid(consumed, m.capturedStart() - consumed).trimmed().isEmpty())
            break;
        consumed = m.capturedEnd();
        // A selector met again adds to its existing declaration instead of starting a new one.
        QVariantMap& decl = m_styles[m.captured(1).trimmed()];
        const auto entries = m.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& entry : entries) {
            // Only the first colon separates, so a value may hold colons itself.
            const int colon = entry.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            decl.insert(entry.left(colon).trimmed(), parseValue(entry.mid(colon + 1).trimmed()));
        }
    }
    if (!text.mid(consumed).trimmed().isEmpty())
        return Result<void>::fail(
            QStringLiteral("style sheet: cannot read from offset %1").arg(consumed));
    return {};
}

QVariant StyleRegistry::parseValue(const QString& raw) {
    QString v = raw;
    // Quotes are tested first, so a quoted "14" stays text while a bare 14 becomes a number.
    if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\''))) &&
        v.endsWith(v.at(0)))
        return v.mid(1, v.size() - 2);
    bool ok = false;
    // "#333333" gives 3355443. When the digits are not hexadecimal, the value falls through and
    // ends up as text.
    if (v.startsWith(QLatin1Char('#'))) {
        const uint c = v.mid(1).toUInt(&ok, 16);
        if (ok)
            return c;
    }
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const uint c = v.mid(2).toUInt(&ok, 16);
        if (ok)
            return c;
    }
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    return v;
}

QVariant StyleRegistry::getStyle(const QString& selector, const QString& key) const {
    auto it = m_styles.constFind(selector);
    if (it == m_styles.constEnd() || !it->contains(key))
        return 0;
    return it->value(key);
}

void StyleRegistry::setStyle(const QString& selector, const QString& key, const QVariant& value) {
    m_styles[selector].insert(key, value);
}

} // namespace zorv
