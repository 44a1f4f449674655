/*
 * Draws an item through its filter chain and keeps results so that unchanged content is not
 * filtered again. m_filtered holds the picture for the source pixmap last filtered, within a byte
 * budget shared by the effects. m_cached serves while ScaleAnimation runs, when the last picture
 * is stretched instead of being rendered anew. A change to the chain drops both.
 */
#include "render/filters/FilterEffect.h"

#include "render/filters/ScaleAnimation.h"

#include <QGraphicsItem>
#include <QPainter>

namespace zorv {

namespace {
qint64 s_keptBytes = 0; // effects live on the GUI thread
} // namespace

FilterEffect::FilterEffect(QObject* parent) : QGraphicsEffect(parent) {}

FilterEffect::~FilterEffect() {
    keepFiltered({}, 0);
}

qint64 FilterEffect::keptBytes() {
    return s_keptBytes;
}

void FilterEffect::keepFiltered(const QImage& image, qint64 sourceKey) {
    // The old picture's bytes are given back first, so a replacement may use that space.
    // s_keptBytes stays the sum of the m_filtered images; the limit holds four of 2048 x 2048 at
    // four bytes a pixel. Past it nothing is kept and the next draw filters again.
    s_keptBytes -= m_filtered.image.sizeInBytes();
    m_filtered = {};
    if (image.isNull() || s_keptBytes + image.sizeInBytes() > KEPT_BYTES_LIMIT)
        return;
    m_filtered = {image, sourceKey};
    s_keptBytes += image.sizeInBytes();
}

void FilterEffect::forgetPictures() {
    m_cached = {};
    keepFiltered({}, 0);
}

void FilterEffect::setChain(FilterChain chain) {
    m_chain = std::move(chain);
    forgetPictures();
    updateBoundingRect();
    update();
}

void FilterEffect::setColorTransform(const ColorTransform& t) {
    if (t == m_chain.colorTransform())
        return;
    // Colour changes do not move the outset, so the bounding rect needs no update here.
    m_chain.setColorTransform(t);
    forgetPictures();
    update();
}

FilterEffect* FilterEffect::ensureOn(QGraphicsItem* item) {
    if (!item)
        return nullptr;
    // Installing an effect makes Qt delete the previous one, so an existing effect is left in
    // place.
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

bool FilterEffect::drawCached(QPainter* painter) {
    if (!ScaleAnimation::isRunning()) {
        m_cached = {};
        return false;
    }
    if (m_cached.image.isNull() || m_cached.generation != ScaleAnimation::generation() ||
        m_cached.sourceBounds != sourceBoundingRect(Qt::LogicalCoordinates))
        return false;
    bool invertible = false;
    // back leads from the old device pixels to item coordinates, and the current transform leads
    // on to the device. A picture made at scale 2 and drawn at scale 3 is stretched by 1.5.
    const QTransform back = m_cached.device.inverted(&invertible);
    if (!invertible)
        return false;
    const QTransform restore = painter->worldTransform();
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setWorldTransform(back * restore);
    painter->drawImage(m_cached.offset, m_cached.image);
    painter->setWorldTransform(restore);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

void FilterEffect::draw(QPainter* painter) {
    if (m_chain.isEmpty()) {
        drawSource(painter);
        return;
    }
    if (drawCached(painter))
        return;
    QPoint offset;
    // The padding supplies the room that boundingRectFor asks for, which applyInPlace needs
    // because it cannot grow the image.
    const QPixmap pixmap =
        sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull())
        return;
    QImage image;
    if (!m_filtered.image.isNull() && m_filtered.sourceKey == pixmap.cacheKey()) {
        image = m_filtered.image;
    } else {
        image = pixmap.toImage();
        m_chain.applyInPlace(image);
        ScaleAnimation::countRender();
        keepFiltered(image, pixmap.cacheKey());
    }
    const QTransform restore = painter->worldTransform();
    if (ScaleAnimation::isRunning())
        m_cached = {image, offset, restore, sourceBoundingRect(Qt::LogicalCoordinates),
                    ScaleAnimation::generation()};
    // The picture and its offset are already in device pixels, so the world transform must not act
    // on them again.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->setWorldTransform(restore);
}

} // namespace zorv
