#pragma once

#include "themes/FrameTriple.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zorv {

// The entry of one slot in a theme's style file.
struct ThemeSequenceEntry {
    double width = 0;
    double height = 0;
    quint32 normalColor = 0;
    quint32 highLightColor = 0;
    QString textAlign; // already fallen back to the title's alignment
    double textWidth = 0;
    double textHeight = 0;
};

// One display filter of a slide title: its element name and the attributes
// that kind reads, as numbers (colours as 24-bit values), lists of numbers
// for the gradient kinds, and text for "type".
struct ThemeFilter {
    QString kind;
    QVariantMap values;
};

// The style file "theme.xml" of a theme folder.
class ThemeStyleFile {
public:
    static const QString FILE_NAME; // "theme.xml"

    // A file that cannot be read or is not well-formed comes back with error set.
    static ThemeStyleFile parse(const QByteArray& data);
    static ThemeStyleFile parseFile(const QString& path);
    // Reads an already parsed tree (the presenting screen's).
    static ThemeStyleFile fromDocument(const QDomDocument& document);

    // Colours: "0x" hexadecimal or decimal; any other form reads 0 (black).
    static quint32 readColor(const QString& text);

    QString error;
    bool ok() const { return error.isEmpty(); }

    QDomDocument document; // the whole tree, as the engine keeps it
    bool hasTextEffect = false;
    QString titleFontFamily;
    int titleFontSize = 0;
    QString textAlign;
    QString highlightFontFamily;
    int highlightFontSize = 0;
    QList<ThemeSequenceEntry> sequences;
    QList<ThemeFilter> filters;
    QList<FrameTriple> headerTriples;
    std::optional<FrameTriple> endTriple;

    // Point text is drawn 6 smaller than titles.
    int pointFontSize() const { return titleFontSize - 6; }
    int pointHighlightFontSize() const { return highlightFontSize - 6; }
    // The title's family and, when it differs, the highlight's: the fonts to load.
    QStringList fontFamilies() const;

    // Empty when a theme with N slots of that subtype can be played from this
    // file; otherwise what is missing.
    QString checkPlayable(int slideCount, const QString& subType) const;
};

} // namespace zorv
