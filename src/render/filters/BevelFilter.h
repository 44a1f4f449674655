#pragma once

#include "render/filters/BitmapFilter.h"

#include <QColor>

namespace zorv {

// Light from angle (degrees) raises the object: the highlight colour on the
// edges facing the light, the shadow colour on those facing away.
class BevelFilter : public BitmapFilter {
public:
    BevelFilter() = default;
    BevelFilter(double distance, double angle, const QColor& highlightColor, double highlightAlpha,
                const QColor& shadowColor, double shadowAlpha, double blurX, double blurY,
                double strength, double quality, FilterPlacement type = FilterPlacement::Inner,
                bool knockout = false);

    double distance = 4;
    double angle = 45;
    QColor highlightColor = Qt::white;
    double highlightAlpha = 1;
    QColor shadowColor = Qt::black;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    FilterPlacement type = FilterPlacement::Inner;
    bool knockout = false;

    QMargins outset() const override;
    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<BevelFilter>(*this);
    }

    // The signed relief of an image: > 0 on the shadow side, < 0 on the lit side.
    static std::vector<float> relief(const QImage& image, double distance, double angle,
                                     double blurX, double blurY, int quality, double strength);
    // Draws a premultiplied layer as a bevel of the given placement.
    static void place(QImage& image, const QImage& layer, FilterPlacement type, bool knockout);
};

} // namespace zorv
