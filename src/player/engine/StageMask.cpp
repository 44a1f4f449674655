/*
 * Clips child items to one rectangle in its own coordinates; the scene is told before the
 * rectangle changes, keeping its index valid.
 */
#include "player/engine/StageMask.h"

#include <QPainterPath>

namespace zorv {

StageMask::StageMask(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemClipsChildrenToShape, true);
}

void StageMask::setArea(const QRectF& area) {
    prepareGeometryChange();
    m_area = area;
}

QPainterPath StageMask::shape() const {
    QPainterPath p;
    p.addRect(m_area);
    return p;
}

} // namespace zorv
