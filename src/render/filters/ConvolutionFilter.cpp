#include "render/filters/ConvolutionFilter.h"

#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>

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
    const double div =
        (FilterKernels::finiteOr(divisor, 1) == 0) ? 1 : FilterKernels::finiteOr(divisor, 1);
    const double add = FilterKernels::finiteOr(bias, 0);
    const int w = src.width();
    const int h = src.height();
    const int cx = matrixX / 2;
    const int cy = matrixY / 2;
    const QRgb sub = substitute.rgba();
    auto channel = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* self = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < matrixY; ++j) {
                for (int i = 0; i < matrixX; ++i) {
                    const double k = FilterKernels::finiteOr(matrix[size_t(j) * matrixX + i], 0);
                    if (k == 0)
                        continue;
                    int sx = x + i - cx;
                    int sy = y + j - cy;
                    QRgb p;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                        if (clamp) {
                            sx = std::clamp(sx, 0, w - 1);
                            sy = std::clamp(sy, 0, h - 1);
                            p = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
                        } else {
                            p = sub;
                        }
                    } else {
                        p = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
                    }
                    r += k * qRed(p);
                    g += k * qGreen(p);
                    b += k * qBlue(p);
                    a += k * qAlpha(p);
                }
            }
            const int alpha = preserveAlpha ? qAlpha(self[x]) : channel(a / div + add);
            line[x] = qRgba(channel(r / div + add), channel(g / div + add), channel(b / div + add),
                            alpha);
        }
    }
    image = out.convertToFormat(original);
}

} // namespace zorv
