#pragma once

#include "render/filters/BitmapFilter.h"

#include <array>

namespace zorv {

// A 4 x 5 colour matrix on unpremultiplied colour: each of R, G, B, A becomes
// the row's first four coefficients times (R, G, B, A) plus its fifth (0..255).
class ColorMatrixFilter : public BitmapFilter {
public:
    ColorMatrixFilter();
    explicit ColorMatrixFilter(const std::array<double, 20>& m) : matrix(m) {}

    std::array<double, 20> matrix;

    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<ColorMatrixFilter>(*this);
    }
};

} // namespace zorv
