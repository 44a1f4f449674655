#pragma once

#include <QImage>
#include <QMargins>
#include <QString>
#include <memory>

namespace zorv {

// Where a shadow, glow or bevel is drawn: on the object, around it, or both.
enum class FilterPlacement { Inner, Outer, Full };

// "inner", "outer" or "full"; anything else gives the fallback.
FilterPlacement filterPlacementFromText(const QString& text, FilterPlacement fallback);

// One display filter. apply() works in place on a premultiplied ARGB image
// that already has outset() transparent pixels around the source.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;

    // Room the filter draws into outside the source (outer shadows, glows).
    virtual QMargins outset() const { return {}; }
    virtual void apply(QImage& image) const = 0;
    virtual std::unique_ptr<BitmapFilter> clone() const = 0;
};

} // namespace zorv
