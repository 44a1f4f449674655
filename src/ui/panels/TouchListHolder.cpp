/*
 * Redraws the holder's rectangle from its own origin, replacing the last one when the list's area
 * changes.
 */
#include "ui/panels/TouchListHolder.h"

namespace zorv {

TouchListHolder::TouchListHolder(QGraphicsItem* parent) : UIView(parent) {}

void TouchListHolder::setArea(qreal width, qreal height) {
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0x000000, 0.0001);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

} // namespace zorv
