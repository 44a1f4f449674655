/*
 * Parses the element anew on each call, then paints the result at once or hands it to a new view.
 */
#include "render/fxg/FxgRenderer.h"

#include "render/fxg/FxgView.h"

namespace zorv {

void FxgRenderer::render(QPainter& painter, const QDomElement& graphic) const {
    FxgGraphic::fromElement(graphic).paint(painter);
}

FxgView* FxgRenderer::createView(const QDomElement& graphic, QGraphicsItem* parent) const {
    return new FxgView(FxgGraphic::fromElement(graphic), parent);
}

} // namespace zorv
