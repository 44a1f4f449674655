/*
 * Draws a bevel from the image's alpha alone. apply turns the alpha into a signed relief, splits
 * that into a shadow and a light plane, colours both, adds them into one layer and lets place
 * combine it with the image. The relief is computed before the image is altered.
 */
#include "render/filters/BevelFilter.h"

#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>

namespace zorv {

namespace {
using K = FilterKernels;
} // namespace

// Values are limited here, yet the fields are public and may change later, so relief and outset
// limit several of them again.
BevelFilter::BevelFilter(double d, double a, const QColor& hc, double ha, const QColor& sc,
                         double sa, double bx, double by, double s, double q, FilterPlacement t,
                         bool ko)
    : distance(K::clampDistance(d)), angle(K::finiteOr(a, 0)), highlightColor(hc),
      highlightAlpha(K::clampUnit(ha)), shadowColor(sc), shadowAlpha(K::clampUnit(sa)),
      blurX(K::clampBlur(bx)), blurY(K::clampBlur(by)), strength(K::clampStrength(s)),
      quality(K::clampQuality(q)), type(t), knockout(ko) {}

QMargins BevelFilter::outset() const {
    if (type == FilterPlacement::Inner)
        return {};
    // The relief samples the alpha on both sides of each pixel, so d is reserved in both
    // directions. It bounds either axis at any angle, since sine and cosine stay within 1.
    const double d = std::abs(K::clampDistance(distance));
    return K::margins(blurX, blurY, K::clampQuality(quality), d, d) + K::margins(0, 0, 0, -d, -d);
}

std::vector<float> BevelFilter::relief(const QImage& image, double distance, double angle,
                                       double blurX, double blurY, int quality, double strength) {
    K::Plane b = K::alphaOf(image);
    K::blur(b, blurX, blurY, K::clampQuality(quality), 0);
    const double d = K::clampDistance(distance);
    const double rad = K::finiteOr(angle, 0) * M_PI / 180.0;
    const double dx = d * std::cos(rad);
    const double dy = d * std::sin(rad);
    const K::Plane toward = K::shifted(b, dx, dy, 0); // B(p - d)
    const K::Plane away = K::shifted(b, -dx, -dy, 0); // B(p + d)
    const float s = float(K::clampStrength(strength));
    std::vector<float> v(b.v.size());
    // With angle 0 and a positive distance, a pixel on the left edge of an opaque shape finds 0 at
    // p - d and 1 at p + d, giving -1, the lit side; the right edge gives +1, the shadow side. A
    // difference of 0.3 times a strength of 2 gives 0.6.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = std::clamp((toward.v[i] - away.v[i]) * s, -1.0f, 1.0f);
    return v;
}

void BevelFilter::place(QImage& image, const QImage& layer, FilterPlacement type, bool knockout) {
    switch (type) {
    case FilterPlacement::Inner:
        K::composite(image, layer, knockout ? K::Composite::In : K::Composite::Atop);
        break;
    case FilterPlacement::Outer:
        K::composite(image, layer, knockout ? K::Composite::Out : K::Composite::Behind);
        break;
    case FilterPlacement::Full:
        if (knockout) {
            K::composite(image, layer, K::Composite::Replace);
        } else {
            // Atop goes first because it leaves the image's alpha as it was; after Behind, the
            // surroundings would be covered and would take the layer twice.
            K::composite(image, layer, K::Composite::Atop);
            K::composite(image, layer, K::Composite::Behind);
        }
        break;
    }
}

void BevelFilter::apply(QImage& image) const {
    if (image.isNull())
        return;
    // The pixel sums below need 32-bit premultiplied data, where colour channels can be added
    // directly.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto v = relief(image, distance, angle, blurX, blurY, quality, strength);
    K::Plane shadow, light;
    shadow.width = light.width = image.width();
    shadow.height = light.height = image.height();
    shadow.v.resize(v.size());
    light.v.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // A relief of -0.4 gives shadow 0 and light 0.4, so one of the two planes is zero at every
        // pixel.
        shadow.v[i] = std::max(0.0f, v[i]);
        light.v[i] = std::max(0.0f, -v[i]);
    }
    QImage layer = K::layer(shadow, shadowColor, shadowAlpha);
    const QImage lit = K::layer(light, highlightColor, highlightAlpha);
    // The two never overlap, so their sum is the bevel.
    for (int y = 0; y < layer.height(); ++y) {
        auto* a = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(lit.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x)
            a[x] = qRgba(std::min(255, qRed(a[x]) + qRed(b[x])),
                         std::min(255, qGreen(a[x]) + qGreen(b[x])),
                         std::min(255, qBlue(a[x]) + qBlue(b[x])),
                         std::min(255, qAlpha(a[x]) + qAlpha(b[x])));
    }
    place(image, layer, type, knockout);
}

} // namespace zorv
