/*
 * Paints a translucent black rectangle and accepts the presses and wheel turns that land on it, so
 * the scene does not offer them to the items below.
 */
#include "platform/popup/ModalBlocker.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>

namespace zorv {

ModalBlocker::ModalBlocker(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptHoverEvents(true);
}

void ModalBlocker::setSize(qreal width, qreal height) {
    if (width == m_width && height == m_height)
        return;
    // Must come before the new size is stored: the scene still needs the old bounds to repaint the
    // area being left.
    prepareGeometryChange();
    m_width = width;
    m_height = height;
}

QRectF ModalBlocker::boundingRect() const {
    return QRectF(0, 0, m_width, m_height);
}

void ModalBlocker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QColor veil(Qt::black);
    veil.setAlphaF(VEIL_OPACITY);
    painter->fillRect(boundingRect(), veil);
}

void ModalBlocker::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void ModalBlocker::wheelEvent(QGraphicsSceneWheelEvent* event) {
    event->accept();
}

} // namespace zorv
