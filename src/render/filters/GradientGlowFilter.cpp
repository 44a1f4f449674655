/*
 * Draws a glow whose colours come from a gradient indexed by blurred coverage. apply takes the
 * alpha of the image, inverts it for the inner type, moves and blurs it, scales it by strength and
 * has BevelFilter place the coloured result. outset works out the same offset, so the margin
 * follows the move.
 */
#include "render/filters/GradientGlowFilter.h"

#include "render/filters/BevelFilter.h"
#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorv {

namespace {
using K = FilterKernels;
} // namespace

GradientGlowFilter::GradientGlowFilter(double d, double a, std::vector<QColor> c,
                                       std::vector<double> al, std::vector<double> r, double bx,
                                       double by, double s, double q, FilterPlacement t, bool ko)
    : distance(K::clampDistance(d)), angle(K::finiteOr(a, 0)), colors(std::move(c)),
      alphas(std::move(al)), ratios(std::move(r)), blurX(K::clampBlur(bx)), blurY(K::clampBlur(by)),
      strength(K::clampStrength(s)), quality(K::clampQuality(q)), type(t), knockout(ko) {}

QMargins GradientGlowFilter::outset() const {
    if (type == FilterPlacement::Inner)
        return {};
    const double d = K::clampDistance(distance);
    // Angle 0 moves to the right and 90 down, as rows count downwards: distance 4 at 90 gives (0,
    // 4).
    const double rad = K::finiteOr(angle, 0) * M_PI / 180.0;
    return K::margins(blurX, blurY, K::clampQuality(quality), d * std::cos(rad), d * std::sin(rad));
}

void GradientGlowFilter::apply(QImage& image) const {
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool in = type == FilterPlacement::Inner;
    // Beyond the bitmap there is no object, so coverage reads as 0 there, or as 1 once inverted; a
    // 0 for the inner type would thin the glow along the bitmap's edges.
    const float outside = in ? 1.0f : 0.0f;
    const double d = K::clampDistance(distance);
    const double rad = K::finiteOr(angle, 0) * M_PI / 180.0;
    K::Plane a = K::alphaOf(image);
    if (in)
        a = K::inverted(std::move(a));
    a = K::shifted(std::move(a), d * std::cos(rad), d * std::sin(rad), outside);
    K::blur(a, blurX, blurY, K::clampQuality(quality), outside);
    const float s = float(K::clampStrength(strength));
    // Held to 1, the top of the gradient: at strength 2, coverage 0.4 becomes 0.8 and 0.6 becomes
    // 1.
    for (float& f : a.v)
        f = std::min(1.0f, f * s);
    const QImage layer = K::gradientLayer(a, K::gradient(colors, alphas, ratios));
    BevelFilter::place(image, layer, type, knockout);
}

} // namespace zorv
