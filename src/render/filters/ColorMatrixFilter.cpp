/*
 * Runs each pixel's straight colour through the matrix and converts the result back to the
 * caller's format. The default matrix is the identity. Non-finite coefficients count as 0 in a
 * local copy, so the stored matrix stays as it was given.
 */
#include "render/filters/ColorMatrixFilter.h"

#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>

namespace zorv {

ColorMatrixFilter::ColorMatrixFilter()
    : matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}

void ColorMatrixFilter::apply(QImage& image) const {
    if (image.isNull())
        return;
    const QImage::Format original = image.format();
    QImage work = image.convertToFormat(QImage::Format_ARGB32);
    std::array<double, 20> m;
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = FilterKernels::finiteOr(matrix[i], 0);
    auto channel = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < work.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x) {
            const double in[4] = {double(qRed(line[x])), double(qGreen(line[x])),
                                  double(qBlue(line[x])), double(qAlpha(line[x]))};
            int out[4];
            for (int row = 0; row < 4; ++row) {
                // Row r starts at m[5r], so alpha uses m[15] to m[19]. A red row of -1, 0, 0, 0,
                // 255 turns red 200 into 55.
                const double* k = &m[size_t(row) * 5];
                out[row] =
                    channel(k[0] * in[0] + k[1] * in[1] + k[2] * in[2] + k[3] * in[3] + k[4]);
            }
            line[x] = qRgba(out[0], out[1], out[2], out[3]);
        }
    }
    image = work.convertToFormat(original);
}

} // namespace zorv
