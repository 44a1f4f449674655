/*
 * Makes the shadow from the image's alpha: the plane is inverted for an inner shadow, shifted,
 * blurred, then coloured and merged with the object in one composite call. The image keeps its
 * size, so outer shadows need the room from outset beforehand.
 */
#include "render/filters/DropShadowFilter.h"

#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorv {

namespace {
using K = FilterKernels;
} // namespace

DropShadowFilter::DropShadowFilter(double d, double a, const QColor& c, double al, double bx,
                                   double by, double s, double q, bool in, bool ko, bool hide)
    : distance(K::clampDistance(d)), angle(K::finiteOr(a, 0)), color(c), alpha(K::clampUnit(al)),
      blurX(K::clampBlur(bx)), blurY(K::clampBlur(by)), strength(K::clampStrength(s)),
      quality(K::clampQuality(q)), inner(in), knockout(ko), hideObject(hide) {}

QMargins DropShadowFilter::outset() const {
    if (inner)
        return {};
    const double d = K::clampDistance(distance);
    // y grows downwards. The defaults, distance 4 at 45 degrees, move about 2.83 each way; with a
    // spread of 2 the margins are 2 left and top, 5 right and bottom.
    const double rad = K::finiteOr(angle, 0) * M_PI / 180.0;
    return K::margins(blurX, blurY, K::clampQuality(quality), d * std::cos(rad), d * std::sin(rad));
}

void DropShadowFilter::apply(QImage& image) const {
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double d = K::clampDistance(distance);
    const double rad = K::finiteOr(angle, 0) * M_PI / 180.0;
    const double dx = d * std::cos(rad);
    const double dy = d * std::sin(rad);
    // An inner shadow is cast by what surrounds the object, so beyond the edge counts as fully
    // covered.
    const float outside = inner ? 1.0f : 0.0f;
    K::Plane a = K::alphaOf(image);
    if (inner)
        a = K::inverted(std::move(a));
    a = K::shifted(std::move(a), dx, dy, outside);
    K::blur(a, blurX, blurY, K::clampQuality(quality), outside);
    const float s = float(K::clampStrength(strength));
    K::Composite mode = knockout ? K::Composite::Out : K::Composite::Behind;
    // inner takes precedence over hideObject, and for outer shadows hideObject overrides knockout.
    if (inner)
        mode = knockout ? K::Composite::In : K::Composite::Atop;
    else if (hideObject)
        mode = K::Composite::Replace;
    K::composite(image, a, s, color, alpha, mode);
}

} // namespace zorv
