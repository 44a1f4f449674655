// The filters lay their coloured plane over the object pixel by pixel; these
// check that against the plain forms: a whole layer image, then a switch on
// the mode at every pixel.
#include "render/filters/FilterKernels.h"

#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zorv;
using K = FilterKernels;

namespace {

QImage referenceLayer(const K::Plane& coverage, const QColor& color, double alpha) {
    QImage out(coverage.width, coverage.height, QImage::Format_ARGB32_Premultiplied);
    const float a = float(K::clampUnit(alpha));
    for (int y = 0; y < coverage.height; ++y)
        for (int x = 0; x < coverage.width; ++x) {
            // Coverage is cut to 0..1 before the alpha scales it, so 1.6 counts as 1. With alpha
            // 0.8 a red of 200 is then stored as 160 and the pixel's alpha as 204.
            const float k = std::clamp(coverage.v[size_t(y) * coverage.width + x], 0.0f, 1.0f) * a;
            out.setPixel(x, y,
                         qRgba(int(color.red() * k + 0.5f), int(color.green() * k + 0.5f),
                               int(color.blue() * k + 0.5f), int(255 * k + 0.5f)));
        }
    return out;
}

void referenceComposite(QImage& image, const QImage& layer, K::Composite mode) {
    // Multiplies two 0..255 values as fractions, rounded to the nearest: mul(200, 128) is 25727 /
    // 255 = 100. A factor of 255 gives back the other value exactly.
    auto mul = [](int c, int a) { return (c * a + 127) / 255; };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb s = image.pixel(x, y), l = layer.pixel(x, y);
            const int as = qAlpha(s), al = qAlpha(l);
            QRgb d = l;
            switch (mode) {
            // The layer shows only where the object is and the object's alpha is kept, so a clear
            // pixel stays clear.
            case K::Composite::Atop:
                d = qRgba(mul(qRed(l), as) + mul(qRed(s), 255 - al),
                          mul(qGreen(l), as) + mul(qGreen(s), 255 - al),
                          mul(qBlue(l), as) + mul(qBlue(s), 255 - al), as);
                break;
            // The layer fills only the share the object leaves open. Over an opaque pixel 255 - as
            // is 0 and the object stays as it was.
            case K::Composite::Behind:
                d = qRgba(qRed(s) + mul(qRed(l), 255 - as), qGreen(s) + mul(qGreen(l), 255 - as),
                          qBlue(s) + mul(qBlue(l), 255 - as), as + mul(al, 255 - as));
                break;
            // Only the layer is kept, cut to the object's alpha; the object's own colours drop
            // out.
            case K::Composite::In:
                d = qRgba(mul(qRed(l), as), mul(qGreen(l), as), mul(qBlue(l), as), mul(al, as));
                break;
            // The opposite cut: the layer survives where the object is absent and vanishes under
            // opaque pixels.
            case K::Composite::Out:
                d = qRgba(mul(qRed(l), 255 - as), mul(qGreen(l), 255 - as), mul(qBlue(l), 255 - as),
                          mul(al, 255 - as));
                break;
            // d already holds the layer pixel, so nothing of the object remains.
            case K::Composite::Replace:
                break;
            }
            image.setPixel(x, y, d);
        }
}

// Premultiplied pixels of every kind: clear, opaque and partly covered.
QImage object(int w, int h, quint32 seed) {
    QRandomGenerator rng(seed);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int kind = int(rng.bounded(3));
            const int a = kind == 0 ? 0 : kind == 1 ? 255 : int(rng.bounded(256));
            // Each colour is drawn from 0 up to and including the alpha, which keeps the pixel
            // validly premultiplied; a clear pixel can only get zeros.
            img.setPixel(x, y,
                         qRgba(int(rng.bounded(a + 1)), int(rng.bounded(a + 1)),
                               int(rng.bounded(a + 1)), a));
        }
    return img;
}

// Coverage with zeros (a clear layer), values past 1 and ordinary ones.
K::Plane coverage(int w, int h, quint32 seed) {
    QRandomGenerator rng(seed);
    K::Plane p;
    p.width = w;
    p.height = h;
    p.v.resize(size_t(w) * h);
    for (float& f : p.v) {
        const int kind = int(rng.bounded(4));
        // The last two kinds fall anywhere from 0 up to 1.6, so both the cut at 1 and the scaling
        // below it are exercised.
        f = kind == 0 ? 0.0f : kind == 1 ? 1.0f : float(rng.bounded(1.6));
    }
    return p;
}

} // namespace

TEST(FilterComposite, EveryModeGivesThePixelsOfTheWholeLayerForm) {
    const QColor color(200, 90, 30);
    for (auto mode : {K::Composite::Atop, K::Composite::Behind, K::Composite::In, K::Composite::Out,
                      K::Composite::Replace}) {
        for (float strength : {1.0f, 2.5f}) {
            const QImage base = object(67, 41, 7);
            K::Plane a = coverage(67, 41, 11);

            // The one-step form takes the raw coverage and applies the strength itself. It has to
            // run before the loop below, which scales the same plane in place.
            QImage fused = base;
            K::composite(fused, a, strength, color, 0.8, mode);

            // The strength is applied by hand for the two-step form: at 2.5 a coverage of 0.3
            // becomes 0.75, and 0.5 becomes 1.25 and is cut to 1.
            for (float& f : a.v)
                f = std::min(1.0f, f * strength);
            const QImage layer = K::layer(a, color, 0.8);
            // The layer is checked on its own first, so a wrong layer can be told from a wrong
            // composite.
            EXPECT_EQ(layer, referenceLayer(a, color, 0.8));
            QImage whole = base;
            K::composite(whole, layer, mode);
            QImage reference = base;
            // The reference builds its own layer, so an error in K::layer cannot cancel out on
            // both sides of the comparison.
            referenceComposite(reference, referenceLayer(a, color, 0.8), mode);

            EXPECT_EQ(whole, reference) << int(mode) << " " << strength;
            EXPECT_EQ(fused, reference) << int(mode) << " " << strength;
        }
    }
}
