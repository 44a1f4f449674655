#pragma once

#include "platform/Result.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <optional>

namespace zorv {

// What one parse may build, counted while it reads: a tree node costs a few
// hundred bytes and an element's first attribute a few kilobytes, so a small
// file of millions of tiny elements would otherwise take gigabytes. The
// parse stops at the first node or attribute past its bound. The defaults are
// far above any file the app reads (the largest, a chart library, holds about
// 5,000 elements and 10,000 attributes); a reader with bounds of its own, such
// as a presentation's content, passes them.
struct XmlLimits {
    static constexpr qint64 kDefaultNodes = 250000;     // elements, texts, comments...
    static constexpr qint64 kDefaultAttributes = 50000; // namespace declarations included

    qint64 maxNodes = kDefaultNodes;
    qint64 maxAttributes = kDefaultAttributes;
};

// XML helpers shared by every reader and writer of the app.
class Xml {
public:
    using Limits = XmlLimits;

    // Parses text. With ignoreWhitespace, text nodes are trimmed and those made
    // only of white space dropped; otherwise all text is kept as written.
    // Documents with a DTD are refused (no entity expansion from outside input).
    // A failure holds the parser's message with line and column.
    static Result<QDomDocument> parse(const QByteArray& data, bool ignoreWhitespace = true,
                                      const Limits& limits = {});
    static Result<QDomDocument> parse(const QString& text, bool ignoreWhitespace = true,
                                      const Limits& limits = {});
    static Result<QDomDocument> parseFile(const QString& path, bool ignoreWhitespace = true,
                                          const Limits& limits = {});
    // For what the user wrote (a presentation's content): text nodes made only
    // of white space are dropped, every other text is kept as written, its
    // leading and trailing blanks included.
    static Result<QDomDocument> parseKeepingText(const QByteArray& data, const Limits& limits = {});
    static Result<QDomDocument> parseKeepingText(const QString& text, const Limits& limits = {});

    // Compact text: no declaration, no indentation, no added line breaks.
    static QString toCompactString(const QDomNode& node);
    static QByteArray toCompactBytes(const QDomNode& node);

    // Number attributes: "0x" hexadecimal or decimal; fallback when absent or unreadable.
    static double number(const QDomElement& e, const QString& name, double fallback = 0);
    static int integer(const QDomElement& e, const QString& name, int fallback = 0);
    static bool boolean(const QDomElement& e, const QString& name, bool fallback = false);
    // Colour attributes: "0xRRGGBB", "#RRGGBB" or a decimal number.
    static std::optional<QColor> color(const QDomElement& e, const QString& name);
    static std::optional<QColor> parseColor(const QString& text);
    static std::optional<double> parseNumber(const QString& text);
    // A read number as an int: cut to the int range, fallback when not a number.
    static int toInteger(double v, int fallback = 0);

    // The first child element of that name, or a null element.
    static QDomElement child(const QDomNode& parent, const QString& name);
    static QList<QDomElement> children(const QDomNode& parent, const QString& name = {});
    // The tag name without its namespace prefix ("s:Motion" -> "Motion").
    static QString localName(const QDomElement& e);
    // The first child element of that local name, whatever its prefix.
    static QDomElement childByLocalName(const QDomNode& parent, const char* name);
};

} // namespace zorv
