#pragma once

#include "ui/UIView.h"

namespace zorv {

// The invisible strip across a panel's header by which the panel is dragged.
class PanelDragStrip : public UIView {
    Q_OBJECT
public:
    explicit PanelDragStrip(QGraphicsItem* parent = nullptr);

    // Top corners rounded by radius, bottom corners square; alpha 0.
    void draw(double x, double y, double w, double h, double radius);
};

} // namespace zorv
