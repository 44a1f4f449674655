/*
 * Paints a held image unscaled, with smoothing chosen at construction.
 */
#include "ui/BitmapIcon.h"

#include <QPainter>

namespace zorv {

BitmapIcon::BitmapIcon(QImage image, bool smoothing, QGraphicsItem* parent)
    : IconItem(parent), m_image(std::move(image)), m_smoothing(smoothing) {}

void BitmapIcon::setImage(const QImage& image) {
    // Must come before the swap, because naturalSize() follows m_image.
    prepareGeometryChange();
    m_image = image;
    update();
}

void BitmapIcon::renderContent(QPainter* painter) const {
    painter->save();
    // The save and restore keep this hint from reaching later drawing.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    painter->drawImage(QPointF(0, 0), m_image);
    painter->restore();
}

} // namespace zorv
