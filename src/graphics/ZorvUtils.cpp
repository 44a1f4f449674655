/*
 * Turns slide and theme XML into what the stage draws: pictures, filter chains, charts, text
 * fields and formatted numbers. getSlideAssestMain() joins several of these: an image becomes a
 * view filled with the bitmap from SlidePictures, which comes back to applyFilter() for the named
 * filters, while a chart or table becomes a Chart. The code keeps no changing state of its own;
 * pictures made ahead live in SlidePictures. Missing or unreadable theme numbers count as 0
 * instead of stopping the work.
 */
#include "graphics/ZorvUtils.h"

#include "graphics/SlidePictures.h"
#include "graphics/SlideTextField.h"
#include "graphics/charts/Chart.h"
#include "graphics/content/ContentText.h"
#include "graphics/content/ImageElement.h"
#include "graphics/content/TableElement.h"
#include "model/ZorvModel.h"
#include "platform/Xml.h"
#include "render/filters/BevelFilter.h"
#include "render/filters/ColorMatrixFilter.h"
#include "render/filters/ConvolutionFilter.h"
#include "render/filters/DropShadowFilter.h"
#include "render/filters/GlowFilter.h"
#include "render/filters/GradientBevelFilter.h"
#include "render/filters/GradientGlowFilter.h"
#include "ui/UIView.h"

#include <QDomDocument>
#include <QGraphicsItem>
#include <QPainter>
#include <cmath>

namespace zorv {

namespace {

// Theme numbers: decimal or "0x" text, anything else (absent, "#000000") 0.
double themeNumber(const QDomElement& e, const char* name) {
    return Xml::parseNumber(e.attribute(QLatin1String(name))).value_or(0);
}

QColor themeColour(const QDomElement& e, const char* name) {
    // Clamped before the cast, because converting a double outside the range of quint32 is
    // undefined. A negative number gives black and one above the range gives white. Bits above the
    // lower 24 are dropped, so 0xFF8000 becomes red 255, green 128, blue 0.
    const quint32 v = quint32(std::clamp(themeNumber(e, name), 0.0, double(0xFFFFFFFFu)));
    return QColor::fromRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

std::vector<double> themeList(const QDomElement& e, const char* name) {
    std::vector<double> out;
    const QString text = e.attribute(QLatin1String(name));
    // Splitting an empty text would give one empty part, and so a list holding a single 0 instead
    // of an empty list.
    if (text.isEmpty())
        return out;
    // Empty parts are kept, so "1,,3" reads as 1, 0, 3 and later entries hold their place beside
    // the other lists of the same gradient.
    const QStringList parts = text.split(QLatin1Char(','));
    // A gradient of more stops than a LUT has entries is no gradient.
    for (int i = 0; i < parts.size() && i < 256; ++i)
        out.push_back(Xml::parseNumber(parts[i]).value_or(0));
    return out;
}

// Gives one colour for each number, in the same order, so that a colour still matches the alpha
// and ratio at its index.
std::vector<QColor> asColours(const std::vector<double>& values) {
    std::vector<QColor> out;
    for (double v : values) {
        const quint32 c = quint32(std::clamp(v, 0.0, double(0xFFFFFFFFu)));
        out.push_back(QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    }
    return out;
}

struct NumberFormat {
    QString group;       // separator, empty for none
    bool indian = false; // three, then two per group
    int decimals = 0;
    // Read only when decimals is above 0, so formats without decimals leave it empty.
    QString point;
};

NumberFormat numberFormat(const QString& f) {
    // The texts are samples compared whole, not patterns that are parsed. "1.000" therefore means
    // dots between groups and no decimals, not three decimal places.
    if (f == QLatin1String("1,000.00"))
        return {QStringLiteral(","), false, 2, QStringLiteral(".")};
    if (f == QLatin1String("1,000.0"))
        return {QStringLiteral(","), false, 1, QStringLiteral(".")};
    if (f == QLatin1String("1000"))
        return {QString(), false, 0, QString()};
    if (f == QLatin1String("1.000"))
        return {QStringLiteral("."), false, 0, QString()};
    if (f == QLatin1String("1.000,0"))
        return {QStringLiteral("."), false, 1, QStringLiteral(",")};
    if (f == QLatin1String("1.000,00"))
        return {QStringLiteral("."), false, 2, QStringLiteral(",")};
    if (f == QLatin1String("1,00,000"))
        return {QStringLiteral(","), true, 0, QString()};
    // "1,000", the empty format and any text outside the eight.
    return {QStringLiteral(","), false, 0, QString()};
}

} // namespace

// These names must match the texts compared in applyFilter() exactly; a name without a branch
// there leaves the picture as it was.
const QStringList& ZorvUtils::arrBitMapFilters() {
    static const QStringList list{QStringLiteral("Emboss"), QStringLiteral("Pencil Art"),
                                  QStringLiteral("Sharpen"), QStringLiteral("Perfect Image")};
    return list;
}

// Each entry needs its case in numberFormat(), except "1,000", which is the fallback there. A new
// entry without a case would be shown like "1,000".
const QStringList& ZorvUtils::arrNumberFormat() {
    static const QStringList list{QStringLiteral("1,000"),    QStringLiteral("1,000.00"),
                                  QStringLiteral("1,000.0"),  QStringLiteral("1000"),
                                  QStringLiteral("1.000"),    QStringLiteral("1.000,0"),
                                  QStringLiteral("1.000,00"), QStringLiteral("1,00,000")};
    return list;
}

QColor ZorvUtils::glowColorOf(const QDomElement& style, int sequence) {
    if (style.isNull() || sequence == -1)
        return Qt::black;
    const QDomElement sequences = style.firstChildElement(QStringLiteral("sequences"));
    QDomElement seq = sequences.firstChildElement();
    // Sequences count from 1 and are found by position, not by tag name: sequence 3 moves on twice
    // from the first child. A number past the last child ends on a null element and gives black,
    // while 0 takes the first child as 1 does.
    for (int i = 1; i < sequence && !seq.isNull(); ++i)
        seq = seq.nextSiblingElement();
    if (seq.isNull())
        return Qt::black;
    const auto c = Xml::parseColor(seq.attribute(QStringLiteral("highLightColor")));
    return c.value_or(QColor(Qt::black));
}

QImage ZorvUtils::getImageBitMap(const QDomElement& image, int sequence, const QDomElement& style) {
    // A picture made ahead is handed over and leaves the store, so asking again for the same slide
    // processes it anew unless it was prepared again in between.
    return SlidePictures::instance().picture(image, sequence, style);
}

QImage ZorvUtils::processPicture(const QImage& picture, const QDomElement& image,
                                 const QColor& glowColor) {
    // Works at once on the calling thread and bypasses the pictures made ahead. No size of a
    // larger original is passed, so the crop is read against this picture's own size.
    return SlidePictures::make(SlidePictures::recipe(picture, image, glowColor));
}

// Also runs on the worker thread of SlidePictures, so it must touch nothing but the bitmap it is
// given. An unknown name changes nothing.
void ZorvUtils::applyFilter(QImage& bitmap, const QString& name) {
    // The weights of Emboss and Sharpen add up to 1 (5 - 4 for Sharpen), so even areas keep their
    // brightness. Those of Pencil Art add up to 0, so even areas go black and only edges remain.
    // Perfect Image doubles green alone: 60 becomes 120.
    if (name == QLatin1String("Emboss"))
        ConvolutionFilter(3, 3, {-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 0, true, true).apply(bitmap);
    else if (name == QLatin1String("Pencil Art"))
        ConvolutionFilter(3, 3, {0, -1, 0, -1, 4, -1, 0, -1, 0}, 1, 0, true, true).apply(bitmap);
    else if (name == QLatin1String("Sharpen"))
        ConvolutionFilter(3, 3, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0, true, true).apply(bitmap);
    else if (name == QLatin1String("Perfect Image"))
        ColorMatrixFilter({1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0})
            .apply(bitmap);
}

FilterChain ZorvUtils::getSlideFilters(const QDomElement& filters) {
    FilterChain chain;
    // Filters join the chain in document order. The limit counts filters added, not elements read,
    // so unknown tags are skipped without using up a place. A null element gives an empty chain.
    for (QDomElement e = filters.firstChildElement();
         !e.isNull() && chain.filters().size() < size_t(INT_MAX_SLIDE_FILTERS);
         e = e.nextSiblingElement()) {
        const QString n = e.tagName();
        // Knockout and hide-object stay off whatever the theme says.
        if (n == QLatin1String("dropShadow") || n == QLatin1String("innerShadow")) {
            // Both shadows share one filter class and differ only in the inner flag, taken from
            // the tag name.
            chain.append(std::make_unique<DropShadowFilter>(
                themeNumber(e, "distance"), themeNumber(e, "angle"), themeColour(e, "color"),
                themeNumber(e, "alpha"), themeNumber(e, "blurX"), themeNumber(e, "blurY"),
                themeNumber(e, "strength"), themeNumber(e, "quality"),
                n == QLatin1String("innerShadow"), false, false));
        } else if (n == QLatin1String("glow")) {
            // Any type other than "inner", a missing one included, leaves the inner flag off.
            chain.append(std::make_unique<GlowFilter>(
                themeColour(e, "color"), themeNumber(e, "alpha"), themeNumber(e, "blurX"),
                themeNumber(e, "blurY"), themeNumber(e, "strength"), themeNumber(e, "quality"),
                e.attribute(QStringLiteral("type")) == QLatin1String("inner"), false));
        } else if (n == QLatin1String("bevel")) {
            chain.append(std::make_unique<BevelFilter>(
                themeNumber(e, "distance"), themeNumber(e, "angle"),
                themeColour(e, "highlightcolor"), themeNumber(e, "highlightalpha"),
                themeColour(e, "shadowcolor"), themeNumber(e, "shadowalpha"),
                themeNumber(e, "blurX"), themeNumber(e, "blurY"), themeNumber(e, "strength"),
                themeNumber(e, "quality"),
                filterPlacementFromText(e.attribute(QStringLiteral("type")),
                                        FilterPlacement::Inner),
                false));
        } else if (n == QLatin1String("gradientbevel")) {
            // Colours, alphas and ratios are read as three separate lists that belong together by
            // index. Their lengths are not compared here.
            chain.append(std::make_unique<GradientBevelFilter>(
                themeNumber(e, "distance"), themeNumber(e, "angle"),
                asColours(themeList(e, "color")), themeList(e, "alpha"), themeList(e, "ratio"),
                themeNumber(e, "blurX"), themeNumber(e, "blurY"), themeNumber(e, "strength"),
                themeNumber(e, "quality"),
                filterPlacementFromText(e.attribute(QStringLiteral("type")),
                                        FilterPlacement::Inner),
                false));
        } else if (n == QLatin1String("gradientglow")) {
            // The fallback placement is Outer here, unlike the two bevels, which pass Inner.
            chain.append(std::make_unique<GradientGlowFilter>(
                themeNumber(e, "distance"), themeNumber(e, "angle"),
                asColours(themeList(e, "color")), themeList(e, "alpha"), themeList(e, "ratio"),
                themeNumber(e, "blurX"), themeNumber(e, "blurY"), themeNumber(e, "strength"),
                themeNumber(e, "quality"),
                filterPlacementFromText(e.attribute(QStringLiteral("type")),
                                        FilterPlacement::Outer),
                false));
        }
    }
    return chain;
}

double ZorvUtils::fitScale(double w, double h, double W, double H) {
    // Written as !(w > 0) so that NaN is caught along with zero and negative sizes; such an object
    // keeps its natural scale of 1.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return 1;
    // Fits the width first and turns to the height only if that comes out too tall. 800 x 600 in
    // 400 x 200 starts at 0.5, which makes it 300 high, so 200 / 600 is used. Smaller objects are
    // enlarged: 100 x 50 in 400 x 300 gives 4.
    double s = W / w;
    if (h * s >= H)
        s = H / h;
    return std::isfinite(s) ? s : 1;
}

void ZorvUtils::resizeAssetsToRefrenceBG(QGraphicsItem* object, double w, double h, double W,
                                         double H) {
    if (object)
        object->setScale(fitScale(w, h, W, H));
}

QSizeF ZorvUtils::calculateAspectRatio(double w, double h, double W, double H) {
    // Unlike fitScale(), this does not enlarge: what is smaller than the box on both sides keeps
    // its size. Beyond this point at least one side reaches the box, so for positive sizes the
    // scale is at most 1; 800 x 600 in 400 x 400 becomes 400 x 300.
    if (w < W && h < H)
        return QSizeF(w, h);
    // A side that cannot be divided by leaves no ratio to keep, so each side is limited by itself:
    // 0 x 500 in 400 x 300 gives 0 x 300. The order of the arguments matters, as it turns a NaN
    // side into 0.
    if (!(w > 0) || !(h > 0))
        return QSizeF(std::max(0.0, std::min(w, W)), std::max(0.0, std::min(h, H)));
    const double s = std::min(W / w, H / h);
    return QSizeF(w * s, h * s);
}

QString ZorvUtils::createNumberFormat(const QString& value, const QString& prefix,
                                      const QString& suffix, const QString& format) {
    return createNumberFormat(ContentText::numberOrZero(value), prefix, suffix, format);
}

QString ZorvUtils::createNumberFormat(double value, const QString& prefix, const QString& suffix,
                                      const QString& format) {
    const NumberFormat f = numberFormat(format.isEmpty() ? QStringLiteral("1,000") : format);
    // Cuts towards zero without rounding, so -7.9 becomes -7. Infinity and NaN count as 0.
    double whole = std::isfinite(value) ? std::trunc(value) : 0;
    // Keeps the cast to qint64 and the negation below in range, and stays under 2^53, up to which
    // a double holds every whole number exactly.
    whole = std::clamp(whole, -9.0e15, 9.0e15);
    const qint64 n = qint64(whole);
    const QString digits = QString::number(n < 0 ? -n : n);
    QString grouped;
    if (f.group.isEmpty() || digits.size() <= 3) {
        grouped = digits;
    } else {
        // Three digits from the right, then groups of three (or two).
        grouped = digits.right(3);
        int end = int(digits.size()) - 3;
        const int step = f.indian ? 2 : 3;
        // Works leftwards from the last three digits. For 1234567 the Indian format adds 34 and
        // then 12, giving 12,34,567; the others add 234 and then a short group of 1, giving
        // 1,234,567.
        while (end > 0) {
            const int start = std::max(0, end - step);
            grouped = digits.mid(start, end - start) + f.group + grouped;
            end = start;
        }
    }
    // The sign is added after grouping so that it is not counted as a digit. It follows the cut
    // number, so -0.4 shows as 0 without a minus.
    if (n < 0)
        grouped.prepend(QLatin1Char('-'));
    if (f.decimals > 0)
        grouped += f.point + QString(f.decimals, QLatin1Char('0'));
    // Both spaces are added even when prefix and suffix are empty, so a plain 5 comes out with a
    // space on either side.
    return prefix + QLatin1Char(' ') + grouped + QLatin1Char(' ') + suffix;
}

QList<quint32> ZorvUtils::getChartColorValue() {
    return {0x1ABC9C, 0x2ECC71, 0x3498DB, 0x9B59B6, 0xF1C40F, 0xE67E22, 0xE74C3C, 0xF39C12};
}

double ZorvUtils::findTheHighestValue(const QDomElement& element) {
    // Starting at 0 means that items which are all negative give 0, not the largest of them. Only
    // direct children are looked at, and those without a readable value are skipped.
    double highest = 0;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (const auto v = ContentText::numberEmptyZero(c.attribute(QStringLiteral("value"))))
            highest = std::max(highest, *v);
    return highest;
}

double ZorvUtils::findTheMinValue(const QDomElement& element, double highest) {
    // Starts one above the highest so that any item's value replaces it: with 10 and 80 it goes
    // from 81 to 10. Pass the result of findTheHighestValue() for the same element; a smaller
    // number could hide the true lowest value.
    double lowest = highest + 1;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (const auto v = ContentText::numberEmptyZero(c.attribute(QStringLiteral("value"))))
            lowest = std::min(lowest, *v);
    return lowest;
}

QDomElement ZorvUtils::getStyleXml() {
    QDomDocument doc;
    QDomElement theme = doc.createElement(QStringLiteral("theme"));
    doc.appendChild(theme);
    theme.setAttribute(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    theme.setAttribute(QStringLiteral("horizontalAlign"), QStringLiteral("center"));
    QDomElement sequences = doc.createElement(QStringLiteral("sequences"));
    theme.appendChild(sequences);
    // The only sequence of this style, so glowColorOf() finds no colour for sequence 2 and above
    // and gives black.
    QDomElement seq = doc.createElement(QStringLiteral("sequence1"));
    seq.setAttribute(QStringLiteral("width"), QStringLiteral("953"));
    seq.setAttribute(QStringLiteral("height"), QStringLiteral("447"));
    seq.setAttribute(QStringLiteral("normalColor"), QStringLiteral("0x5F5F5F"));
    seq.setAttribute(QStringLiteral("highLightColor"), QStringLiteral("0xF2C50D"));
    sequences.appendChild(seq);
    return theme;
}

QList<QDomElement> ZorvUtils::getEmptyTableXmlList(QDomDocument& doc) {
    return TableElement::emptyCells(doc);
}

QList<QDomElement> ZorvUtils::getEmptyTableXmlList() {
    QDomDocument doc;
    return TableElement::emptyCells(doc);
}

SlideTextField* ZorvUtils::createTextFeild(double width, double height) {
    // Made without a parent item, so it belongs to the caller until it is placed under an item or
    // in a scene.
    auto* field = new SlideTextField(width, height);
    field->setEmbedFonts(true);
    field->setWordWrap(true);
    return field;
}

QGraphicsObject* ZorvUtils::getSlideAssestMain(const QDomElement& slide, int sequence,
                                               const QDomElement& style, bool editable,
                                               double width, double height) {
    const QDomElement image = slide.firstChildElement(QStringLiteral("image"));
    // An image wins over a chart, and a chart over a table, when a slide holds several. If its
    // bitmap is missing, the view is still returned with nothing drawn; null means that the slide
    // has none of the three.
    if (!image.isNull()) {
        auto* view = new UIView(); // owned by the caller
        const QImage bitmap = getImageBitMap(image, sequence, style);
        if (!bitmap.isNull()) {
            Graphics& g = view->graphics();
            g.beginBitmapFill(bitmap, QTransform(), false, true);
            g.drawRect(0, 0, bitmap.width(), bitmap.height());
            g.endFill();
            // The view takes the bitmap's own pixel size, and this must come before the fit below,
            // which reads it. A 1906 x 894 bitmap for a 953 x 447 slide is then scaled by 0.5.
            view->setSize(bitmap.width(), bitmap.height());
        }
        resizeAssetsToRefrenceBG(view, view->width(), view->height(), width, height);
        return view;
    }
    QDomElement asset = slide.firstChildElement(QStringLiteral("charts"));
    if (asset.isNull())
        asset = slide.firstChildElement(QStringLiteral("table"));
    if (asset.isNull())
        return nullptr;
    // Sizes and colours first: the inner view is built when the data arrives.
    auto* chart = new Chart(editable); // owned by the caller
    chart->setWidth(width);
    chart->setHeight(height);
    // The chart is given an index counted from 0, while sequence counts from 1: sequence 3 is
    // passed as 2.
    chart->styleData(style, sequence - 1);
    chart->data(asset);
    return chart;
}

} // namespace zorv
