// A slide's title draws without Qt's cut to its box, which holds the whole
// text: the pixels are those of the cut, on a turned stage too.
#include "graphics/SlideTextField.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

QImage shot(const QString& text, double w, double h, bool cut) {
    QGraphicsScene scene(0, 0, 320, 240);
    auto* holder = new QGraphicsRectItem(0, 0, w, h);
    holder->setPen(Qt::NoPen);
    holder->setPos(40, 30);
    holder->setRotation(-6);
    scene.addItem(holder);
    auto* field = new SlideTextField(w, h, holder);
    field->setWordWrap(true);
    field->setPlainText(text);
    // The holder cuts to what the field covers, as Qt's own cut did.
    holder->setRect(field->boundingRect());
    holder->setFlag(QGraphicsItem::ItemClipsChildrenToShape, cut);
    QImage img(320, 240, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&p, QRectF(img.rect()), scene.sceneRect());
    return img;
}

} // namespace

TEST(SlideTextField, DrawsTheSamePixelsWithoutTheCut) {
    const struct {
        const char* text;
        double w, h;
    } cases[] = {
        {"Quarterly results", 240, 60},
        // More lines than the box is high: the field grows to hold them.
        {"A title long enough to wrap over several lines of a narrow box", 120, 20},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QImage drawn = shot(text, c.w, c.h, false);
        EXPECT_EQ(drawn, shot(text, c.w, c.h, true)) << c.text;
        EXPECT_NE(drawn, shot(QString(), c.w, c.h, false)) << "no ink: " << c.text;
    }
}
