// A field's text is cut to its box only where it runs past it; text that fits
// draws the same pixels without the cut, on a turned stage too.
#include "ui/UITextField.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// The field inside a holder of the same box; with `cut` the holder cuts its
// children to that box, which is what every field did before.
QImage shot(const QString& text, bool cut, double h = 60) {
    QGraphicsScene scene(0, 0, 240, 200);
    auto* holder = new QGraphicsRectItem(0, 0, 160, h);
    holder->setPen(Qt::NoPen);
    holder->setFlag(QGraphicsItem::ItemClipsChildrenToShape, cut);
    holder->setPos(50, 30);
    holder->setRotation(7);
    scene.addItem(holder);
    auto* field = new UITextField(holder);
    field->setWidth(160);
    field->setHeight(h);
    field->setWordWrap(true);
    field->setText(text);
    QImage img(240, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&p, QRectF(img.rect()), scene.sceneRect());
    return img;
}

bool inkOutside(const QImage& img, const QImage& boxOnly) {
    // Pixels drawn where the box itself (filled) does not reach.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (boxOnly.pixel(x, y) == qRgb(255, 255, 255) &&
                img.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

TEST(UITextFieldPaint, TextThatFitsDrawsAsWithTheCut) {
    EXPECT_EQ(shot(QStringLiteral("Q1 sales"), false), shot(QStringLiteral("Q1 sales"), true));
    // A box lower than the document's margins that still holds the line.
    UITextField probe;
    probe.setWidth(160);
    probe.setText(QStringLiteral("Q1 sales"));
    const QRectF line = probe.linesRect();
    ASSERT_GT(probe.document()->size().height(), line.bottom() + 2);
    for (double h : {line.bottom() + 0.5, line.bottom() + 2}) {
        EXPECT_EQ(shot(QStringLiteral("Q1 sales"), false, h),
                  shot(QStringLiteral("Q1 sales"), true, h))
            << h;
    }
}

TEST(UITextFieldPaint, TextPastTheBoxIsStillCut) {
    const QString longText = QStringLiteral("A long label that wraps over many lines, "
                                            "far more than the box has room for, again and again");
    const QImage drawn = shot(longText, false, 24);
    EXPECT_EQ(drawn, shot(longText, true, 24));
    // The box, filled and widened by a pixel or two for the cut's own edge,
    // marks where ink may be.
    QGraphicsScene scene(0, 0, 240, 200);
    auto* box = new QGraphicsRectItem(0, 0, 160, 24);
    box->setBrush(Qt::black);
    box->setPen(QPen(Qt::black, 3));
    box->setPos(50, 30);
    box->setRotation(7);
    scene.addItem(box);
    QImage boxOnly(240, 200, QImage::Format_ARGB32_Premultiplied);
    boxOnly.fill(Qt::white);
    QPainter p(&boxOnly);
    p.setRenderHint(QPainter::Antialiasing);
    scene.render(&p, QRectF(boxOnly.rect()), scene.sceneRect());
    p.end();
    EXPECT_FALSE(inkOutside(drawn, boxOnly));
}
