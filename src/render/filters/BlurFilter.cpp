/*
 * Splits the image into four float planes of premultiplied channels, blurs each through
 * FilterKernels with 0 beyond the edges, and packs them back in the caller's pixel format. The
 * constructor clamps its arguments, but the fields can be changed afterwards, so apply and outset
 * clamp quality again and the kernels clamp the blur sizes. The image keeps its size: room for the
 * spread, as told by outset, has to be there beforehand.
 */
#include "render/filters/BlurFilter.h"

#include "render/filters/FilterKernels.h"

#include <algorithm>
#include <cmath>

namespace zorv {

BlurFilter::BlurFilter(double bx, double by, double q)
    : blurX(FilterKernels::clampBlur(bx)), blurY(FilterKernels::clampBlur(by)),
      quality(FilterKernels::clampQuality(q)) {}

QMargins BlurFilter::outset() const {
    return FilterKernels::margins(blurX, blurY, FilterKernels::clampQuality(quality), 0, 0);
}

void BlurFilter::apply(QImage& image) const {
    if (image.isNull())
        return;
    const QImage::Format original = image.format();
    QImage work = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = work.width();
    const int h = work.height();
    // Premultiplied channels blur without dark fringes.
    FilterKernels::Plane ch[4];
    for (auto& p : ch) {
        p.width = w;
        p.height = h;
        p.v.resize(size_t(w) * h);
    }
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(work.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            ch[0].v[i] = qRed(line[x]);
            ch[1].v[i] = qGreen(line[x]);
            ch[2].v[i] = qBlue(line[x]);
            ch[3].v[i] = qAlpha(line[x]);
        }
    }
    const int q = FilterKernels::clampQuality(quality);
    for (auto& p : ch)
        FilterKernels::blur(p, blurX, blurY, q, 0);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            // Alpha is rounded first because it caps the colours: a premultiplied channel must not
            // exceed its alpha.
            const int a = std::clamp(int(std::lround(ch[3].v[i])), 0, 255);
            auto c = [a](float v) { return std::clamp(int(std::lround(v)), 0, a); };
            line[x] = qRgba(c(ch[0].v[i]), c(ch[1].v[i]), c(ch[2].v[i]), a);
        }
    }
    image = work.convertToFormat(original);
}

} // namespace zorv
