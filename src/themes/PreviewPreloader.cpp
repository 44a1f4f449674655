/*
 * Draws a 32 by 32 spinner whose angle advances on FrameClock ticks, each step asking for the
 * repaint that shows it.
 */
#include "themes/PreviewPreloader.h"

#include "platform/FrameClock.h"

#include <QPainter>

namespace zorv {

PreviewPreloader::PreviewPreloader(QGraphicsItem* parent) : QGraphicsObject(parent) {
    FrameClock::instance().addFrameListener(this, [this] {
        // A hidden spinner keeps its angle and asks for no repaint.
        if (!isVisible())
            return;
        m_angle = (m_angle + 15) % 360; // a turn a second at 24 frames per second
        update();
    });
}

QRectF PreviewPreloader::boundingRect() const {
    return {0, 0, SIZE, SIZE};
}

void PreviewPreloader::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF ring(SIZE * 0.1, SIZE * 0.1, SIZE * 0.8, SIZE * 0.8);
    painter->setPen(QPen(QColor(0xD8, 0xD8, 0xD8), SIZE * 0.1));
    painter->drawEllipse(ring);
    painter->setPen(QPen(QColor(0x84, 0x84, 0x84), SIZE * 0.1, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree anticlockwise from three o'clock, so angle 0 starts at the
    // top and the negative span runs clockwise.
    painter->drawArc(ring, (90 - m_angle) * 16, -100 * 16);
}

} // namespace zorv
