/*
 * Each draw replaces the button's drawing with a rectangle of its full size at alpha 0.
 */
#include "ui/ClearTrackSkin.h"

#include "ui/UIButton.h"

namespace zorv {

void ClearTrackSkin::drawBackground(UIButton& b, const QString&, double w, double h) {
    Graphics& g = b.graphics();
    g.clear();
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(0, 0, w, h);
    g.endFill();
}

} // namespace zorv
