/*
 * Reads a theme's style XML into plain fields and judges whether the theme can be played from
 * them. parseFile leads to parse and on to fromDocument, which collects the title fonts, one entry
 * per slot, the filters and the frame triples. Small helpers turn attribute text into numbers and
 * colours, with 0 for what cannot be read, so only an unreadable file or a missing root or title
 * sets error. Whether enough slots and triples are there is left to checkPlayable, which needs the
 * slide count.
 */
#include "themes/ThemeStyleFile.h"

#include "platform/Xml.h"

#include <QFile>
#include <cmath>

namespace zorv {

const QString ThemeStyleFile::FILE_NAME = QStringLiteral("theme.xml");

namespace {

QDomElement firstElement(const QDomNode& parent, const QString& name) {
    return Xml::child(parent, name);
}

// The first element of that name anywhere below the root.
QDomElement anywhere(const QDomElement& root, const QString& name) {
    // Needed because elementsByTagName searches the descendants and leaves out the root itself.
    if (root.tagName() == name)
        return root;
    return root.elementsByTagName(name).item(0).toElement();
}

int integerOf(const QString& text) {
    const auto v = Xml::parseNumber(text);
    // Infinite and NaN values become 0 as well, so no such value reaches the integer conversion.
    return v && std::isfinite(*v) ? Xml::toInteger(*v) : 0;
}

double numberOf(const QString& text) {
    const auto v = Xml::parseNumber(text);
    return v && std::isfinite(*v) ? *v : 0;
}

// Splits a comma list into colours or numbers: 0xFF0000,255 read as colours gives 16711680 and
// 255. Empty parts are skipped, so 1,,2 yields two values, while a part that cannot be read keeps
// its place as 0.
QVariantList listOf(const QString& text, bool colors) {
    QVariantList out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << (colors ? QVariant(ThemeStyleFile::readColor(part)) : QVariant(numberOf(part)));
    return out;
}

// Fills values with a fixed set of keys for each kind. An attribute absent from the XML still gets
// its key, so a reader of a known kind finds every key listed for it.
ThemeFilter readFilter(const QDomElement& e) {
    ThemeFilter f;
    f.kind = e.tagName();
    auto num = [&](const char* name) {
        const QString key = QLatin1String(name);
        f.values.insert(key, numberOf(e.attribute(key)));
    };
    auto col = [&](const char* name) {
        const QString key = QLatin1String(name);
        f.values.insert(key, ThemeStyleFile::readColor(e.attribute(key)));
    };
    auto text = [&](const char* name) {
        const QString key = QLatin1String(name);
        f.values.insert(key, e.attribute(key));
    };
    if (f.kind == QLatin1String("dropShadow") || f.kind == QLatin1String("innerShadow")) {
        num("distance"), num("angle"), col("color"), num("alpha"), num("blurX"), num("blurY"),
            num("strength"), num("quality");
    } else if (f.kind == QLatin1String("glow")) {
        col("color"), num("alpha"), num("blurX"), num("blurY"), num("strength"), num("quality"),
            text("type");
    } else if (f.kind == QLatin1String("bevel")) {
        num("distance"), num("angle"), col("highlightcolor"), num("highlightalpha"),
            col("shadowcolor"), num("shadowalpha"), num("blurX"), num("blurY"), num("strength"),
            num("quality"), text("type");
    } else { // gradientbevel, gradientglow
        num("distance"), num("angle");
        f.values.insert(QStringLiteral("color"),
                        listOf(e.attribute(QStringLiteral("color")), true));
        f.values.insert(QStringLiteral("alpha"),
                        listOf(e.attribute(QStringLiteral("alpha")), false));
        f.values.insert(QStringLiteral("ratio"),
                        listOf(e.attribute(QStringLiteral("ratio")), false));
        num("blurX"), num("blurY"), num("strength"), num("quality"), text("type");
    }
    return f;
}

} // namespace

quint32 ThemeStyleFile::readColor(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    quint32 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toUInt(&ok, 16);
    else
        v = t.toUInt(&ok, 10);
    // The mask keeps the low 24 bits, so 0x80FF0000 gives 0xFF0000. Text too large for 32 bits
    // fails the conversion and gives 0, as does a form such as #FF0000.
    return ok ? (v & 0xFFFFFFu) : 0;
}

ThemeStyleFile ThemeStyleFile::parse(const QByteArray& data) {
    const auto parsed = Xml::parse(data, true);
    if (!parsed.ok()) {
        ThemeStyleFile f;
        f.error = parsed.error();
        return f;
    }
    return fromDocument(parsed.value());
}

ThemeStyleFile ThemeStyleFile::parseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ThemeStyleFile f;
        f.error = file.errorString();
        return f;
    }
    return parse(file.readAll());
}

ThemeStyleFile ThemeStyleFile::fromDocument(const QDomDocument& document) {
    ThemeStyleFile f;
    // Stored before the checks, so a result with an error from here on still holds the tree.
    f.document = document;
    const QDomElement root = document.documentElement();
    if (root.isNull()) {
        f.error = QStringLiteral("the style file has no root element");
        return f;
    }
    f.hasTextEffect = root.attribute(QStringLiteral("hasTextEffect")) == QLatin1String("true");
    const QDomElement title = firstElement(root, QStringLiteral("title"));
    if (title.isNull()) {
        f.error = QStringLiteral("the style file has no title element");
        return f;
    }
    f.titleFontFamily = title.attribute(QStringLiteral("fontFamily"));
    f.titleFontSize = integerOf(title.attribute(QStringLiteral("fontSize")));
    // Must be read before the slots below, which fall back to it.
    f.textAlign = title.attribute(QStringLiteral("textAlign"));
    const QDomElement highlight = firstElement(title, QStringLiteral("highlight"));
    f.highlightFontFamily = highlight.attribute(QStringLiteral("fontFamily"));
    f.highlightFontSize = integerOf(highlight.attribute(QStringLiteral("fontSize")));
    const QDomElement sequences = firstElement(title, QStringLiteral("sequences"));
    // Each child counts as a slot whatever its tag name, and its position is the slot number. The
    // filters further down are picked by name instead.
    for (const QDomElement& s : Xml::children(sequences)) {
        ThemeSequenceEntry e;
        e.width = numberOf(s.attribute(QStringLiteral("width")));
        e.height = numberOf(s.attribute(QStringLiteral("height")));
        e.normalColor = readColor(s.attribute(QStringLiteral("normalColor")));
        e.highLightColor = readColor(s.attribute(QStringLiteral("highLightColor")));
        const QString align = s.attribute(QStringLiteral("textAlign"));
        e.textAlign = align.isEmpty() ? f.textAlign : align;
        e.textWidth = numberOf(s.attribute(QStringLiteral("textWidth")));
        e.textHeight = numberOf(s.attribute(QStringLiteral("textHeight")));
        f.sequences << e;
    }
    static const QStringList kinds = {
        QStringLiteral("dropShadow"),    QStringLiteral("innerShadow"),
        QStringLiteral("glow"),          QStringLiteral("bevel"),
        QStringLiteral("gradientbevel"), QStringLiteral("gradientglow")};
    // Unknown elements are passed over without an error; the known ones keep their order in the
    // file.
    for (const QDomElement& e : Xml::children(firstElement(title, QStringLiteral("filters")))) {
        if (kinds.contains(e.tagName()))
            f.filters << readFilter(e);
    }
    // The triples are looked up by name at any depth, unlike the title, which is sought from the
    // root. If the name occurs more than once, the first in document order is used.
    f.headerTriples =
        FrameTriple::parseList(anywhere(root, QStringLiteral("headerFrameValue")).text());
    const QDomElement end = anywhere(root, QStringLiteral("endFrameValue"));
    // Without the element endTriple stays empty, which is no error here but makes checkPlayable
    // refuse the file.
    if (!end.isNull())
        f.endTriple = FrameTriple::parse(end.text());
    return f;
}

// The title's family comes first, and a highlight in the same family is not listed again.
QStringList ThemeStyleFile::fontFamilies() const {
    QStringList out{titleFontFamily};
    if (highlightFontFamily != titleFontFamily)
        out << highlightFontFamily;
    return out;
}

// Tests run from the general to the particular and the first failure is reported. The size tests
// must precede the loop, which indexes headerTriples without a check of its own.
QString ThemeStyleFile::checkPlayable(int slideCount, const QString& subType) const {
    if (!ok())
        return error;
    if (slideCount < 1)
        return QStringLiteral("the theme has no slots");
    const bool multi = subType == QLatin1String("multiReftenceBG") ||
                       subType == QLatin1String("multiReftenceBGMaskStop");
    // The two named subtypes need at least four entries: with 2 slots they need 4, with 6 slots 6.
    // Other subtypes need exactly one per slot, and extra entries do no harm.
    const int entries = multi ? std::max(4, slideCount) : slideCount;
    if (sequences.size() < entries)
        return QStringLiteral("the style file has %1 sequence entries, %2 are needed")
            .arg(sequences.size())
            .arg(entries);
    // Two triples per slot and two more, so 3 slots need 8. Triples beyond that number are not
    // examined.
    if (headerTriples.size() < 2 * slideCount + 2)
        return QStringLiteral("the style file has %1 header triples, %2 are needed")
            .arg(headerTriples.size())
            .arg(2 * slideCount + 2);
    for (int i = 0; i < 2 * slideCount + 2; ++i) {
        // The message counts from 1, so index 0 is reported as triple 1.
        if (!headerTriples[i].isPlayable())
            return QStringLiteral("header triple %1 does not start before it ends").arg(i + 1);
    }
    if (!endTriple || !endTriple->isPlayable())
        return QStringLiteral("the end triple is missing or does not start before it ends");
    return {};
}

} // namespace zorv
