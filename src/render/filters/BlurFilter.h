#pragma once

#include "render/filters/BitmapFilter.h"

namespace zorv {

// A box blur of every channel, quality passes.
class BlurFilter : public BitmapFilter {
public:
    BlurFilter() = default;
    BlurFilter(double bx, double by, double q);

    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    QMargins outset() const override;
    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<BlurFilter>(*this);
    }
};

} // namespace zorv
