/*
 * Paints an icon at its natural size and applies the opacity and flat colour set through
 * setColorAdjust. The subclass supplies the drawing and the size; paint and snapshot both call
 * renderContent, but snapshot ignores the adjustment. A flat colour needs a separate layer,
 * because its blending must act on the icon's pixels and not on what is already behind it.
 */
#include "ui/IconItem.h"

#include "ui/Graphics.h"

#include <QPainter>
#include <cmath>

namespace zorv {

IconItem::IconItem(QGraphicsItem* parent) : QGraphicsObject(parent) {}

void IconItem::setColorAdjust(const ColorAdjust& adjust) {
    if (m_adjust == adjust)
        return;
    m_adjust = adjust;
    update();
}

QRectF IconItem::boundingRect() const {
    return QRectF(QPointF(0, 0), naturalSize());
}

QImage IconItem::snapshot(double factor) const {
    const QSizeF natural = naturalSize();
    // Rounded down, so 10.5 units at factor 1.5 give 15 pixels, not 15.75; a side that comes to 0
    // yields a null image.
    const int w = int(std::floor(natural.width() * factor));
    const int h = int(std::floor(natural.height() * factor));
    if (w <= 0 || h <= 0)
        return QImage();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(factor, factor);
    renderContent(&p);
    p.end();
    return image;
}

void IconItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_adjust.alpha != 1)
        painter->setOpacity(painter->opacity() * m_adjust.alpha);
    if (!m_adjust.flatColor) {
        renderContent(painter);
        painter->restore();
        return;
    }
    // Flat colour: draw into a layer at the device resolution, then keep only
    // its coverage in the one colour.
    const QTransform t = painter->worldTransform();
    // The length of the transformed x axis gives the scale even under rotation: at scale 2 turned
    // by 90 degrees m11 is 0 and m12 is 2 in size, so the result is 2. The floor of 0.01 avoids a
    // zero scale.
    const double device = std::max(std::hypot(t.m11(), t.m12()), 0.01);
    const QSizeF natural = naturalSize();
    const QSize px(std::max(1, int(std::ceil(natural.width() * device))),
                   std::max(1, int(std::ceil(natural.height() * device))));
    QImage layer(px, QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        lp.scale(device, device);
        renderContent(&lp);
        lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The layer's rectangle is in pixels, so the scale has to go before the fill.
        lp.resetTransform();
        lp.fillRect(layer.rect(), Graphics::color(*m_adjust.flatColor));
    }
    painter->drawImage(QRectF(QPointF(0, 0), natural), layer);
    painter->restore();
}

} // namespace zorv
