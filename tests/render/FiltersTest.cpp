/*
 * Runs the image filters on small pictures whose pixels can be worked out by hand, and checks the
 * convolution and the colour transform against a plain form at every pixel. Filters applied
 * directly change the picture in place, while a FilterChain returns a new picture, which can be
 * larger, and reports where the old corner landed in it. The scene tests go through FilterEffect
 * and watch the render count of ScaleAnimation. That count is shared by the whole program, so they
 * compare it with a value read just before. A zoom opened with begin has to be closed with end, or
 * later tests would run inside it.
 */
#include "render/filters/BevelFilter.h"
#include "render/filters/BlurFilter.h"
#include "render/filters/ColorMatrixFilter.h"
#include "render/filters/ConvolutionFilter.h"
#include "render/filters/DropShadowFilter.h"
#include "render/filters/FilterChain.h"
#include "render/filters/FilterEffect.h"
#include "render/filters/GlowFilter.h"
#include "render/filters/GradientBevelFilter.h"
#include "render/filters/GradientGlowFilter.h"
#include "render/filters/ScaleAnimation.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// A 3 x 3 ARGB image from rows of pixels.
QImage small(std::initializer_list<QRgb> pixels, int w = 3) {
    // The height follows from the pixel count, so three pixels make a picture of 3 x 1. The count
    // has to be a multiple of w, or the last pixels would fall below the image.
    const int h = int(pixels.size()) / w;
    QImage img(w, h, QImage::Format_ARGB32);
    int i = 0;
    for (QRgb p : pixels) {
        img.setPixel(i % w, i / w, p);
        ++i;
    }
    return img;
}

QImage square(int size, int inset, QColor c = Qt::white) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // The filled part runs from inset to size - inset - 1: square(20, 6) covers 6 to 13 in both
    // directions and leaves the rest clear.
    p.fillRect(QRect(inset, inset, size - 2 * inset, size - 2 * inset), c);
    return img;
}

} // namespace

TEST(ConvolutionFilter, EdgeClampAndAlphaKept) {
    // Pencil Art kernel on a 3 x 3 image: the corner's outside neighbours are the corner itself.
    QImage img = small({qRgba(100, 0, 0, 255), qRgba(0, 0, 0, 128), qRgba(0, 0, 0, 255),
                        qRgba(0, 0, 0, 255), qRgba(10, 0, 0, 64), qRgba(0, 0, 0, 255),
                        qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255)});
    ConvolutionFilter(3, 3, {0, -1, 0, -1, 4, -1, 0, -1, 0}).apply(img);
    // Corner (0,0): 4*100 - up(100, clamped) - left(100, clamped) - right(0) - down(0) = 200.
    EXPECT_EQ(qRed(img.pixel(0, 0)), 200);
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 255);
    // Centre: 4*10 - 0 = 40; its alpha 64 is kept.
    EXPECT_EQ(qRed(img.pixel(1, 1)), 40);
    EXPECT_EQ(qAlpha(img.pixel(1, 1)), 64);
    EXPECT_EQ(qAlpha(img.pixel(1, 0)), 128);
    // (1,0): 0*4 - 100 (left) - 0 - 0 - 10 (down) -> clamped at 0.
    EXPECT_EQ(qRed(img.pixel(1, 0)), 0);
}

TEST(ConvolutionFilter, EmbossOnAFlatImageAddsOne) {
    // Emboss weights sum to 1, so a flat image keeps its colour (clamped edges too).
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(qRgba(90, 80, 70, 200));
    // The weights add up as -2 - 1 - 1 + 1 + 1 + 1 + 2 = 1, so a red of 90 comes out as 90 x 1.
    // Any border pixel read as something other than the flat colour would break this.
    ConvolutionFilter(3, 3, {-2, -1, 0, -1, 1, 1, 0, 1, 2}).apply(img);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(img.pixel(x, y), qRgba(90, 80, 70, 200));
}

namespace {

// The plain form: every matrix cell read at every pixel, edges checked each time.
QImage referenceConvolution(const ConvolutionFilter& f, const QImage& image) {
    // The weights act on straight, not premultiplied, colours. Results go to a separate image,
    // since neighbours still need the unfiltered pixels.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    // The centre cell comes from whole-number halves: a 5 x 3 matrix is centred on column 2, row
    // 1, and reaches two pixels sideways and one up and down.
    const int w = src.width(), h = src.height(), cx = f.matrixX / 2, cy = f.matrixY / 2;
    // Rounds first and then cuts to 0..255, so -3.2 gives 0 and 260.4 gives 255.
    auto channel = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < f.matrixY; ++j)
                for (int i = 0; i < f.matrixX; ++i) {
                    const double k = f.matrix[size_t(j) * f.matrixX + i];
                    if (k == 0)
                        continue;
                    int sx = x + i - cx, sy = y + j - cy;
                    // The substitute colour stands for a neighbour outside the picture and
                    // survives only when clamping is off. With clamping on, the nearest edge pixel
                    // replaces it.
                    QRgb p = f.substitute.rgba();
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                        p = src.pixel(sx, sy);
                    else if (f.clamp)
                        p = src.pixel(std::clamp(sx, 0, w - 1), std::clamp(sy, 0, h - 1));
                    r += k * qRed(p);
                    g += k * qGreen(p);
                    b += k * qBlue(p);
                    a += k * qAlpha(p);
                }
            // A kept alpha is the one of the source pixel under the centre cell. Otherwise the
            // alpha goes through the same divisor and bias as the colours.
            const int alpha =
                f.preserveAlpha ? qAlpha(src.pixel(x, y)) : channel(a / f.divisor + f.bias);
            out.setPixel(x, y,
                         qRgba(channel(r / f.divisor + f.bias), channel(g / f.divisor + f.bias),
                               channel(b / f.divisor + f.bias), alpha));
        }
    return out;
}

} // namespace

TEST(ConvolutionFilter, GivesThePixelsOfThePlainForm) {
    QImage img(23, 17, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y,
                         qRgba((x * 37 + y * 11) % 256, (x * 5 + y * 73) % 256, (x * y * 7) % 256,
                               (x * 13 + y * 29) % 256));
    // An odd-sized matrix with zero cells, and one wider than the image's margin.
    const std::vector<double> m53{1, 0, -2, 0, 1, 0.5, 3, -1, 0, 2, -1, 1, 0, 1, -1};
    for (bool keepAlpha : {true, false})
        for (bool clampEdges : {true, false}) {
            // The weights sum to 4.5, so with divisor 3 and bias 7 a flat channel of 100 would
            // give 450 / 3 + 7 = 157. The mixed signs push other pixels past both ends of the
            // range.
            ConvolutionFilter f(5, 3, m53, 3, 7, keepAlpha, clampEdges);
            // A translucent substitute makes outside neighbours count in the alpha sum as well,
            // which shows when alpha is not kept and edges are not clamped.
            f.substitute = QColor(10, 20, 30, 40);
            QImage out = img;
            f.apply(out);
            EXPECT_EQ(out, referenceConvolution(f, img)) << keepAlpha << clampEdges;
        }
}

TEST(ConvolutionFilter, DivisorZeroAndOversizedKernel) {
    QImage img = small({qRgb(10, 10, 10), qRgb(20, 20, 20), qRgb(30, 30, 30)});
    const QImage before = img;
    ConvolutionFilter(1, 1, {2}, 0).apply(img); // divisor 0 counts as 1
    EXPECT_EQ(qRed(img.pixel(2, 0)), 60);
    QImage same = before;
    // A matrix of 99 x 99 is expected to leave the picture alone. Had it run, it would have mixed
    // the neighbours 10, 20 and 30.
    ConvolutionFilter(99, 99, std::vector<double>(99 * 99, 1)).apply(same);
    EXPECT_EQ(same, before);
}

TEST(ColorMatrixFilter, ChannelsRowsOffsetsAndAlphaKept) {
    QImage img = small({qRgba(10, 20, 30, 100), qRgba(200, 200, 200, 255), qRgba(0, 0, 0, 0)});
    // The matrix has four rows of five, one row per output channel in the order red, green, blue,
    // alpha, with an offset last. The first pixel takes its red from blue, 30 + 5 = 35, and its
    // blue from red, 10.
    ColorMatrixFilter swap({0, 0, 1, 0, 5, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    swap.apply(img);
    EXPECT_EQ(img.pixel(0, 0), qRgba(35, 20, 10, 100));
    EXPECT_EQ(img.pixel(1, 0), qRgba(205, 200, 200, 255));
    EXPECT_EQ(qAlpha(img.pixel(2, 0)), 0);
    QImage green = small({qRgba(10, 100, 30, 77), qRgb(0, 200, 0), qRgb(0, 0, 0)});
    // Only green is doubled: 100 becomes 200, while 200 would be 400 and stops at 255.
    ColorMatrixFilter({1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}).apply(green);
    EXPECT_EQ(green.pixel(0, 0), qRgba(10, 200, 30, 77));
    EXPECT_EQ(green.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(DropShadowFilter, OuterShadowFallsAlongTheAngleBehindTheObject) {
    const QImage src = square(20, 6);
    // With no blur the shadow is a hard copy moved 4 pixels right: the object covers 6 to 13 and
    // the shadow 10 to 17.
    DropShadowFilter shadow(4, 0, Qt::black, 1, 0, 0, 1, 1);
    FilterChain chain;
    chain.append(shadow.clone());
    QPoint origin;
    const QImage out = chain.apply(src, &origin);
    EXPECT_EQ(origin, QPoint(0, 0)); // angle 0 moves right only
    // The picture grows only on the side the shadow moves to, 20 + 4.
    EXPECT_EQ(out.width(), 24);
    EXPECT_EQ(out.pixel(10, 10), QColor(Qt::white).rgba()); // the object stays on top
    EXPECT_EQ(out.pixel(16, 10), qRgba(0, 0, 0, 255));      // shadow beyond its right edge
    EXPECT_EQ(qAlpha(out.pixel(3, 10)), 0);                 // nothing to its left
}

TEST(DropShadowFilter, InnerShadowStaysInsideAndKnockoutHidesTheObject) {
    QImage img = square(20, 4);
    // Angle 90 points down. The square covers rows 4 to 15 and its copy moved by 3 covers 7 to 18,
    // so rows 4 to 6 are left uncovered and take the inner shadow, while row 14 stays white.
    DropShadowFilter(3, 90, QColor(255, 0, 0), 1, 0, 0, 1, 1, true).apply(img);
    EXPECT_EQ(qAlpha(img.pixel(1, 10)), 0);                 // outside untouched
    EXPECT_EQ(QColor(img.pixel(10, 4)), QColor(255, 0, 0)); // top edge shaded (light from above)
    EXPECT_EQ(QColor(img.pixel(10, 14)), QColor(Qt::white));
    QImage hidden = square(20, 6);
    // At distance 0 the shadow lies exactly under the object. With the last flag set the object is
    // not drawn over it, so the middle is black and not white.
    DropShadowFilter(0, 0, Qt::black, 1, 0, 0, 1, 1, false, false, true).apply(hidden);
    EXPECT_EQ(hidden.pixel(10, 10), qRgba(0, 0, 0, 255));
}

TEST(GlowFilter, OuterGlowSpreadsAndInnerGlowEdges) {
    GlowFilter outer(QColor(0, 0, 255), 1, 8, 8, 10, 1);
    // The glow needs half its blur width on every side, 8 / 2 = 4.
    EXPECT_EQ(outer.outset(), QMargins(4, 4, 4, 4));
    FilterChain chain;
    chain.append(outer.clone());
    QPoint origin;
    const QImage out = chain.apply(square(10, 0), &origin);
    // The origin is the place of the old top left corner in the grown picture, whose sides are 10
    // + 4 + 4 = 18.
    EXPECT_EQ(origin, QPoint(4, 4));
    EXPECT_EQ(out.size(), QSize(18, 18));
    // This pixel lies two pixels left of the object, which starts at 4. A box of radius 4 there
    // covers columns 4 to 6 of it, 3 / 9 of the window, and strength 10 lifts that to full blue.
    EXPECT_EQ(QColor(out.pixel(2, 9)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(out.pixel(9, 9)), QColor(Qt::white)); // the object on top
    QImage in = square(20, 0);
    GlowFilter(QColor(0, 255, 0), 1, 10, 10, 100, 1, true).apply(in);
    EXPECT_EQ(QColor(in.pixel(0, 10)), QColor(0, 255, 0));
    // Ten pixels in, a box of radius 5 finds nothing but object, so even strength 100 has no glow
    // to raise.
    EXPECT_EQ(QColor(in.pixel(10, 10)), QColor(Qt::white));
}

TEST(BevelFilter, LitAndShadedEdgesFollowTheAngle) {
    QImage img = square(30, 5, QColor(128, 128, 128));
    // The square covers 5 to 24, so (6, 6) lies at its top left edge and (23, 23) at its bottom
    // right. The blur softens both bands, hence bounds on them and not exact colours.
    BevelFilter(3, 45, Qt::white, 1, Qt::black, 1, 2, 2, 2, 1).apply(img);
    const QColor lit(img.pixel(6, 6));
    const QColor shaded(img.pixel(23, 23));
    EXPECT_GT(lit.red(), 200);
    EXPECT_LT(shaded.red(), 60);
    EXPECT_EQ(QColor(img.pixel(15, 15)), QColor(128, 128, 128)); // flat middle
    EXPECT_EQ(qAlpha(img.pixel(2, 2)), 0);                       // inner bevel stays inside
}

TEST(GradientFilters, GradientBevelAndGradientGlowTakeTheirColoursFromRatios) {
    QImage img = square(30, 5, QColor(128, 128, 128));
    // The middle colour at ratio 128 has alpha 0, so flat areas keep the object's grey. White and
    // black take over towards the two ends.
    GradientBevelFilter(3, 45, {Qt::white, Qt::gray, Qt::black}, {1, 0, 1}, {0, 128, 255}, 2, 2, 2,
                        1)
        .apply(img);
    EXPECT_GT(QColor(img.pixel(6, 6)).red(), 200);
    EXPECT_LT(QColor(img.pixel(23, 23)).red(), 60);
    // Both entries are red and only their alpha rises, so the ramp changes how strong the glow is
    // and not its hue. Strength 20 drives the sampled pixel to the opaque end.
    GradientGlowFilter glow(0, 0, {QColor(255, 0, 0), QColor(255, 0, 0)}, {0, 1}, {0, 255}, 8, 8,
                            20, 1);
    FilterChain chain;
    chain.append(glow.clone());
    const QImage out = chain.apply(square(10, 0));
    EXPECT_EQ(QColor(out.pixel(2, 9)), QColor(255, 0, 0));
}

TEST(BlurFilter, SpreadsColourWithoutDarkFringes) {
    FilterChain chain;
    chain.append(std::make_unique<BlurFilter>(4, 4, 1));
    const QImage out = chain.apply(square(10, 0, QColor(255, 255, 255)));
    // The colour is read back unpremultiplied, since a half covered white is stored as a darker
    // value. The object starts at column 2 of the grown picture, so a box of radius 2 at column 1
    // holds 2 of 5 object columns, an alpha of about 102.
    const QColor edge = QColor::fromRgba(qUnpremultiply(out.pixel(1, 7)));
    EXPECT_GT(edge.alpha(), 0);
    EXPECT_LT(edge.alpha(), 255);
    EXPECT_EQ(edge.red(), 255); // unpremultiplied white stays white
}

TEST(FilterEffect, DrawsTheChainOnAView) {
    QGraphicsScene scene;
    auto* rect = new QGraphicsRectItem(0, 0, 20, 20);
    rect->setBrush(Qt::white);
    rect->setPen(Qt::NoPen);
    // The scene owns the item from here on, so it is not deleted by hand.
    scene.addItem(rect);
    auto* effect = FilterEffect::ensureOn(rect);
    ASSERT_TRUE(effect);
    // A second call must hand back the effect already installed. Replacing it would lose its chain
    // and colour transform.
    EXPECT_EQ(FilterEffect::ensureOn(rect), effect);
    FilterChain chain;
    chain.append(std::make_unique<DropShadowFilter>(5, 0, Qt::black, 1, 0, 0, 1, 1));
    effect->setChain(chain);
    // The tint has to reach the object before the filters do: applied afterwards, it would turn
    // the black shadow red too. The shadow checked below spans columns 20 to 24.
    effect->setColorTransform(ColorTransform::tint(QColor(255, 0, 0), 1));
    QImage shot(40, 30, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    QPainter p(&shot);
    scene.render(&p, QRectF(0, 0, 40, 30), QRectF(0, 0, 40, 30));
    p.end();
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(255, 0, 0)); // tinted object
    EXPECT_EQ(shot.pixel(23, 10), qRgba(0, 0, 0, 255));       // its shadow beyond the item
}

namespace {

// A stage holding one glowing square, drawn whole.
struct GlowingStage {
    QGraphicsScene scene{0, 0, 120, 120};
    // The stage has to be declared before the piece, which takes it as parent while the members
    // are being initialised. Adding the stage to the scene brings the piece along, and the scene
    // then owns both.
    QGraphicsRectItem* stage = new QGraphicsRectItem(0, 0, 1, 1);
    QGraphicsRectItem* piece = new QGraphicsRectItem(10, 10, 20, 20, stage);

    GlowingStage() {
        stage->setPen(Qt::NoPen);
        piece->setBrush(Qt::white);
        piece->setPen(Qt::NoPen);
        scene.addItem(stage);
        FilterChain chain;
        chain.append(std::make_unique<GlowFilter>(QColor(255, 0, 0), 1, 6, 6, 2, 1, false, false));
        // The effect sits on the piece and not on the stage. The tests can therefore scale or move
        // the stage without touching what the effect filters.
        FilterEffect::ensureOn(piece)->setChain(chain);
    }
    QImage shot() {
        QImage img(120, 120, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Equal source and target rectangles keep one scene unit to one pixel, so only the stage's
        // own scale and position change the picture.
        scene.render(&p, QRectF(0, 0, 120, 120), QRectF(0, 0, 120, 120));
        return img;
    }
};

// Returns the largest gap in any one colour channel, with alpha left out. It walks the size of a,
// so b has to be at least as large.
int largestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

TEST(FilterEffect, ReusesItsPictureWhileTheStageScaleAnimatesAndRendersOnceAfter) {
    // A stage that never zoomed gives the picture expected once the animation has ended.
    GlowingStage fresh;
    fresh.stage->setScale(2.5);
    const QImage settled = fresh.shot();

    GlowingStage zoomed;
    const QImage before = zoomed.shot();
    zoomed.stage->setScale(1.2);
    quint64 renders = ScaleAnimation::renders();
    zoomed.shot();
    EXPECT_EQ(ScaleAnimation::renders(), renders + 1); // outside a zoom: every scale renders

    ScaleAnimation::begin();
    zoomed.shot(); // the first frame of the zoom makes the picture
    renders = ScaleAnimation::renders();
    // Every scale, the final one included, has to be drawn from the picture made at the first
    // frame, so the count must not move inside the loop.
    for (double s : {1.5, 2.0, 2.4, 2.5}) {
        zoomed.stage->setScale(s);
        const QImage frame = zoomed.shot();
        EXPECT_EQ(ScaleAnimation::renders(), renders) << s;
        if (s == 2.5) {
            EXPECT_LT(largestDifference(frame, settled), 160); // the cached glow, scaled
        }
    }
    // The scale stays at 2.5 after this, so only the end of the zoom can make the next shot render
    // again.
    ScaleAnimation::end();
    EXPECT_FALSE(ScaleAnimation::isRunning());

    EXPECT_EQ(zoomed.shot(), settled); // afresh at the settled scale, exactly
    EXPECT_EQ(ScaleAnimation::renders(), renders + 1);
    // Back at scale 1 the result has to equal the very first shot, so no picture from the zoom may
    // linger.
    zoomed.stage->setScale(1);
    EXPECT_EQ(zoomed.shot(), before);
}

TEST(ColorTransform, TintInterpolationAndIdentity) {
    // A tint of 0.75 keeps a quarter of each colour and adds three quarters of the tint: red is
    // 100 x 0.25 = 25 and blue 25 + 200 x 0.75 = 175. Alpha is untouched.
    const ColorTransform t = ColorTransform::tint(QColor(0, 0, 200), 0.75);
    EXPECT_EQ(t.apply(qRgba(100, 100, 100, 50)), qRgba(25, 25, 175, 50));
    // Halfway from the identity the red multiplier is (1 + 0.25) / 2 = 0.625 and the blue offset
    // 150 / 2 = 75.
    const ColorTransform half = ColorTransform::interpolate(ColorTransform(), t, 0.5);
    EXPECT_DOUBLE_EQ(half.redMultiplier, 0.625);
    EXPECT_DOUBLE_EQ(half.blueOffset, 75);
    EXPECT_TRUE(ColorTransform().isIdentity());
    EXPECT_FALSE(t.isIdentity());
}

TEST(ColorTransform, AppliedToAnImageGivesEachPixelItsOwnResult) {
    QImage img(256, 4, QImage::Format_ARGB32);
    // Red and green run through all 256 values. The four rows shift the alpha by 64 each, so the
    // same colour meets different alphas.
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y)
            img.setPixel(x, y, qRgba(x, 255 - x, (x * 7) % 256, (x + 64 * y) % 256));
    // This transform shrinks red, drives bright greens past 255, pulls dark blues below 0 and
    // changes alpha, so both ends of the range are met.
    ColorTransform t;
    t.redMultiplier = 0.37;
    t.greenMultiplier = 1.9;
    t.blueOffset = -40.5;
    t.alphaMultiplier = 0.5;
    t.alphaOffset = 12.5;
    ColorTransform odd;
    // For a multiplier that is not a number no particular colour is expected, only that the whole
    // image form agrees with the single pixel form.
    odd.redMultiplier = std::nan("");
    for (const ColorTransform& c : {t, odd, ColorTransform::tint(QColor(20, 200, 90), 0.3)}) {
        QImage out = img;
        c.applyTo(out);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(out.pixel(x, y), c.apply(img.pixel(x, y))) << x << "," << y;
    }
}

TEST(FilterEffect, FiltersASourceOnceUntilItChanges) {
    GlowingStage stage;
    const quint64 first = ScaleAnimation::renders();
    const QImage still = stage.shot();
    EXPECT_EQ(ScaleAnimation::renders(), first + 1);
    EXPECT_EQ(stage.shot(), still); // nothing moved: the same pixels, not filtered again
    stage.stage->setPos(7, 3);      // moved, not changed
    const QImage moved = stage.shot();
    EXPECT_EQ(ScaleAnimation::renders(), first + 1);

    // A stage drawn for the first time at the moved place shows that reusing the picture costs no
    // accuracy.
    GlowingStage freshMoved;
    freshMoved.stage->setPos(7, 3);
    EXPECT_EQ(moved, freshMoved.shot());

    stage.piece->setBrush(Qt::green); // a changed source is filtered afresh
    // The count is read again here because drawing freshMoved filtered a picture of its own.
    const quint64 beforeChange = ScaleAnimation::renders();
    const QImage green = stage.shot();
    EXPECT_EQ(ScaleAnimation::renders(), beforeChange + 1);
    // The piece starts at (10, 10) and the stage is moved by (7, 3), so it covers 17 to 36 across
    // and 13 to 32 down, with this pixel in the middle.
    EXPECT_EQ(QColor(green.pixel(27, 23)), QColor(Qt::green));
    EXPECT_GT(FilterEffect::keptBytes(), 0);
}
