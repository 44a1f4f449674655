/*
 * Declares a bitmap filter whose settings are plain public fields, read afresh by outset and apply
 * at each call. The colours, alphas and ratios are parallel lists, where entries with the same
 * index form one gradient stop.
 */
#pragma once

#include "render/filters/BitmapFilter.h"

#include <QColor>
#include <vector>

namespace zorv {

// A bevel coloured by a gradient: ratio 0 on the lit edges, 128 flat, 255 in shadow.
class GradientBevelFilter : public BitmapFilter {
public:
    // Leaves the three lists empty, so a caller has to fill them in before the gradient has stops.
    GradientBevelFilter() = default;
    GradientBevelFilter(double distance, double angle, std::vector<QColor> colors,
                        std::vector<double> alphas, std::vector<double> ratios, double blurX,
                        double blurY, double strength, double quality,
                        FilterPlacement type = FilterPlacement::Inner, bool knockout = false);

    double distance = 4;
    double angle = 45;
    std::vector<QColor> colors;
    std::vector<double> alphas;
    std::vector<double> ratios; // 0..255
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    FilterPlacement type = FilterPlacement::Inner;
    bool knockout = false;

    QMargins outset() const override;
    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<GradientBevelFilter>(*this);
    }
};

} // namespace zorv
