/*
 * Replaces each pixel with a weighted sum of its neighbours, divided by the divisor and raised by
 * the bias. Sums read from src and go to a separate image, because writing in place would feed
 * finished pixels into later sums. The matrix is first reduced to a list of non-zero taps, which
 * is then walked for each pixel, with bounds checks near the edges. A matrix shorter than matrixX
 * x matrixY leaves the image as it is.
 */
#include "render/filters/ConvolutionFilter.h"

#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorv {

ConvolutionFilter::ConvolutionFilter(int mx, int my, std::vector<double> m, double div, double b,
                                     bool keepAlpha, bool clampEdges)
    : matrixX(mx), matrixY(my), matrix(std::move(m)), divisor(div), bias(b),
      preserveAlpha(keepAlpha), clamp(clampEdges) {}

void ConvolutionFilter::apply(QImage& image) const {
    // Bounded kernels only: a larger one is a stall, not an effect.
    if (matrixX <= 0 || matrixY <= 0 || matrixX > 15 || matrixY > 15 ||
        matrix.size() < size_t(matrixX) * size_t(matrixY) || image.isNull())
        return;
    const QImage::Format original = image.format();
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    // A divisor that is zero or not finite becomes 1, which keeps the divisions below defined.
    const double div =
        (FilterKernels::finiteOr(divisor, 1) == 0) ? 1 : FilterKernels::finiteOr(divisor, 1);
    const double add = FilterKernels::finiteOr(bias, 0);
    const int w = src.width();
    const int h = src.height();
    // Integer division places the centre: a width of 3 reaches one pixel to each side, a width of
    // 4 reaches two left and one right.
    const int cx = matrixX / 2;
    const int cy = matrixY / 2;
    const QRgb sub = substitute.rgba();
    auto channel = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    // The taps that count, in the matrix's order, so that sums add as before.
    struct Tap {
        int dx, dy;
        double k;
    };
    std::vector<Tap> taps;
    for (int j = 0; j < matrixY; ++j)
        for (int i = 0; i < matrixX; ++i)
            if (const double k = FilterKernels::finiteOr(matrix[size_t(j) * matrixX + i], 0);
                k != 0)
                taps.push_back({i - cx, j - cy, k});
    const auto* bits = reinterpret_cast<const QRgb*>(src.constBits());
    // The stride is counted in pixels and signed, since a tap above the centre multiplies it by a
    // negative dy.
    const qsizetype stride = src.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto at = [&](int sx, int sy) {
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
            if (!clamp)
                return sub;
            sx = std::clamp(sx, 0, w - 1);
            sy = std::clamp(sy, 0, h - 1);
        }
        return bits[sy * stride + sx];
    };
    const int left = cx, right = matrixX - 1 - cx, top = cy, bottom = matrixY - 1 - cy;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* self = bits + y * stride;
        // With h = 10 and a matrix 3 high, rows 1 to 8 count as inside. A matrix larger than the
        // image leaves no inside pixels, and at() serves them all.
        const bool rowInside = y - top >= 0 && y + bottom < h;
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            auto sum = [&](auto pixelOf) {
                for (const Tap& t : taps) {
                    const QRgb p = pixelOf(t);
                    r += t.k * qRed(p);
                    g += t.k * qGreen(p);
                    b += t.k * qBlue(p);
                    a += t.k * qAlpha(p);
                }
            };
            // Away from the edges no tap needs its bounds checked.
            if (rowInside && x - left >= 0 && x + right < w)
                sum([&](const Tap& t) { return self[t.dy * stride + x + t.dx]; });
            else
                sum([&](const Tap& t) { return at(x + t.dx, y + t.dy); });
            // The kept alpha comes from the source pixel at the centre, and the alpha sum is then
            // ignored.
            const int alpha = preserveAlpha ? qAlpha(self[x]) : channel(a / div + add);
            line[x] = qRgba(channel(r / div + add), channel(g / div + add), channel(b / div + add),
                            alpha);
        }
    }
    image = out.convertToFormat(original);
}

} // namespace zorv
