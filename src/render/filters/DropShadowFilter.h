#pragma once

#include "render/filters/BitmapFilter.h"

#include <QColor>

namespace zorv {

// A shadow of the object's outline, moved distance along angle (degrees,
// clockwise from the x axis), blurred; inner draws it inside the object.
class DropShadowFilter : public BitmapFilter {
public:
    DropShadowFilter() = default;
    DropShadowFilter(double distance, double angle, const QColor& color, double alpha, double blurX,
                     double blurY, double strength, double quality, bool inner = false,
                     bool knockout = false, bool hideObject = false);

    double distance = 4;
    double angle = 45;
    QColor color = Qt::black;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;

    QMargins outset() const override;
    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<DropShadowFilter>(*this);
    }
};

} // namespace zorv
