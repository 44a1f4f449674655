#pragma once

#include "render/fxg/FxgGraphic.h"

#include <QDomElement>

class QGraphicsItem;
class QPainter;

namespace zorv {

class FxgView;

// The FXG 2.0 renderer handed to the views that draw vector art: reads a
// Graphic element and draws it, or makes a view of it.
class FxgRenderer {
public:
    FxgGraphic read(const QDomElement& graphic) const { return FxgGraphic::fromElement(graphic); }
    void render(QPainter& painter, const QDomElement& graphic) const;
    // A new view of the graphic, owned by parent (or the caller when none).
    FxgView* createView(const QDomElement& graphic, QGraphicsItem* parent = nullptr) const;
};

} // namespace zorv
