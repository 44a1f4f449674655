/*
 * Paints a stored graphic within bounds fixed at construction.
 */
#include "render/fxg/FxgView.h"

#include <QPainter>

namespace zorv {

FxgView::FxgView(FxgGraphic graphic, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_graphic(std::move(graphic)) {
    // Strokes or filters may reach past the view size, so both areas count.
    m_bounds = m_graphic.bounds().united(QRectF(QPointF(0, 0), m_graphic.viewSize()));
}

void FxgView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    m_graphic.paint(*painter);
}

} // namespace zorv
