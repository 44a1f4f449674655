#pragma once

#include "render/filters/BitmapFilter.h"
#include "render/filters/ColorTransform.h"

#include <QImage>
#include <QPoint>
#include <memory>
#include <vector>

namespace zorv {

// A colour transform followed by display filters, in list order, as one
// effect on a bitmap.
class FilterChain {
public:
    FilterChain() = default;
    FilterChain(const FilterChain& other);
    FilterChain& operator=(const FilterChain& other);
    FilterChain(FilterChain&&) noexcept = default;
    FilterChain& operator=(FilterChain&&) noexcept = default;

    void append(std::unique_ptr<BitmapFilter> filter);
    void clearFilters() { m_filters.clear(); }
    const std::vector<std::unique_ptr<BitmapFilter>>& filters() const { return m_filters; }
    bool isEmpty() const { return m_filters.empty() && m_color.isIdentity(); }

    void setColorTransform(const ColorTransform& t) { m_color = t; }
    const ColorTransform& colorTransform() const { return m_color; }

    // Room all filters together draw into outside the source.
    QMargins outset() const;

    // The filtered bitmap; origin tells where the source's (0, 0) lies in it.
    QImage apply(const QImage& source, QPoint* origin = nullptr) const;
    // Filters an image that already has room around the source (no growth).
    void applyInPlace(QImage& image) const;

private:
    std::vector<std::unique_ptr<BitmapFilter>> m_filters;
    ColorTransform m_color;
};

} // namespace zorv
