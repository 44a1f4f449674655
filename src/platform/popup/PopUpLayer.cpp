/*
 * A bare container sized from outside, which accepts no mouse button, so a press that misses its
 * children goes on to the items below.
 */
#include "platform/popup/PopUpLayer.h"

namespace zorv {

PopUpLayer::PopUpLayer(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
}

void PopUpLayer::setSize(qreal width, qreal height) {
    if (width == m_width && height == m_height)
        return;
    prepareGeometryChange();
    m_width = width;
    m_height = height;
}

QRectF PopUpLayer::boundingRect() const {
    return QRectF(0, 0, m_width, m_height);
}

} // namespace zorv
