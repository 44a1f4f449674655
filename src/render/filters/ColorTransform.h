#pragma once

#include <QColor>
#include <QImage>

namespace zorv {

// A colour transform as the stage knew it: each channel becomes
// channel x multiplier + offset (offsets in 0..255), computed on
// unpremultiplied colour. A tint is a transform too.
class ColorTransform {
public:
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Moves each colour channel the given amount (0..1) towards the colour.
    static ColorTransform tint(const QColor& color, double amount);

    bool isIdentity() const;
    bool changesColour() const; // anything but the alpha part differs from identity
    // The transform at t between a (t = 0) and b (t = 1), channel by channel.
    static ColorTransform interpolate(const ColorTransform& a, const ColorTransform& b, double t);

    QRgb apply(QRgb unpremultiplied) const;
    // Applies to every pixel of the image in place (any format; kept).
    void applyTo(QImage& image) const;

    bool operator==(const ColorTransform& o) const;
    bool operator!=(const ColorTransform& o) const { return !(*this == o); }
};

} // namespace zorv
