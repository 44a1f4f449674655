/*
 * Colours a bevel by looking its relief up in a 256-entry gradient. The constructor limits the
 * numbers, outset tells how far the bitmap must grow, and apply turns the relief into gradient
 * indexes and lets BevelFilter place the coloured layer.
 */
#include "render/filters/GradientBevelFilter.h"

#include "render/filters/BevelFilter.h"
#include "render/filters/FilterKernels.h"

#include <cmath>

namespace zorv {

namespace {
using K = FilterKernels;
} // namespace

GradientBevelFilter::GradientBevelFilter(double d, double a, std::vector<QColor> c,
                                         std::vector<double> al, std::vector<double> r, double bx,
                                         double by, double s, double q, FilterPlacement t, bool ko)
    : distance(K::clampDistance(d)), angle(K::finiteOr(a, 0)), colors(std::move(c)),
      alphas(std::move(al)), ratios(std::move(r)), blurX(K::clampBlur(bx)), blurY(K::clampBlur(by)),
      strength(K::clampStrength(s)), quality(K::clampQuality(q)), type(t), knockout(ko) {}

QMargins GradientBevelFilter::outset() const {
    // Borrows the margin rule of BevelFilter through a temporary one, so the two cannot drift
    // apart.
    BevelFilter b;
    b.distance = distance;
    b.blurX = blurX;
    b.blurY = blurY;
    b.quality = quality;
    b.type = type;
    return b.outset();
}

void GradientBevelFilter::apply(QImage& image) const {
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto v = BevelFilter::relief(image, distance, angle, blurX, blurY, quality, strength);
    K::Plane index;
    index.width = image.width();
    index.height = image.height();
    index.v.resize(v.size());
    // Relief 0 is flat and lands mid-gradient: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1, which
    // gradientLayer multiplies by 255.
    for (size_t i = 0; i < v.size(); ++i)
        index.v[i] = 0.5f + v[i] * 0.5f;
    const QImage layer = K::gradientLayer(index, K::gradient(colors, alphas, ratios));
    BevelFilter::place(image, layer, type, knockout);
}

} // namespace zorv
