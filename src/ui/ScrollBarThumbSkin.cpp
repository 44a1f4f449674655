/*
 * Draws a scroll bar thumb as one rounded rectangle whose alpha follows the button state.
 */
#include "ui/ScrollBarThumbSkin.h"

#include "ui/UIButton.h"

#include <algorithm>

namespace zorv {

void ScrollBarThumbSkin::drawBackground(UIButton& b, const QString& state, double w, double h) {
    Graphics& g = b.graphics();
    g.clear();
    if (state.startsWith(QLatin1String("disabled")))
        return;
    const bool active =
        state.startsWith(QLatin1String("over")) || state.startsWith(QLatin1String("down"));
    // The shorter side sets the corners, so 8 by 40 and 40 by 8 are rounded alike.
    const double r = std::min(w, h);
    g.beginFill(FILL_COLOR, active ? ACTIVE_ALPHA : UP_ALPHA);
    g.drawRoundRect(0, 0, w, h, r, r);
    g.endFill();
}

} // namespace zorv
