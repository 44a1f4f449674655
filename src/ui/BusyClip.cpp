/*
 * Draws a ring of fading spokes and turns it from the frame clock. The frame listener advances
 * m_step and requests a repaint; paint() derives every spoke's opacity from that one counter.
 */
#include "ui/BusyClip.h"

#include "platform/FrameClock.h"

#include <QPainter>
#include <QtMath>

namespace zorv {

BusyClip::BusyClip(QGraphicsItem* parent) : QGraphicsObject(parent) {
    // Two frames per step: about one turn a second at 24 frames per second.
    FrameClock::instance().addFrameListener(this, [this] {
        if (FrameClock::instance().frameCount() % 2 == 0) {
            m_step = (m_step + 1) % SPOKES;
            update();
        }
    });
}

void BusyClip::setColor(const QColor& color) {
    m_color = color;
    update();
}

QRectF BusyClip::boundingRect() const {
    return QRectF(0, 0, SIZE, SIZE);
}

void BusyClip::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre(SIZE / 2, SIZE / 2);
    const double inner = SIZE * 0.22, outer = SIZE * 0.46;
    for (int i = 0; i < SPOKES; ++i) {
        // Steps since spoke i was brightest; adding SPOKES avoids a negative remainder. With
        // m_step 3, spoke 3 has age 0 and alpha 1.0, spoke 2 has age 1, and spoke 4 has age 11 and
        // alpha 0.2.
        const int age = (m_step - i + SPOKES) % SPOKES;
        QColor c = m_color;
        c.setAlphaF(1.0 - 0.8 * age / double(SPOKES - 1));
        QPen pen(c, SIZE * 0.09, Qt::SolidLine, Qt::RoundCap);
        painter->setPen(pen);
        // Spoke 0 points up; y grows downwards, so the ring turns clockwise.
        const double a = 2 * M_PI * i / SPOKES - M_PI / 2;
        painter->drawLine(centre + QPointF(qCos(a) * inner, qSin(a) * inner),
                          centre + QPointF(qCos(a) * outer, qSin(a) * outer));
    }
}

} // namespace zorv
