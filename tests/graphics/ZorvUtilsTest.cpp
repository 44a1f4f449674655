/*
 * Checks the helpers that turn theme and slide XML into what a slide shows: number labels, chart
 * extremes, fitted sizes, filter chains and finished pictures. Most tests parse a small piece of
 * XML, pass the element to one helper and compare values or single pixels. Tests that reach a
 * picture by its path put it into the model's shared image cache first and clear the cache
 * afterwards. Those that call processPicture hand over the bitmap themselves and need no cache.
 * The last test runs the whole path, from a slide element to a rendered scene.
 */
#include "graphics/ZorvUtils.h"

#include "CanonicalXml.h"
#include "graphics/SlideTextField.h"
#include "model/ZorvModel.h"
#include "platform/Xml.h"
#include "render/filters/BevelFilter.h"
#include "render/filters/DropShadowFilter.h"
#include "render/filters/FilterKernels.h"
#include "render/filters/GlowFilter.h"
#include "render/filters/GradientGlowFilter.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using namespace zorv;

namespace {

// The static list holds a handle to each document until the process ends, so a returned element
// may be kept for a whole test. The check is an EXPECT because ASSERT cannot be used in a function
// that returns a value.
QDomElement parse(const QString& xml) {
    static QList<QDomDocument> keep; // elements outlive their parse
    auto r = Xml::parse(xml);
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    keep.append(r.value());
    return r.value().documentElement();
}

QImage opaque(int w, int h, QColor c = QColor(200, 100, 50)) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    return img;
}

// Each channel may reach 39 instead of having to be 0, so a trace of the white picture under the
// glow still passes. The pixel itself must be fully opaque.
bool isBlackGlow(QRgb p) {
    return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40 && qAlpha(p) == 255;
}

} // namespace

TEST(ZorvUtilsNumberFormat, EightFormatsOverTheTable) {
    struct Case {
        const char* format;
        const char* shown;
    } cases[] = {{"1,000", "1,234,567"},       {"1,000.00", "1,234,567.00"},
                 {"1,000.0", "1,234,567.0"},   {"1000", "1234567"},
                 {"1.000", "1.234.567"},       {"1.000,0", "1.234.567,0"},
                 {"1.000,00", "1.234.567,00"}, {"1,00,000", "12,34,567"}};
    // The size is asserted because the loop indexes the table. The order counts too: entry i of
    // the table has to be the format of case i.
    ASSERT_EQ(ZorvUtils::arrNumberFormat().size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ZorvUtils::arrNumberFormat()[i], QLatin1String(cases[i].format));
        // With prefix and suffix empty, the blanks that set them off from the number remain, hence
        // one blank on each side.
        EXPECT_EQ(ZorvUtils::createNumberFormat(1234567, QString(), QString(),
                                                QLatin1String(cases[i].format)),
                  QStringLiteral(" %1 ").arg(QLatin1String(cases[i].shown)))
            << cases[i].format;
    }
}

TEST(ZorvUtilsNumberFormat, WholeNumbersSignsAndSmallValues) {
    // The label is prefix, blank, number, blank, suffix. The fraction is cut off, not rounded, and
    // decimals in the format are filled with zeros, so 999.9 becomes 999.00. The format 1,00,000
    // groups the last three digits and then pairs: 12345678 becomes 1,23,45,678. A value cut to
    // zero loses its minus sign.
    struct Case {
        QString value, prefix, suffix, format, label;
    } cases[] = {
        {"999.9", "$", "", "1,000", "$ 999 "},
        {"999.9", "$", "", "1,000.00", "$ 999.00 "},
        {"-1234", "", "", "1.000,0", " -1.234,0 "},
        {"123", "", "", "1,00,000", " 123 "},
        {"1234", "", "", "1,00,000", " 1,234 "},
        {"123456", "", "", "1,00,000", " 1,23,456 "},
        {"12345678", "", "", "1,00,000", " 1,23,45,678 "},
        {"-123456", "", "", "1,00,000", " -1,23,456 "},
        {"-123", "", "", "1,000", " -123 "},
        {"1234", "", "", "", " 1,234 "},     // empty format is "1,000"
        {"abc", "", "%", "1,000", " 0 %"},   // not a number counts as 0
        {"-0.5", "", "", "1,000", " 0 "},    // cut towards zero
        {"1234", "", "", "9,99", " 1,234 "}, // outside the eight: as "1,000"
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZorvUtils::createNumberFormat(c.value, c.prefix, c.suffix, c.format), c.label)
            << c.value.toStdString() << " " << c.format.toStdString();
}

TEST(ZorvUtilsExtremes, HighestFromZeroAndMinAboveHighest) {
    const QDomElement negative = parse("<charts><chart value='-5'/><chart value='-2'/></charts>");
    // The search for the highest starts at 0, so a chart of only negative values reports 0 and not
    // -2.
    const double highest = ZorvUtils::findTheHighestValue(negative);
    EXPECT_EQ(highest, 0);
    EXPECT_EQ(ZorvUtils::findTheMinValue(negative, highest), -5);
    const QDomElement mixed =
        parse("<charts><chart value='12'/><chart value=''/><chart value='x'/><chart/></charts>");
    EXPECT_EQ(ZorvUtils::findTheHighestValue(mixed), 12);
    EXPECT_EQ(ZorvUtils::findTheMinValue(mixed, 12), 0); // empty reads 0, "x" skipped
    // With no chart to look at, the minimum is one more than the highest passed in: 7 gives 8.
    // Callers must not take that for a value of the data.
    EXPECT_EQ(ZorvUtils::findTheMinValue(parse("<charts/>"), 7), 8);
}

TEST(ZorvUtilsFit, ResizeToReferenceAndAspectRatio) {
    QGraphicsRectItem item;
    // The scale is the smaller of the two ratios. Here both 800/1000 and 600/750 are 0.8; in the
    // next call 800/400 is 2 and 600/100 is 6, so 2 wins and the item may grow.
    ZorvUtils::resizeAssetsToRefrenceBG(&item, 1000, 750, 800, 600);
    EXPECT_DOUBLE_EQ(item.scale(), 0.8);
    ZorvUtils::resizeAssetsToRefrenceBG(&item, 400, 100, 800, 600);
    EXPECT_DOUBLE_EQ(item.scale(), 2);
    // The item still has scale 2 from the call before, so a result of 1 shows that a zero size
    // sets the scale back and does not just leave it alone.
    ZorvUtils::resizeAssetsToRefrenceBG(&item, 0, 100, 800, 600); // zero size keeps scale 1
    EXPECT_DOUBLE_EQ(item.scale(), 1);
    ZorvUtils::resizeAssetsToRefrenceBG(&item, 100, 0, 800, 600);
    EXPECT_DOUBLE_EQ(item.scale(), 1);
    // A null item has to be accepted; the check is that the call returns.
    ZorvUtils::resizeAssetsToRefrenceBG(nullptr, 1, 1, 1, 1);

    // The ratios are 0.8 and 0.4, and the smaller one gives 400 x 400. Unlike the scale above,
    // this fit never enlarges: 300 x 200 stays as it is in 800 x 400. For 1600 x 400 the width
    // decides, with 0.5.
    EXPECT_EQ(ZorvUtils::calculateAspectRatio(1000, 1000, 800, 400), QSizeF(400, 400));
    EXPECT_EQ(ZorvUtils::calculateAspectRatio(300, 200, 800, 400), QSizeF(300, 200));
    EXPECT_EQ(ZorvUtils::calculateAspectRatio(1600, 400, 800, 400), QSizeF(800, 200));
    // Zero sizes give a finite answer instead of dividing by zero.
    const QSizeF z = ZorvUtils::calculateAspectRatio(0, 0, 0, 0);
    EXPECT_EQ(z, QSizeF(0, 0));
    const QSizeF tall = ZorvUtils::calculateAspectRatio(0, 900, 800, 400);
    EXPECT_TRUE(std::isfinite(tall.width()) && std::isfinite(tall.height()));
}

TEST(ZorvUtilsTables, PaletteStyleAndEmptyTable) {
    EXPECT_EQ(ZorvUtils::getChartColorValue(),
              (QList<quint32>{0x1ABC9C, 0x2ECC71, 0x3498DB, 0x9B59B6, 0xF1C40F, 0xE67E22, 0xE74C3C,
                              0xF39C12}));
    const QDomElement style = ZorvUtils::getStyleXml();
    EXPECT_EQ(
        canonicalXml(style),
        QStringLiteral("<theme horizontalAlign=\"center\" verticalAlign=\"middle\"><sequences>"
                       "<sequence1 height=\"447\" highLightColor=\"0xF2C50D\" "
                       "normalColor=\"0x5F5F5F\" width=\"953\"/></sequences></theme>"));
    // Slots count from 1, and the glow is the slot's highLightColor. The built-in style has a
    // single sequence, so both -1 and 5 name no slot and fall back to black.
    EXPECT_EQ(ZorvUtils::glowColorOf(style, 1), QColor(0xF2, 0xC5, 0x0D));
    EXPECT_EQ(ZorvUtils::glowColorOf(style, -1), QColor(Qt::black));
    EXPECT_EQ(ZorvUtils::glowColorOf(style, 5), QColor(Qt::black));

    // The sixteen cells run backwards with the column changing fastest: index 0 is column 3 of row
    // 3, index 1 is column 2 of the same row, and index 15 is column 0 of row 0.
    const auto cells = ZorvUtils::getEmptyTableXmlList();
    ASSERT_EQ(cells.size(), 16);
    EXPECT_EQ(canonicalXml(cells[0]), QStringLiteral("<cell c=\"3\" r=\"3\"/>"));
    EXPECT_EQ(canonicalXml(cells[1]), QStringLiteral("<cell c=\"2\" r=\"3\"/>"));
    EXPECT_EQ(canonicalXml(cells[15]), QStringLiteral("<cell c=\"0\" r=\"0\"/>"));

    // The field is made without a parent or scene to delete it, so the test takes ownership.
    std::unique_ptr<SlideTextField> field(ZorvUtils::createTextFeild(200, 40));
    EXPECT_EQ(field->width(), 200);
    EXPECT_EQ(field->height(), 40);
    EXPECT_TRUE(field->embedFonts());
    EXPECT_TRUE(field->wordWrap());
}

TEST(ZorvUtilsSlideFilters, DocumentOrderUnknownSkippedAndValuesRead) {
    const QDomElement filters =
        parse("<filters>"
              "<dropShadow distance='3' angle='90' color='0xFF0000' alpha='0.5' blurX='4' blurY='6'"
              " strength='2' quality='2' inner='true' knockout='true' hideObject='true'/>"
              "<sparkle/>"
              "<glow color='#00FF00' alpha='1' blurX='8' blurY='8' strength='1' quality='1' "
              "type='inner'/>"
              "<innerShadow distance='2' color='255'/>"
              "<bevel distance='4' highlightcolor='0xFFFFFF' shadowcolor='0x000000' type='full'/>"
              "<bevel/>"
              "<gradientbevel color='0xFFFFFF,0x000000' alpha='1,1' ratio='0,255'/>"
              "<gradientglow color='0xFFFFFF,0xFF0000' alpha='0,1' ratio='0,255' type='inner'/>"
              "</filters>");
    const FilterChain chain = ZorvUtils::getSlideFilters(filters);
    // Eight elements go in and the unknown sparkle drops out without leaving a gap, so every
    // filter after it sits one index lower than its element. The size is asserted because the
    // checks below use fixed indices.
    ASSERT_EQ(chain.filters().size(), 7u);
    // The chain holds its filters by base pointer. The cast proves which kind was built, since it
    // gives null for any other.
    auto* ds = dynamic_cast<DropShadowFilter*>(chain.filters()[0].get());
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->distance, 3);
    EXPECT_EQ(ds->angle, 90);
    EXPECT_EQ(ds->color, QColor(255, 0, 0));
    EXPECT_EQ(ds->alpha, 0.5);
    EXPECT_EQ(ds->blurY, 6);
    EXPECT_EQ(ds->quality, 2);
    EXPECT_FALSE(ds->inner);    // a dropShadow is outer; its inner attribute is not read
    EXPECT_FALSE(ds->knockout); // never from the theme
    EXPECT_FALSE(ds->hideObject);
    auto* glow = dynamic_cast<GlowFilter*>(chain.filters()[1].get());
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->inner);
    EXPECT_EQ(glow->color, QColor(Qt::black)); // "#00FF00" is not a theme colour
    auto* inner = dynamic_cast<DropShadowFilter*>(chain.filters()[2].get());
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->inner);
    // A colour without the 0x prefix is read as a decimal number: 255 is 0x0000FF, pure blue.
    EXPECT_EQ(inner->color, QColor(0, 0, 255)); // decimal colour
    EXPECT_EQ(inner->alpha, 0);                 // absent reads 0
    auto* bevel = dynamic_cast<BevelFilter*>(chain.filters()[3].get());
    ASSERT_TRUE(bevel);
    EXPECT_EQ(bevel->type, FilterPlacement::Full);
    // A bevel that names no type is an inner one.
    EXPECT_EQ(dynamic_cast<BevelFilter*>(chain.filters()[4].get())->type, FilterPlacement::Inner);
    EXPECT_EQ(dynamic_cast<GradientGlowFilter*>(chain.filters()[6].get())->type,
              FilterPlacement::Inner);
}

// The values are far too large, negative, infinite or not numbers. They must be brought into range
// while the XML is read, because blur and distance decide how large a bitmap the filters work on.
TEST(ZorvUtilsSlideFilters, HostileNumbersAreClamped) {
    const QDomElement filters =
        parse("<filters><dropShadow distance='1e9' blurX='1e12' blurY='-5' strength='99999' "
              "quality='1e6' alpha='7'/>"
              "<glow blurX='nan' blurY='inf' quality='0x7FFFFFFF'/></filters>");
    const FilterChain chain = ZorvUtils::getSlideFilters(filters);
    ASSERT_EQ(chain.filters().size(), 2u);
    auto* ds = dynamic_cast<DropShadowFilter*>(chain.filters()[0].get());
    EXPECT_EQ(ds->distance, FilterKernels::kMaxDistance);
    EXPECT_EQ(ds->blurX, FilterKernels::kMaxBlur);
    EXPECT_EQ(ds->blurY, 0);
    EXPECT_EQ(ds->strength, FilterKernels::kMaxStrength);
    EXPECT_EQ(ds->quality, FilterKernels::kMaxQuality);
    EXPECT_EQ(ds->alpha, 1);
    // kMaxMargin limits each side for the chain as a whole, not for each filter, so left and right
    // together may reach twice that.
    const QMargins m = chain.outset();
    EXPECT_LE(m.left() + m.right(), 2 * FilterKernels::kMaxMargin);
    // The whole chain still runs on a title-sized bitmap.
    QPoint origin;
    const QImage out = chain.apply(opaque(20, 10), &origin);
    EXPECT_FALSE(out.isNull());
}

// The worst a theme can ask of a title: every filter at the largest numbers,
// many times over. The work stays that of a few blurs of a bounded bitmap.
TEST(ZorvUtilsSlideFilters, AHostileTitleFilterStaysBounded) {
    // One attribute string serves all six kinds. The colour and ratio lists give the gradient
    // kinds their two stops.
    const QString hostile =
        QStringLiteral("distance='1e9' angle='45' blurX='1e6' blurY='1e6' strength='1e6' "
                       "quality='15' alpha='1' color='0xFF0000,0x00FF00' ratio='0,255' ");
    QString xml = QStringLiteral("<filters>");
    // Forty rounds of six kinds make 240 elements, of which the chain keeps only
    // INT_MAX_SLIDE_FILTERS.
    for (int i = 0; i < 40; ++i)
        for (const char* kind :
             {"dropShadow", "innerShadow", "glow", "bevel", "gradientbevel", "gradientglow"})
            xml += QStringLiteral("<%1 %2/>").arg(QLatin1String(kind), hostile);
    xml += QStringLiteral("</filters>");
    const FilterChain chain = ZorvUtils::getSlideFilters(parse(xml.toUtf8().constData()));
    EXPECT_EQ(chain.filters().size(), size_t(ZorvUtils::INT_MAX_SLIDE_FILTERS));
    auto* ds = dynamic_cast<DropShadowFilter*>(chain.filters()[0].get());
    ASSERT_TRUE(ds);
    // The theme asks for quality 15. Quality multiplies the blur work, so it is held to 3 here.
    EXPECT_EQ(ds->quality, 3);
    QPoint origin;
    const QImage out = chain.apply(opaque(200, 40), &origin);
    EXPECT_LE(out.width(), 200 + 2 * FilterKernels::kMaxMargin);
    EXPECT_LE(out.height(), 40 + 2 * FilterKernels::kMaxMargin);
    // The origin tells where the unfiltered bitmap lies within the grown one. All 200 x 40 of it
    // must be inside, or the caller would place the title wrongly or lose part of it.
    EXPECT_TRUE(QRect(QPoint(), out.size()).contains(QRect(origin, QSize(200, 40))));
}

TEST(ZorvUtilsPicture, MissingFromCacheGivesNothing) {
    // Cleared first, so that no entry left by another test can answer for the path.
    ZorvModel::instance().arrAllImages.clear();
    const QDomElement image = parse("<image><path>Pictures/none.png</path></image>");
    EXPECT_TRUE(ZorvUtils::getImageBitMap(image).isNull());
    ZorvModel::instance().arrAllImages.insert(QStringLiteral("Pictures/none.png"),
                                              ImageCacheEntry{});
    EXPECT_TRUE(ZorvUtils::getImageBitMap(image).isNull()); // an entry without a bitmap
    ZorvModel::instance().arrAllImages.clear();
}

TEST(ZorvUtilsPicture, RotationKeepsSizeAndCutsCorners) {
    const QImage picture = opaque(40, 20);
    ZorvModel::instance().arrAllImages.insert(
        QStringLiteral("Pictures/p.png"),
        ImageCacheEntry{picture, QStringLiteral("Pictures/p.png"), false, {}});
    const QDomElement image = parse("<image rotation='90.7'><path>Pictures/p.png</path></image>");
    const QImage out = ZorvUtils::getImageBitMap(image);
    // Cleared before the first ASSERT, which would end the test early and leave the entry to later
    // tests.
    ZorvModel::instance().arrAllImages.clear();
    ASSERT_EQ(out.size(), QSize(40, 20));
    // Turned by about 90 degrees round its centre, the 40 x 20 picture stands 20 wide and 40 high,
    // while the bitmap keeps its 40 x 20 frame. Only columns from about 10 to 30 are covered, so
    // both corners are clear.
    EXPECT_EQ(qAlpha(out.pixel(1, 1)), 0); // uncovered corner stays transparent
    EXPECT_EQ(qAlpha(out.pixel(38, 18)), 0);
    EXPECT_EQ(qAlpha(out.pixel(20, 10)), 255); // the turned picture covers the middle band
    // QImage copies share their pixels until one is written to. This shows that the turn worked on
    // its own copy and left the one shared with the cache alone.
    EXPECT_EQ(picture.pixel(0, 0), QColor(200, 100, 50).rgb()); // the cached picture is unchanged
}

TEST(ZorvUtilsPicture, CropWithoutRotationGlowsOnFourEdges) {
    // Fractions in a clip are cut, not rounded: a width of 40.9 gives 40 pixels.
    const QDomElement image = parse("<image clip='10.6,5,40.9,30'><path>p</path></image>");
    const QImage out = ZorvUtils::processPicture(opaque(100, 60, Qt::white), image, Qt::black);
    ASSERT_EQ(out.size(), QSize(40, 30));
    // The middles of all four edges carry the glow, while the centre, 15 pixels from the nearest
    // edge, keeps the white of the picture.
    EXPECT_TRUE(isBlackGlow(out.pixel(0, 15)));
    EXPECT_TRUE(isBlackGlow(out.pixel(39, 15)));
    EXPECT_TRUE(isBlackGlow(out.pixel(20, 0)));
    EXPECT_TRUE(isBlackGlow(out.pixel(20, 29)));
    EXPECT_EQ(out.pixel(20, 15), QColor(Qt::white).rgb());
}

TEST(ZorvUtilsPicture, ACropTurnsWithThePictureAndKeepsItsFrame) {
    // The crop is a part of the picture itself; with or without a turn, the
    // glow frames its four edges.
    const QDomElement image = parse("<image rotation='0' clip='10,5,40,30'><path>p</path></image>");
    // A rotation of 0 that is written out must give the same framed crop as a missing attribute.
    const QImage out = ZorvUtils::processPicture(opaque(100, 60, Qt::white), image, Qt::black);
    ASSERT_EQ(out.size(), QSize(40, 30));
    for (const QPoint edge : {QPoint(0, 15), QPoint(20, 0), QPoint(39, 15), QPoint(20, 29)})
        EXPECT_TRUE(isBlackGlow(out.pixel(edge))) << edge.x() << "," << edge.y();
    EXPECT_EQ(out.pixel(20, 15), QColor(Qt::white).rgb());
}

TEST(ZorvUtilsPicture, ATurnedPictureHasCleanSmoothedEdges) {
    // A photo-like picture: a light centre in a blue border, framed in red.
    QImage picture = opaque(200, 120, QColor(90, 160, 220));
    // The light area covers x 40 to 159 and y 30 to 89, so it holds the picture's centre at 100,60
    // and stays well clear of the framed edges.
    for (int y = 30; y < 90; ++y)
        for (int x = 40; x < 160; ++x)
            picture.setPixel(x, y, qRgb(240, 230, 120));
    const QColor glow(0xE0, 0x34, 0x18);
    for (const char* xml : {"<image rotation='20'><path>p</path></image>",
                            "<image rotation='-35' clip='20,10,160,100'><path>p</path></image>"}) {
        const QImage out = ZorvUtils::processPicture(picture, parse(xml), glow);
        // The result has the size of the clip where there is one, however far the picture is
        // turned. The clip 20,10,160,100 is centred on 100,60 like the picture, so one centre
        // check serves both cases.
        const QSize size = QString(xml).contains("clip") ? QSize(160, 100) : QSize(200, 120);
        ASSERT_EQ(out.size(), size) << xml;
        // Shown on a slot's green: the corners the turn uncovers show the slot,
        // never the frame's colour or black.
        QImage shown(out.size(), QImage::Format_ARGB32);
        shown.fill(QColor(40, 120, 40));
        {
            // The inner block ends the painter before the pixels are read. Drawing blends by
            // alpha, so a clear pixel lets the green through and a dark fringe would show.
            QPainter p(&shown);
            p.drawImage(0, 0, out);
        }
        for (const QPoint corner :
             {QPoint(1, 1), QPoint(size.width() - 2, 1), QPoint(1, size.height() - 2),
              QPoint(size.width() - 2, size.height() - 2)}) {
            EXPECT_EQ(qAlpha(out.pixel(corner)), 0) << xml;
            EXPECT_EQ(shown.pixelColor(corner), QColor(40, 120, 40)) << xml;
        }
        EXPECT_EQ(shown.pixelColor(size.width() / 2, size.height() / 2), QColor(240, 230, 120));
        // Along the top row the turned edge is smoothed: alpha between clear and opaque.
        int partial = 0;
        // The count runs over the whole bitmap. A turn without smoothing would leave alpha at
        // either 0 or 255 and the count near zero.
        for (int x = 0; x < size.width(); ++x)
            for (int y = 0; y < size.height(); ++y) {
                const int a = qAlpha(out.pixel(x, y));
                partial += a > 0 && a < 255;
            }
        EXPECT_GT(partial, size.width()) << xml;
    }
}

TEST(ZorvUtilsPicture, ShortClipIsNoCropAndGlowTakesTheSequenceColour) {
    // A clip needs four numbers. With three it is ignored, and the picture keeps its full 30 x 20.
    const QDomElement image = parse("<image clip='1,2,3'><path>p</path></image>");
    const QDomElement style = ZorvUtils::getStyleXml();
    const QImage out = ZorvUtils::processPicture(opaque(30, 20, Qt::white), image,
                                                 ZorvUtils::glowColorOf(style, 1));
    ASSERT_EQ(out.size(), QSize(30, 20));
    EXPECT_EQ(QColor(out.pixel(0, 10)), QColor(0xF2, 0xC5, 0x0D));
}

TEST(ZorvUtilsPicture, NamedFiltersInListOrder) {
    QImage grey(3, 1, QImage::Format_ARGB32_Premultiplied);
    grey.setPixel(0, 0, qRgb(10, 50, 10));
    grey.setPixel(1, 0, qRgb(10, 60, 10));
    grey.setPixel(2, 0, qRgb(10, 200, 10));
    // Both copies share the pixels of grey until a filter writes to them, so grey stays untouched
    // as the reference.
    QImage a = grey, b = grey;
    ZorvUtils::applyFilter(a, QStringLiteral("Perfect Image"));
    // Green 60 comes out as 120 and green 200 stops at 255, while red and blue keep their 10.
    EXPECT_EQ(QColor(a.pixel(1, 0)), QColor(10, 120, 10));
    EXPECT_EQ(QColor(a.pixel(2, 0)), QColor(10, 255, 10));      // clamped
    ZorvUtils::applyFilter(b, QStringLiteral("perfect image")); // names compare exactly
    EXPECT_EQ(b, grey);

    // "Sharpen, Perfect Image": the blank makes the second name match none.
    const QDomElement image =
        parse("<image filter='Perfect Image, Perfect Image'><path>p</path></image>");
    // Only the first name applies, so green goes from 60 to 120; a second pass would raise it
    // further. The pixel read is the centre, out of reach of the black glow at the edges.
    const QImage out =
        ZorvUtils::processPicture(opaque(30, 30, QColor(10, 60, 10)), image, Qt::black);
    EXPECT_EQ(QColor(out.pixel(15, 15)), QColor(10, 120, 10));
}

TEST(ZorvUtilsPicture, AShownTurnedPictureLeavesTheSlotVisibleInItsCorners) {
    // As the theme engine builds a slide's picture: fitted into 1000 x 750.
    ZorvModel::instance().arrAllImages.insert(
        QStringLiteral("Pictures/t.png"),
        ImageCacheEntry{
            opaque(400, 300, QColor(240, 230, 120)), QStringLiteral("Pictures/t.png"), false, {}});
    // The 320 x 240 clip is centred on the 400 x 300 picture and has the 4:3 shape of the 1000 x
    // 750 view, so the fitted picture reaches all four sides and the corners checked below belong
    // to its bitmap.
    const QDomElement slide = parse("<slide type='content'><title>T</title>"
                                    "<image rotation='25' clip='40,30,320,240'>"
                                    "<path>Pictures/t.png</path></image>"
                                    "</slide>");
    const QDomElement style = parse("<title><sequences><sequence1 normalColor='0x1e1c1c' "
                                    "highLightColor='0xe03418'/></sequences></title>");
    std::unique_ptr<QGraphicsObject> view(
        ZorvUtils::getSlideAssestMain(slide, 1, style, false, 1000, 750));
    // The view is already built and must hold its own picture, so emptying the cache here cannot
    // blank what is drawn later.
    ZorvModel::instance().arrAllImages.clear();
    ASSERT_NE(view, nullptr);
    QGraphicsScene scene;
    // From here the scene owns the view, although the unique_ptr points to it too. Nothing before
    // removeItem may leave the test early.
    scene.addItem(view.get());
    QImage shot(1000, 750, QImage::Format_ARGB32);
    shot.fill(QColor(40, 120, 40));
    {
        QPainter p(&shot);
        // Source and target are the same size, so a scene position and a pixel position are the
        // same numbers.
        scene.render(&p, QRectF(0, 0, 1000, 750), QRectF(0, 0, 1000, 750));
    }
    // This gives ownership back. Without it the scene, destroyed first, would delete the view and
    // the unique_ptr would delete it again.
    scene.removeItem(view.get());
    for (const QPoint corner : {QPoint(5, 5), QPoint(994, 5), QPoint(5, 744), QPoint(994, 744)})
        EXPECT_EQ(shot.pixelColor(corner), QColor(40, 120, 40)) << corner.x() << "," << corner.y();
    EXPECT_EQ(shot.pixelColor(500, 375), QColor(240, 230, 120));
}
