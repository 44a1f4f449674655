/*
 * Scales and offsets the channels of straight colour, one pixel at a time in apply or over a whole
 * image in applyTo. Both round and clamp through the same channel helper, so they agree for equal
 * input. Tints and interpolated transforms are plain multiplier and offset sets, and they go
 * through the same two methods.
 */
#include "render/filters/ColorTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zorv {

namespace {
int channel(double v) {
    // Rounding NaN or infinity to an integer has no defined value, so such results become 0.
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::lround(v), 0L, 255L));
}
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
} // namespace

ColorTransform ColorTransform::tint(const QColor& color, double amount) {
    ColorTransform t;
    // An amount of 0.25 towards red 200 gives multiplier 0.75 and offset 50, so red 100 becomes
    // 125. A non-finite amount means no tint, and alpha is left alone.
    const double m = std::isfinite(amount) ? std::clamp(amount, 0.0, 1.0) : 0.0;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - m;
    t.redOffset = color.red() * m;
    t.greenOffset = color.green() * m;
    t.blueOffset = color.blue() * m;
    return t;
}

bool ColorTransform::isIdentity() const {
    // The comparison is exact: a multiplier of 0.999999 is not the identity, nor is a transform
    // holding NaN.
    return *this == ColorTransform();
}

bool ColorTransform::changesColour() const {
    return redMultiplier != 1 || greenMultiplier != 1 || blueMultiplier != 1 || redOffset != 0 ||
           greenOffset != 0 || blueOffset != 0;
}

ColorTransform ColorTransform::interpolate(const ColorTransform& a, const ColorTransform& b,
                                           double t) {
    // t is not clamped, so values outside 0..1 extrapolate. Halfway between multipliers 0.2 and 1
    // the result is 0.6.
    ColorTransform r;
    r.redMultiplier = mix(a.redMultiplier, b.redMultiplier, t);
    r.greenMultiplier = mix(a.greenMultiplier, b.greenMultiplier, t);
    r.blueMultiplier = mix(a.blueMultiplier, b.blueMultiplier, t);
    r.alphaMultiplier = mix(a.alphaMultiplier, b.alphaMultiplier, t);
    r.redOffset = mix(a.redOffset, b.redOffset, t);
    r.greenOffset = mix(a.greenOffset, b.greenOffset, t);
    r.blueOffset = mix(a.blueOffset, b.blueOffset, t);
    r.alphaOffset = mix(a.alphaOffset, b.alphaOffset, t);
    return r;
}

QRgb ColorTransform::apply(QRgb p) const {
    return qRgba(channel(qRed(p) * redMultiplier + redOffset),
                 channel(qGreen(p) * greenMultiplier + greenOffset),
                 channel(qBlue(p) * blueMultiplier + blueOffset),
                 channel(qAlpha(p) * alphaMultiplier + alphaOffset));
}

void ColorTransform::applyTo(QImage& image) const {
    if (isIdentity() || image.isNull())
        return;
    const QImage::Format original = image.format();
    // Multipliers and offsets need straight colour. With a premultiplied original, the conversion
    // back scales colour by the new alpha, so an offset on a pixel that stays fully clear does not
    // show.
    if (original != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // Each channel's result depends on that channel alone: a table per
    // channel gives apply()'s values at a lookup a pixel.
    std::array<std::array<uchar, 256>, 4> table;
    // The tables cover the 256 values an 8-bit channel can have, so the lookups below need no
    // bounds check.
    for (int c = 0; c < 256; ++c) {
        table[0][size_t(c)] = uchar(channel(c * redMultiplier + redOffset));
        table[1][size_t(c)] = uchar(channel(c * greenMultiplier + greenOffset));
        table[2][size_t(c)] = uchar(channel(c * blueMultiplier + blueOffset));
        table[3][size_t(c)] = uchar(channel(c * alphaMultiplier + alphaOffset));
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(table[0][size_t(qRed(p))], table[1][size_t(qGreen(p))],
                            table[2][size_t(qBlue(p))], table[3][size_t(qAlpha(p))]);
        }
    }
    if (original != QImage::Format_ARGB32)
        image = image.convertToFormat(original);
}

bool ColorTransform::operator==(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

} // namespace zorv
