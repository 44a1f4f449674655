/*
 * Turns a format with optional attributes into Qt's font, character format and alignment types,
 * and lays one format over another. Merging and charFormat pass over unset attributes, so whatever
 * lies beneath shows through. qfont and alignment have to give a complete answer and fill the gaps
 * with defaults.
 */
#include "ui/TextFormat.h"

#include "ui/AppFonts.h"
#include "ui/Graphics.h"

namespace zorv {

TextFormat TextFormat::mergedWith(const TextFormat& o) const {
    TextFormat r = *this;
    // Tests whether the attribute is set, not its value: a bold of false replaces a bold of true,
    // and a margin of 0 replaces one of 10.
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    take(r.font, o.font);
    take(r.size, o.size);
    take(r.color, o.color);
    take(r.bold, o.bold);
    take(r.italic, o.italic);
    take(r.underline, o.underline);
    take(r.url, o.url);
    take(r.align, o.align);
    take(r.leftMargin, o.leftMargin);
    take(r.rightMargin, o.rightMargin);
    take(r.indent, o.indent);
    take(r.leading, o.leading);
    return r;
}

QFont TextFormat::qfont(const QString& defaultFamily, int defaultSize) const {
    QFont f = AppFonts::font(font.value_or(defaultFamily), size.value_or(defaultSize),
                             bold.value_or(false), italic.value_or(false));
    f.setUnderline(underline.value_or(false));
    return f;
}

QTextCharFormat TextFormat::charFormat() const {
    QTextCharFormat cf;
    if (font)
        cf.setFontFamilies({AppFonts::resolveFamily(*font)});
    // A size of 0 or less becomes 1 pixel.
    if (size)
        cf.setProperty(QTextFormat::FontPixelSize, std::max(1, *size));
    // An explicit false writes the normal weight and so turns bold off, while an unset value
    // writes nothing.
    if (bold)
        cf.setFontWeight(*bold ? QFont::Bold : QFont::Normal);
    if (italic)
        cf.setFontItalic(*italic);
    if (underline)
        cf.setFontUnderline(*underline);
    if (color)
        cf.setForeground(Graphics::color(*color));
    if (url) {
        cf.setAnchor(true);
        cf.setAnchorHref(*url);
    }
    return cf;
}

// Unset or unknown words, including ones in another letter case, fall back to left.
Qt::Alignment TextFormat::alignment() const {
    const QString a = align.value_or(QStringLiteral("left"));
    if (a == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (a == QLatin1String("right"))
        return Qt::AlignRight;
    if (a == QLatin1String("justify"))
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

} // namespace zorv
