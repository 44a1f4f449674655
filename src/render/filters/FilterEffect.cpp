#include "render/filters/FilterEffect.h"

#include <QGraphicsItem>
#include <QPainter>

namespace zorv {

FilterEffect::FilterEffect(QObject* parent) : QGraphicsEffect(parent) {}

void FilterEffect::setChain(FilterChain chain) {
    m_chain = std::move(chain);
    updateBoundingRect();
    update();
}

void FilterEffect::setColorTransform(const ColorTransform& t) {
    if (t == m_chain.colorTransform())
        return;
    m_chain.setColorTransform(t);
    update();
}

FilterEffect* FilterEffect::ensureOn(QGraphicsItem* item) {
    if (!item)
        return nullptr;
    if (auto* existing = item->graphicsEffect())
        return qobject_cast<FilterEffect*>(existing);
    auto* effect = new FilterEffect;
    item->setGraphicsEffect(effect); // the item owns it
    return effect;
}

QRectF FilterEffect::boundingRectFor(const QRectF& rect) const {
    const QMargins m = m_chain.outset();
    return rect.adjusted(-m.left(), -m.top(), m.right(), m.bottom());
}

void FilterEffect::draw(QPainter* painter) {
    if (m_chain.isEmpty()) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap =
        sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull())
        return;
    QImage image = pixmap.toImage();
    m_chain.applyInPlace(image);
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->setWorldTransform(restore);
}

} // namespace zorv
