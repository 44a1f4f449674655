/*
 * Declares a filter that carries its settings in public fields, which outset and apply read at
 * each call. Entries with the same index in colors, alphas and ratios make up one stop, so the
 * lists need to be kept in step.
 */
#pragma once

#include "render/filters/BitmapFilter.h"

#include <QColor>
#include <vector>

namespace zorv {

// A glow coloured by a gradient: ratio 0 where it fades out, 255 at the outline.
class GradientGlowFilter : public BitmapFilter {
public:
    GradientGlowFilter() = default;
    GradientGlowFilter(double distance, double angle, std::vector<QColor> colors,
                       std::vector<double> alphas, std::vector<double> ratios, double blurX,
                       double blurY, double strength, double quality,
                       FilterPlacement type = FilterPlacement::Outer, bool knockout = false);

    // With 0 the halo stays centred on the object and angle has no effect.
    double distance = 0;
    double angle = 45;
    std::vector<QColor> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    FilterPlacement type = FilterPlacement::Outer;
    bool knockout = false;

    QMargins outset() const override;
    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<GradientGlowFilter>(*this);
    }
};

} // namespace zorv
