// Clear fills take touches but draw nothing; a clear fill with a line still
// draws its line, and under another composition the fill is drawn as asked.
#include "ui/Graphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace zorv;

namespace {
QImage painted(const Graphics& g, QPainter::CompositionMode mode) {
    QImage img(60, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(200, 30, 30));
    QPainter p(&img);
    p.setCompositionMode(mode);
    p.rotate(5);
    g.paint(&p);
    return img;
}
} // namespace

TEST(GraphicsPaint, ClearFillsDrawNothingButTakeTouchesAndKeepTheirLines) {
    QImage untouched(60, 60, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(QColor(200, 30, 30));

    Graphics clear;
    clear.beginFill(0x000000, 0.00001);
    clear.drawRect(5, 5, 40, 40);
    EXPECT_EQ(painted(clear, QPainter::CompositionMode_SourceOver), untouched);
    EXPECT_TRUE(clear.hitArea().contains(QPointF(20, 20)));
    // Where the fill replaces what is under it, it is drawn.
    EXPECT_NE(painted(clear, QPainter::CompositionMode_Source), untouched);

    Graphics lined;
    lined.lineStyle(2, 0x0000FF);
    lined.beginFill(0x000000, 0);
    lined.drawRect(5, 5, 40, 40);
    const QImage withLine = painted(lined, QPainter::CompositionMode_SourceOver);
    EXPECT_EQ(QColor(withLine.pixel(25, 25)), QColor(200, 30, 30));
    EXPECT_NE(withLine, untouched);
}
