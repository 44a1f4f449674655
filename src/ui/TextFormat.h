#pragma once

#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <optional>

namespace zorv {

// A text format whose attributes may each be unset: the format a text field
// applies to its text. Unset attributes leave the text's own as they are;
// font() fills them with the field's defaults.
struct TextFormat {
    std::optional<QString> font;
    std::optional<int> size;
    std::optional<uint> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QString> url;
    // "left", "center", "right" or "justify".
    std::optional<QString> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;

    // This format with every attribute that other sets taken from other.
    TextFormat mergedWith(const TextFormat& other) const;

    // Font, colour and decoration of the characters; unset ones from the defaults.
    QFont qfont(const QString& defaultFamily = {}, int defaultSize = 12) const;
    QTextCharFormat charFormat() const;
    Qt::Alignment alignment() const;
    bool operator==(const TextFormat&) const = default;
};

} // namespace zorv
