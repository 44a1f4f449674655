/*
 * Checks vector pictures from their text to their pixels. Path strings are parsed on their own
 * first; then small XML bodies are wrapped in a root element, turned into an FxgGraphic and drawn
 * to an image that is sampled at chosen points. Elements the reader does not draw are listed
 * rather than failing the picture, and extreme numbers have to leave the other shapes drawable.
 * The last test takes the same kind of document through FxgRenderer to a view painted in a scene.
 */
#include "platform/PathData.h"
#include "platform/Xml.h"
#include "render/fxg/FxgGraphic.h"
#include "render/fxg/FxgRenderer.h"
#include "render/fxg/FxgView.h"

#include <QGraphicsScene>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using namespace zorv;

namespace {

FxgGraphic graphic(const QString& body, const QString& attrs = "viewWidth='40' viewHeight='40'") {
    // Both texts go in with one arg call, so a percent sign inside the attributes is not taken for
    // a place marker.
    auto r = Xml::parse(
        QStringLiteral("<Graphic version='2.0' xmlns='urn:zorv:vector-art' %1>%2</Graphic>")
            .arg(attrs, body));
    // An ASSERT would not compile here because the function returns a value. A parse error is
    // therefore reported and the test carries on.
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    return FxgGraphic::fromElement(r.value().documentElement());
}

// Colours are read back unpremultiplied, so a half visible blue still has blue 255 and compares
// with the colour as written.
QColor at(const QImage& img, int x, int y) {
    return QColor::fromRgba(
        qUnpremultiply(img.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y)));
}

} // namespace

TEST(PathData, CommandsRelativeAndImplicitRepeats) {
    bool complete = false;
    // The second pair after l repeats the relative line: (10, 10) goes to (30, 10), then (30, 30),
    // and H10 leads to (10, 30).
    const QPainterPath p = PathData::parse(QStringLiteral("M10 10 l20 0 0,20 H10 z"), &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(p.boundingRect(), QRectF(10, 10, 20, 20));
    const QPainterPath curves = PathData::parse(
        QStringLiteral("M0 0C10 0 20 10 20 20S30 40 40 40Q50 40 50 30T60 20V-5.5e0"), &complete);
    // V sets only the height, with an exponent, so x stays at the 60 where the T curve ended.
    EXPECT_TRUE(complete);
    EXPECT_EQ(curves.currentPosition(), QPointF(60, -5.5));
    // A minus sign or a second decimal point starts a new number, so this reads as M 1 -2 L 0.5
    // 0.5.
    const QPainterPath packed = PathData::parse(QStringLiteral("M1-2L.5.5"), &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(packed.currentPosition(), QPointF(0.5, 0.5));
    const QPainterPath broken = PathData::parse(QStringLiteral("M0 0 L10 10 X 5 5"), &complete);
    // An unknown command clears the flag, yet the segments read before it are kept.
    EXPECT_FALSE(complete);
    EXPECT_EQ(broken.currentPosition(), QPointF(10, 10));
}

TEST(FxgGraphic, ShapesFillsStrokesAndAlpha) {
    // The four shapes also cover both ways of writing a colour, with # and with 0x. The line of
    // weight 4 at y = 30 covers 28 to 32.
    const FxgGraphic g = graphic(
        "<Rect x='0' y='0' width='20' height='20'><fill><SolidColor color='#FF0000'/></fill></Rect>"
        "<Ellipse x='20' y='0' width='20' height='20'><fill><SolidColor color='0x0000FF' "
        "alpha='0.5'/></fill></Ellipse>"
        "<Line xFrom='0' yFrom='30' xTo='40' yTo='30'><stroke><SolidColorStroke color='#00FF00' "
        "weight='4' caps='none'/></stroke></Line>"
        "<Path data='M0 34 L40 34 L40 40 L0 40 Z'><fill><SolidColor "
        "color='#000000'/></fill></Path>");
    EXPECT_EQ(g.shapeCount(), 4);
    EXPECT_TRUE(g.skipped().isEmpty());
    EXPECT_EQ(g.viewSize(), QSizeF(40, 40));
    const QImage img = g.toImage();
    EXPECT_EQ(at(img, 10, 10), QColor(255, 0, 0));
    const QColor blue = at(img, 30, 10);
    EXPECT_EQ(blue.blue(), 255);
    // Half of 255 is 127.5, so the tolerance leaves room for rounding.
    EXPECT_NEAR(blue.alpha(), 128, 2);
    EXPECT_EQ(at(img, 20, 30), QColor(0, 255, 0));
    EXPECT_EQ(at(img, 20, 37), QColor(0, 0, 0));
    // This point lies between the square, which ends at 20, and the line, which starts at 28.
    EXPECT_EQ(at(img, 10, 25).alpha(), 0);
}

TEST(FxgGraphic, GroupTransformsAndMatrix) {
    // The second square turns about its own centre (5, 5) and so lands on itself before the matrix
    // moves it down by 30. Turned about its corner it would leave the view on the left.
    const FxgGraphic g = graphic("<Group x='20' y='0' alpha='0.5'>"
                                 "  <Rect width='10' height='10' scaleX='2'><fill><SolidColor "
                                 "color='#FFFFFF'/></fill></Rect>"
                                 "</Group>"
                                 "<Group><transform><Transform><matrix><Matrix a='1' b='0' c='0' "
                                 "d='1' tx='0' ty='30'/></matrix></Transform></transform>"
                                 "  <Rect width='10' height='10' rotation='90' transformX='5' "
                                 "transformY='5'><fill><SolidColor color='#000000'/></fill></Rect>"
                                 "</Group>");
    const QImage img = g.toImage();
    EXPECT_NEAR(at(img, 38, 5).alpha(), 128, 2); // 20 + 2 x 10 wide, half visible
    EXPECT_EQ(at(img, 19, 5).alpha(), 0);
    EXPECT_EQ(at(img, 5, 35), QColor(0, 0, 0)); // moved by the matrix, turned in place
    EXPECT_EQ(at(img, 15, 35).alpha(), 0);
}

TEST(FxgGraphic, LinearAndRadialGradients) {
    // The second gradient has no ratios, so its two colours are expected at the two ends. Turned
    // by 90 degrees with a length of 30, it runs down the whole height of its rectangle, from y =
    // 10 to 40.
    const FxgGraphic g = graphic(
        "<Rect width='40' height='10'><fill><LinearGradient>"
        "<GradientEntry color='#000000' ratio='0'/><GradientEntry color='#FFFFFF' ratio='1'/>"
        "</LinearGradient></fill></Rect>"
        "<Rect y='10' width='10' height='30'><fill><LinearGradient rotation='90' scaleX='30'>"
        "<GradientEntry color='#FF0000'/><GradientEntry "
        "color='#0000FF'/></LinearGradient></fill></Rect>"
        "<Ellipse x='10' y='10' width='30' height='30'><fill><RadialGradient>"
        "<GradientEntry color='#FFFFFF' ratio='0'/><GradientEntry color='#00FF00' ratio='1'/>"
        "</RadialGradient></fill></Ellipse>");
    const QImage img = g.toImage();
    EXPECT_LT(at(img, 1, 5).red(), 20);
    EXPECT_GT(at(img, 38, 5).red(), 235);
    EXPECT_NEAR(at(img, 20, 5).red(), 128, 12);
    EXPECT_GT(at(img, 5, 11).red(), 230);  // red at the top of the rotated gradient
    EXPECT_GT(at(img, 5, 38).blue(), 230); // blue at its bottom
    EXPECT_GT(at(img, 25, 25).red(), 230); // white centre
    // The circle has its centre at (25, 25) and a radius of 15. Thirteen pixels up, only about 2 /
    // 15 of the white is left in the red channel, while green stays full.
    EXPECT_GT(at(img, 25, 12).green(), at(img, 25, 12).red());
}

TEST(FxgGraphic, UnknownElementsAreSkippedWithTheirContent) {
    const FxgGraphic g = graphic(
        "<Library><Definition name='x'><Rect width='40' height='40'/></Definition></Library>"
        "<RichText text='hello'/>"
        "<Rect width='10' height='10'><fill><SolidColor color='#FF0000'/></fill><mask/></Rect>"
        "<Group><BitmapImage source='a.png'/><Rect x='20' width='10' height='10'>"
        "<fill><SolidColor color='#0000FF'/></fill></Rect></Group>");
    // Names are listed in document order. What lies inside a skipped element is not visited, so
    // neither Definition nor its Rect is listed or counted.
    EXPECT_EQ(g.skipped(), (QStringList{"Library", "RichText", "mask", "BitmapImage"}));
    // A skipped child does not take its parent along: the Rect holding the mask and the Group
    // holding the bitmap still draw their own content.
    EXPECT_EQ(g.shapeCount(), 2);
    const QImage img = g.toImage();
    EXPECT_EQ(at(img, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(at(img, 25, 5), QColor(0, 0, 255));
    EXPECT_EQ(at(img, 35, 35).alpha(), 0);
}

TEST(FxgGraphic, GroupFiltersAndLimits) {
    // Angle 90 drops the shadow 4 pixels: the square covers rows 10 to 19 and the shadow 14 to 23,
    // so row 22 shows shadow alone.
    const FxgGraphic g = graphic("<Group><filters><DropShadowFilter distance='4' angle='90' "
                                 "blurX='0' blurY='0' alpha='1'/></filters>"
                                 "<Rect x='10' y='10' width='10' height='10'><fill><SolidColor "
                                 "color='#FFFFFF'/></fill></Rect></Group>");
    EXPECT_TRUE(g.skipped().isEmpty());
    const QImage img = g.toImage();
    EXPECT_EQ(at(img, 15, 15), QColor(255, 255, 255));
    EXPECT_EQ(at(img, 15, 22), QColor(0, 0, 0)); // the shadow below
    // The bounds have to include what the filter adds, since the square itself ends at 20 and this
    // point is at 23.
    EXPECT_TRUE(g.bounds().contains(QPointF(15, 23)));

    QString deep;
    // Two hundred nested groups go past the depth the reader follows, so a Group has to turn up
    // among the skipped names.
    for (int i = 0; i < 200; ++i)
        deep += "<Group>";
    deep += "<Rect width='5' height='5'/>";
    for (int i = 0; i < 200; ++i)
        deep += "</Group>";
    const FxgGraphic nested = graphic(deep);
    EXPECT_TRUE(nested.skipped().contains("Group"));
    // A null element gives a null graphic and not a failure.
    EXPECT_TRUE(FxgGraphic::fromElement(QDomElement()).isNull());
}

TEST(FxgGraphic, CoordinatesPastWhatAnIntHoldsDrawWithoutFailing) {
    // Found by fuzzing: an arc whose radii overflow to NaN, and a filtered
    // shape far outside any bitmap. Both draw what they can.
    for (const char* arc : {"M0 0 A1e200 1e200 0 1 1 1e300 1e300", "M0 0 A5 5 0 0 1 nan 3",
                            "M1e308 1e308 A1e308 1e308 45 1 0 -1e308 -1e308"}) {
        const QPainterPath p = PathData::parse(QString::fromLatin1(arc));
        // No particular shape is expected, only a short path: 8 elements leave room for a move and
        // two cubic curves, which take 1 + 3 + 3.
        EXPECT_FALSE(p.elementCount() > 8) << arc;
    }
    const FxgGraphic far = graphic("<Group><filters><GlowFilter blurX='4' blurY='4'/></filters>"
                                   "<Rect x='4e93' y='-4e93' width='4e93' height='10'><fill>"
                                   "<SolidColor color='#FF0000'/></fill></Rect></Group>"
                                   "<Rect x='1' y='1' width='5' height='5'><fill><SolidColor "
                                   "color='#00FF00'/></fill></Rect>");
    const QImage img = far.toImage();
    // The shape far outside must not stop the ones after it, so the small square still has to
    // appear.
    EXPECT_EQ(at(img, 3, 3), QColor(0, 255, 0));
    const FxgGraphic huge =
        graphic("<Rect width='5' height='5'/>", "viewWidth='4e93' viewHeight='nan'");
    // The image stays within 8191 pixels across however wide the view claims to be, so its size
    // never follows the 4e93 of the document.
    EXPECT_LE(huge.toImage(1).width(), 8191);
}

TEST(FxgRenderer, ViewReportsTheViewSizeAndPaints) {
    auto r = Xml::parse(QStringLiteral(
        "<Graphic version='2.0' viewWidth='30' viewHeight='20'><Rect width='30' height='20'>"
        "<fill><SolidColor color='#123456'/></fill></Rect></Graphic>"));
    FxgRenderer renderer;
    QGraphicsScene scene;
    FxgView* view = renderer.createView(r.value().documentElement());
    // The scene takes over the view and deletes it, so the test keeps only a plain pointer.
    scene.addItem(view);
    EXPECT_EQ(view->width(), 30);
    EXPECT_EQ(view->height(), 20);
    QImage shot(30, 20, QImage::Format_ARGB32_Premultiplied);
    // The picture starts clear, so the colour sampled below can only come from the view.
    shot.fill(Qt::transparent);
    QPainter p(&shot);
    scene.render(&p, QRectF(0, 0, 30, 20), QRectF(0, 0, 30, 20));
    p.end();
    EXPECT_EQ(at(shot, 15, 10), QColor(0x12, 0x34, 0x56));
}
