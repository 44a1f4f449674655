/*
 * Renders a glow by handing all its settings to a temporary DropShadowFilter with distance 0 and
 * angle 0, for both the margin and the pixels.
 */
#include "render/filters/GlowFilter.h"

#include "render/filters/DropShadowFilter.h"
#include "render/filters/FilterKernels.h"

namespace zorv {

// The initialisers bring alpha, blurs, strength and quality within the limits of FilterKernels;
// fields assigned later do not pass through them.
GlowFilter::GlowFilter(const QColor& c, double a, double bx, double by, double s, double q, bool in,
                       bool ko)
    : color(c), alpha(FilterKernels::clampUnit(a)), blurX(FilterKernels::clampBlur(bx)),
      blurY(FilterKernels::clampBlur(by)), strength(FilterKernels::clampStrength(s)),
      quality(FilterKernels::clampQuality(q)), inner(in), knockout(ko) {}

// A glow is a shadow that does not move.
QMargins GlowFilter::outset() const {
    return DropShadowFilter(0, 0, color, alpha, blurX, blurY, strength, quality, inner, knockout)
        .outset();
}

void GlowFilter::apply(QImage& image) const {
    DropShadowFilter(0, 0, color, alpha, blurX, blurY, strength, quality, inner, knockout)
        .apply(image);
}

} // namespace zorv
