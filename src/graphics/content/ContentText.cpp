/*
 * Converts between the decimal text kept in XML and C++ numbers, and reads or replaces the text of
 * DOM elements. The numeric readers rest on number(), which trims its input and refuses non-finite
 * values, so they differ in what they return when a read fails. No state is kept; setText changes
 * the caller's tree in place.
 */
#include "graphics/content/ContentText.h"

#include <QDomDocument>
#include <cmath>

namespace zorv {

std::optional<double> ContentText::number(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double ContentText::numberOrZero(const QString& text) {
    return number(text).value_or(0);
}

std::optional<double> ContentText::numberEmptyZero(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0.0;
    return number(text);
}

int ContentText::wholeNumber(const QString& text) {
    const double v = numberOrZero(text);
    // Clamped before the cast, since converting an out-of-range double to int is undefined. Within
    // range the fraction is cut, so "-2.7" gives -2.
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(std::trunc(v));
}

QString ContentText::fromNumber(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
    return QString::number(value, 'g', 15);
}

QString ContentText::fromNumber(double value, int decimals) {
    if (!std::isfinite(value))
        value = 0;
    return QString::number(value, 'f', std::max(0, decimals));
}

QString ContentText::limited(const QString& text, int max) {
    return text.size() > max ? text.left(max) : text;
}

QString ContentText::text(const QDomElement& e) {
    return e.isNull() ? QString() : e.text();
}

void ContentText::setText(QDomElement& e, const QString& text) {
    if (e.isNull())
        return;
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    if (!text.isEmpty())
        e.appendChild(e.ownerDocument().createTextNode(text));
}

QString ContentText::childText(const QDomElement& parent, const QString& name) {
    return parent.firstChildElement(name).text();
}

} // namespace zorv
