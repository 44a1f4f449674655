/*
 * Does the pixel work the filters share: clamping parameters, working out margins, blurring,
 * shifting, colouring and compositing. A shadow's coverage comes from alphaOf as floats, passes
 * through shifted and blur, and ends in composite, which colours it and writes into the image. The
 * outside value stands for coverage beyond the plane, so one effect has to pass the same value to
 * both steps. Pixels are read as 32-bit values, and compositing takes them as premultiplied, so
 * callers convert first.
 */
#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>

namespace zorv {

double FilterKernels::finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

double FilterKernels::clampBlur(double v) {
    // Clamping would let NaN through, so finiteOr comes first. Infinity therefore becomes 0 too,
    // not the maximum.
    return std::clamp(finiteOr(v, 0), 0.0, kMaxBlur);
}

int FilterKernels::clampQuality(double v) {
    // Fractions are cut off, so 2.9 gives 2 passes, and 0 means no blur at all.
    return int(std::clamp(finiteOr(v, 0), 0.0, double(kMaxQuality)));
}

double FilterKernels::clampStrength(double v) {
    return std::clamp(finiteOr(v, 0), 0.0, kMaxStrength);
}

double FilterKernels::clampDistance(double v) {
    return std::clamp(finiteOr(v, 0), -kMaxDistance, kMaxDistance);
}

double FilterKernels::clampUnit(double v) {
    return std::clamp(finiteOr(v, 0), 0.0, 1.0);
}

FilterKernels::Plane FilterKernels::alphaOf(const QImage& image) {
    Plane p;
    p.width = image.width();
    p.height = image.height();
    p.v.resize(size_t(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < p.width; ++x)
            p.v[size_t(y) * p.width + x] = qAlpha(line[x]) / 255.0f;
    }
    return p;
}

FilterKernels::Plane FilterKernels::inverted(Plane p) {
    for (float& f : p.v)
        f = 1.0f - f;
    return p;
}

int FilterKernels::spread(double blur, int quality) {
    // Each pass carries colour one radius further: blur 5 has radius 2, and three passes reach 6
    // pixels. The radius must match the one blur() uses, or margins would cut the result or waste
    // room.
    return int(std::floor(clampBlur(blur) / 2)) * std::max(0, quality);
}

QMargins FilterKernels::margins(double blurX, double blurY, int quality, double dx, double dy) {
    const int sx = spread(blurX, quality);
    const int sy = spread(blurY, quality);
    // The shift adds room just on the side it moves towards, rounded up: a dx of -2.5 adds 3 on
    // the left and nothing on the right.
    const int left = sx + int(std::ceil(std::max(0.0, -dx)));
    const int right = sx + int(std::ceil(std::max(0.0, dx)));
    const int top = sy + int(std::ceil(std::max(0.0, -dy)));
    const int bottom = sy + int(std::ceil(std::max(0.0, dy)));
    return bounded(QMargins(left, top, right, bottom));
}

QMargins FilterKernels::bounded(const QMargins& m) {
    auto side = [](int v) { return std::clamp(v, 0, kMaxMargin); };
    return QMargins(side(m.left()), side(m.top()), side(m.right()), side(m.bottom()));
}

namespace {
// One box pass along each row.
void boxRows(FilterKernels::Plane& p, int r, float outside, std::vector<float>& tmp) {
    const int n = p.width;
    // This may also shrink tmp, which boxColumns leaves as large as the plane. The copy below runs
    // to tmp.end(), so a longer buffer would write past the row.
    tmp.resize(size_t(n));
    const float scale = 1.0f / float(2 * r + 1);
    for (int y = 0; y < p.height; ++y) {
        float* data = p.v.data() + size_t(y) * n;
        double sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i < 0 || i >= n) ? outside : data[i];
        // The window slides by dropping one value and adding one, so the cost does not grow with
        // r. With r = 1, outside 0 and the row 3, 6, 9, the sums are 9, 18, 15 and the results 3,
        // 6, 5. Results wait in tmp because data[out] must still be the old value.
        for (int i = 0; i < n; ++i) {
            tmp[size_t(i)] = float(sum) * scale;
            const int out = i - r;
            const int in = i + r + 1;
            sum -= (out < 0 || out >= n) ? outside : data[out];
            sum += (in < 0 || in >= n) ? outside : data[in];
        }
        std::copy(tmp.begin(), tmp.end(), data);
    }
}

// One box pass down each column, walked row by row with a running sum per
// column so that memory is read in order; the sums add in the same order as
// a walk down each column would.
void boxColumns(FilterKernels::Plane& p, int r, float outside, std::vector<float>& src,
                std::vector<double>& sums) {
    const int w = p.width, n = p.height;
    // Rows leaving the window are subtracted after p has been overwritten there, so the old values
    // are read from this copy.
    src = p.v;
    sums.assign(size_t(w), 0.0);
    const float scale = 1.0f / float(2 * r + 1);
    auto row = [&](int i) { return src.data() + size_t(i) * w; };
    // This fills the window around row 0, with rows above the plane counting as outside.
    for (int i = -r; i <= r; ++i) {
        if (i < 0 || i >= n) {
            for (double& s : sums)
                s += outside;
        } else {
            const float* line = row(i);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += line[x];
        }
    }
    for (int i = 0; i < n; ++i) {
        float* out = p.v.data() + size_t(i) * w;
        for (int x = 0; x < w; ++x)
            out[x] = float(sums[size_t(x)]) * scale;
        // The sums move on to row i + 1 only after row i is written; the row that leaves and the
        // row that enters are 2r + 1 apart.
        const int gone = i - r;
        const int in = i + r + 1;
        if (gone < 0 || gone >= n) {
            for (double& s : sums)
                s -= outside;
        } else {
            const float* line = row(gone);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] -= line[x];
        }
        if (in < 0 || in >= n) {
            for (double& s : sums)
                s += outside;
        } else {
            const float* line = row(in);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += line[x];
        }
    }
}
} // namespace

void FilterKernels::blur(Plane& p, double blurX, double blurY, int quality, float outside) {
    // A blur below 2 has radius 0 and leaves that axis untouched.
    const int rx = int(std::floor(clampBlur(blurX) / 2));
    const int ry = int(std::floor(clampBlur(blurY) / 2));
    quality = std::clamp(quality, 0, kMaxQuality);
    std::vector<float> tmp;
    std::vector<double> sums;
    // The two passes share tmp as scratch space, so repeated passes can reuse its memory.
    for (int pass = 0; pass < quality; ++pass) {
        if (rx > 0)
            boxRows(p, rx, outside, tmp);
        if (ry > 0)
            boxColumns(p, ry, outside, tmp, sums);
    }
}

FilterKernels::Plane FilterKernels::shifted(Plane p, double dx, double dy, float outside) {
    if (dx == 0 && dy == 0)
        return p;
    Plane r;
    r.width = p.width;
    r.height = p.height;
    r.v.resize(p.v.size());
    // Rounding down keeps the fractions in 0..1 for negative shifts too: a dx of -1.25 gives ix =
    // -2 and fx = 0.75, which mixes a quarter of pixel x + 2 with three quarters of x + 1.
    const int ix = int(std::floor(dx));
    const int iy = int(std::floor(dy));
    const float fx = float(dx - ix);
    const float fy = float(dy - iy);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // Value at (x, y) comes from (x - dx, y - dy).
            const int sx = x - ix;
            const int sy = y - iy;
            const float a = p.at(sx, sy, outside);
            const float b = p.at(sx - 1, sy, outside);
            const float c = p.at(sx, sy - 1, outside);
            const float d = p.at(sx - 1, sy - 1, outside);
            // The four neighbours are blended across first, then down. The weights add up to 1, so
            // a flat area keeps its value.
            const float top = a * (1 - fx) + b * fx;
            const float bottom = c * (1 - fx) + d * fx;
            r.v[size_t(y) * p.width + x] = top * (1 - fy) + bottom * fy;
        }
    }
    return r;
}

namespace {
// The layer's pixel at coverage c: one colour at c x alpha, premultiplied.
struct ColorAt {
    int r, g, b;
    float a;
    ColorAt(const QColor& color, double alpha)
        : r(color.red()), g(color.green()), b(color.blue()),
          a(float(FilterKernels::clampUnit(alpha))) {}
    QRgb operator()(float c) const {
        // Colour and alpha scale by the same k and round the same way, so no colour exceeds its
        // alpha. At full coverage and alpha 0.5, red 200 becomes 100 and alpha 128.
        const float k = std::clamp(c, 0.0f, 1.0f) * a;
        return qRgba(int(r * k + 0.5f), int(g * k + 0.5f), int(b * k + 0.5f), int(255 * k + 0.5f));
    }
};
} // namespace

QImage FilterKernels::layer(const Plane& coverage, const QColor& color, double alpha) {
    QImage out(coverage.width, coverage.height, QImage::Format_ARGB32_Premultiplied);
    const ColorAt at(color, alpha);
    for (int y = 0; y < coverage.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const float* c = coverage.v.data() + size_t(y) * coverage.width;
        for (int x = 0; x < coverage.width; ++x)
            line[x] = at(c[x]);
    }
    return out;
}

QImage FilterKernels::gradientLayer(const Plane& index, const Gradient& gradient) {
    QImage out(index.width, index.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < index.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < index.width; ++x) {
            // The clamp keeps the index within the table's 256 entries; 0.5 lands on entry 128.
            const float f = std::clamp(index.v[size_t(y) * index.width + x], 0.0f, 1.0f);
            line[x] = gradient[size_t(std::lround(f * 255))];
        }
    }
    return out;
}

namespace {
inline int mul(int c, int a) {
    // Adding 127 rounds to the nearest value instead of down: 128 x 1 gives 1, 127 x 1 gives 0.
    return (c * a + 127) / 255;
}

// One pixel of the object s under the layer l. A clear layer pixel leaves
// the object as it is over and under it (mul(c, 255) == c).
template <FilterKernels::Composite Mode> inline QRgb over(QRgb s, QRgb l) {
    using C = FilterKernels::Composite;
    const int as = qAlpha(s);
    const int al = qAlpha(l);
    if constexpr (Mode == C::Atop) {
        if (l == 0)
            return s;
        // The layer covers the object but keeps the object's alpha, so nothing appears outside its
        // outline.
        return qRgba(mul(qRed(l), as) + mul(qRed(s), 255 - al),
                     mul(qGreen(l), as) + mul(qGreen(s), 255 - al),
                     mul(qBlue(l), as) + mul(qBlue(s), 255 - al), as);
    } else if constexpr (Mode == C::Behind) {
        if (l == 0)
            return s;
        // The layer fills what the object leaves uncovered. The sums stay within 255 because
        // premultiplied colours do not exceed their alpha.
        return qRgba(qRed(s) + mul(qRed(l), 255 - as), qGreen(s) + mul(qGreen(l), 255 - as),
                     qBlue(s) + mul(qBlue(l), 255 - as), as + mul(al, 255 - as));
    } else if constexpr (Mode == C::In) {
        // In and Out take just the object's alpha, never its colour. They have no shortcut for a
        // clear layer pixel, since that pixel must still erase the object.
        return qRgba(mul(qRed(l), as), mul(qGreen(l), as), mul(qBlue(l), as), mul(al, as));
    } else if constexpr (Mode == C::Out) {
        return qRgba(mul(qRed(l), 255 - as), mul(qGreen(l), 255 - as), mul(qBlue(l), 255 - as),
                     mul(al, 255 - as));
    } else {
        return l;
    }
}

// Runs over every pixel with the mode fixed, so the loop carries no switch.
template <typename LayerAt>
void compositeWith(QImage& image, FilterKernels::Composite mode, const LayerAt& layerAt) {
    using C = FilterKernels::Composite;
    auto run = [&]<C Mode>() {
        for (int y = 0; y < image.height(); ++y) {
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Each result depends on the old pixel at the same place, so the image can be
            // overwritten as the loop goes.
            for (int x = 0; x < image.width(); ++x)
                dst[x] = over<Mode>(dst[x], layerAt(x, y));
        }
    };
    switch (mode) {
    case C::Atop:
        return run.template operator()<C::Atop>();
    case C::Behind:
        return run.template operator()<C::Behind>();
    case C::In:
        return run.template operator()<C::In>();
    case C::Out:
        return run.template operator()<C::Out>();
    case C::Replace:
        return run.template operator()<C::Replace>();
    }
}
} // namespace

void FilterKernels::composite(QImage& image, const QImage& layer, Composite mode) {
    // The layer must be at least as large as the image, since the loop follows the image's size.
    compositeWith(image, mode, [&layer](int x, int y) {
        return reinterpret_cast<const QRgb*>(layer.constScanLine(y))[x];
    });
}

void FilterKernels::composite(QImage& image, const Plane& coverage, float strength,
                              const QColor& color, double alpha, Composite mode) {
    const ColorAt at(color, alpha);
    const int w = coverage.width;
    // Pixels are coloured as they are merged, so no layer image is needed. Strength multiplies
    // before the cap: coverage 0.3 at strength 4 becomes 1, which hardens a soft edge. The plane
    // must have the image's size, as its width is used to find the rows.
    compositeWith(image, mode, [&](int x, int y) {
        return at(std::min(1.0f, coverage.v[size_t(y) * w + x] * strength));
    });
}

FilterKernels::Gradient FilterKernels::gradient(const std::vector<QColor>& colors,
                                                const std::vector<double>& alphas,
                                                const std::vector<double>& ratios) {
    Gradient g;
    // The shortest list sets the number of stops, and surplus entries are ignored. With no stops
    // the table is fully clear.
    const size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    if (n == 0) {
        g.fill(0);
        return g;
    }
    struct Stop {
        double ratio;
        QColor color;
        double alpha;
    };
    std::vector<Stop> stops;
    for (size_t i = 0; i < n; ++i)
        stops.push_back(
            {std::clamp(finiteOr(ratios[i], 0), 0.0, 255.0), colors[i], clampUnit(alphas[i])});
    // A stable sort keeps stops of equal ratio in list order, which decides the colours on the two
    // sides of a hard step.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.ratio < b.ratio; });
    for (int i = 0; i < 256; ++i) {
        size_t k = 0;
        // k ends at the last stop at or below i, or at the first stop when i lies before it. With
        // stops at 100 and 200, entries up to 100 take the first colour, 150 is halfway, and from
        // 200 on the second holds.
        while (k + 1 < stops.size() && stops[k + 1].ratio <= i)
            ++k;
        const Stop& a = stops[k];
        const Stop& b = (k + 1 < stops.size() && i > a.ratio) ? stops[k + 1] : a;
        // When a and b are the same stop the span is zero, and t = 0 avoids dividing by it.
        const double t = b.ratio > a.ratio ? (i - a.ratio) / (b.ratio - a.ratio) : 0.0;
        const double alpha = a.alpha + (b.alpha - a.alpha) * t;
        const double r = a.color.red() + (b.color.red() - a.color.red()) * t;
        const double gr = a.color.green() + (b.color.green() - a.color.green()) * t;
        const double bl = a.color.blue() + (b.color.blue() - a.color.blue()) * t;
        // Colours are interpolated straight and multiplied by alpha here, so the entries are
        // premultiplied, as gradientLayer's output format requires.
        g[size_t(i)] = qRgba(int(r * alpha + 0.5), int(gr * alpha + 0.5), int(bl * alpha + 0.5),
                             int(255 * alpha + 0.5));
    }
    return g;
}

} // namespace zorv
