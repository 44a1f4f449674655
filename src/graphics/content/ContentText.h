#pragma once

#include <QDomElement>
#include <QString>
#include <optional>

namespace zorv {

// How the presentation content reads its text values: numbers are decimal
// text, a missing attribute is the empty text, and the empty text counts as 0.
class ContentText {
public:
    // The number in a decimal text; none for the empty text or a non-number.
    static std::optional<double> number(const QString& text);
    // As number(), with the empty text and non-numbers read as 0.
    static double numberOrZero(const QString& text);
    // Where the empty text counts as 0 but other non-numbers stay unread.
    static std::optional<double> numberEmptyZero(const QString& text);
    // The whole-number part (towards zero) of a text; 0 when it is no number.
    static int wholeNumber(const QString& text);
    // A value written the way the content stores it: shortest decimal form.
    static QString fromNumber(double value);
    // A value with exactly d decimals.
    static QString fromNumber(double value, int decimals);
    // The text cut to at most max characters.
    static QString limited(const QString& text, int max);

    // The element's text content; setText replaces it with one text node.
    static QString text(const QDomElement& e);
    static void setText(QDomElement& e, const QString& text);
    // The text of the named child element (empty when absent).
    static QString childText(const QDomElement& parent, const QString& name);
};

} // namespace zorv
