/*
 * Paints the scroll track as a pale pill over a darker one that shows as its rim.
 */
#include "ui/HScrollBarTrackSkin.h"

#include "ui/UIButton.h"

#include <algorithm>

namespace zorv {

void HScrollBarTrackSkin::drawBackground(UIButton& b, const QString&, double w, double h) {
    Graphics& g = b.graphics();
    g.clear();
    const double r = std::min(w, h);
    g.beginFill(0xD3D7DC, 1);
    g.drawRoundRect(0, 0, w, h, r, r);
    g.endFill();
    g.beginFill(0xEEF0F2, 1);
    // At 100 by 11 the corner widths are 11 and 9, so both pills end in half circles.
    g.drawRoundRect(1, 1, std::max(0.0, w - 2), std::max(0.0, h - 2), r - 2, r - 2);
    g.endFill();
}

} // namespace zorv
