#pragma once

#include "render/filters/BitmapFilter.h"

#include <QColor>

namespace zorv {

// A coloured halo along the object's outline: outside it, or inside with inner.
class GlowFilter : public BitmapFilter {
public:
    GlowFilter() = default;
    GlowFilter(const QColor& color, double alpha, double blurX, double blurY, double strength,
               double quality, bool inner = false, bool knockout = false);

    QColor color = QColor(0xFF, 0, 0);
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    QMargins outset() const override;
    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<GlowFilter>(*this);
    }
};

} // namespace zorv
