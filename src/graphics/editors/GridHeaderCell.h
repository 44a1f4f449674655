#pragma once

#include "ui/SpriteTextFeild.h"

namespace zorv {

// A header cell of the value grid: a transparent, read-only centred label
// that takes no touches.
class GridHeaderCell {
public:
    static SpriteTextFeild* create(QGraphicsItem* parent, const QString& text, double x, double y,
                                   double w, double h);
};

} // namespace zorv
