/*
 * Draws the strip with a fully transparent fill, clearing the previous shape first so that a new
 * size replaces the old one.
 */
#include "ui/panels/PanelDragStrip.h"

namespace zorv {

PanelDragStrip::PanelDragStrip(QGraphicsItem* parent) : UIView(parent) {}

void PanelDragStrip::draw(double x, double y, double w, double h, double radius) {
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0x000000, 0);
    g.drawRoundRectComplex(x, y, w, h, radius, radius, 0, 0);
    g.endFill();
}

} // namespace zorv
