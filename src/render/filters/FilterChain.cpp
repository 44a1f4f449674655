/*
 * Applies the colour transform and then the filters in list order, each working on the previous
 * one's result. apply first copies the source into a larger transparent image with the margins
 * from outset, while applyInPlace expects that room to exist. The chain owns its filters, and
 * copies clone them, so two chains share none.
 */
#include "render/filters/FilterChain.h"

#include "render/filters/FilterKernels.h"

#include <QPainter>

namespace zorv {

FilterChain::FilterChain(const FilterChain& other) : m_color(other.m_color) {
    for (const auto& f : other.m_filters)
        m_filters.push_back(f->clone());
}

FilterChain& FilterChain::operator=(const FilterChain& other) {
    // Assigning a chain to itself would otherwise clear the filters before they could be cloned.
    if (this != &other) {
        m_filters.clear();
        for (const auto& f : other.m_filters)
            m_filters.push_back(f->clone());
        m_color = other.m_color;
    }
    return *this;
}

void FilterChain::append(std::unique_ptr<BitmapFilter> filter) {
    if (filter)
        m_filters.push_back(std::move(filter));
}

QMargins FilterChain::outset() const {
    // Each filter sees the previous one's result, so the rooms add up; past
    // the bound the far edge of a very wide glow is cut.
    QMargins m;
    for (const auto& f : m_filters)
        m += f->outset();
    return FilterKernels::bounded(m);
}

QImage FilterChain::apply(const QImage& source, QPoint* origin) const {
    const QMargins m = outset();
    QImage image(source.width() + m.left() + m.right(), source.height() + m.top() + m.bottom(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Source mode copies pixels with their alpha instead of blending. The painter ends with
        // this block, before the filters write to the image.
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(m.left(), m.top(), source);
    }
    applyInPlace(image);
    if (origin)
        *origin = QPoint(m.left(), m.top());
    return image;
}

void FilterChain::applyInPlace(QImage& image) const {
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_color.applyTo(image);
    for (const auto& f : m_filters)
        f->apply(image);
}

} // namespace zorv
