#include "graphics/SlidePictures.h"

#include "graphics/ZorvUtils.h"
#include "graphics/content/ImageElement.h"
#include "model/ZorvModel.h"
#include "platform/BackgroundPriority.h"
#include "platform/FrameClock.h"
#include "render/filters/GlowFilter.h"

#include <QPainter>
#include <QThreadPool>
#include <cmath>

namespace zorv {

SlidePictures& SlidePictures::instance() {
    static SlidePictures* pictures = new SlidePictures(); // lives for the run
    return *pictures;
}

SlidePictures::SlidePictures() {
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

SlidePictures::Recipe SlidePictures::recipe(const QImage& picture, const QDomElement& image,
                                            const QColor& glow, const QSize& wholePicture) {
    Recipe r;
    r.source = picture;
    r.rotated = ImageElement::hasRotation(image);
    r.degrees = r.rotated ? ImageElement::rotationDegrees(image) : 0;
    if (const auto clip =
            ImageElement::clip(image, wholePicture.isEmpty() ? picture.size() : wholePicture))
        r.clip = *clip;
    r.filters = ImageElement::filters(image);
    r.glow = glow;
    r.key = QStringLiteral("%1|%2|%3|%4|%5")
                .arg(picture.cacheKey())
                .arg(r.degrees)
                .arg(r.clip ? QStringLiteral("%1,%2,%3,%4")
                                  .arg(r.clip->x())
                                  .arg(r.clip->y())
                                  .arg(r.clip->width())
                                  .arg(r.clip->height())
                            : QString())
                .arg(r.filters.join(QLatin1Char(',')))
                .arg(glow.name(QColor::HexArgb));
    return r;
}

QImage SlidePictures::make(const Recipe& r) {
    if (r.source.isNull())
        return {};
    // The part of the picture the slide shows, in the picture's own pixels: the
    // crop frame turns with the picture, so the crop is taken before turning.
    QImage picture(r.source.size(), QImage::Format_ARGB32_Premultiplied);
    QRect part(QPoint(0, 0), r.source.size());
    if (r.clip) {
        // Never past the picture: a bitmap is made of the clip's size.
        const QRectF within = r.clip->intersected(QRectF(QPointF(), QSizeF(r.source.size())));
        if (!(within.width() > 0) || !(within.height() > 0))
            return {};
        part = ImageElement::wholePixels(within).intersected(part);
        picture = QImage(part.size(), QImage::Format_ARGB32_Premultiplied);
    }
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.drawImage(QPoint(0, 0), r.source, part);
    }
    // The glow frames the picture's own four edges, and turns with it.
    GlowFilter(r.glow, 1, 10, 10, 100, 1, true).apply(picture);
    QImage result = picture;
    if (r.rotated && std::fmod(r.degrees, 360.0) != 0) {
        // Turned in place: the corners outside stay transparent and the turned
        // edges are smoothed.
        result = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::transparent);
        QPainter p(&result);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Positive angles turn clockwise on screen (the y axis points down).
        const double cx = picture.width() / 2.0, cy = picture.height() / 2.0;
        p.translate(cx, cy);
        p.rotate(r.degrees);
        p.translate(-cx, -cy);
        p.drawImage(0, 0, picture);
    }
    for (const QString& name : r.filters)
        ZorvUtils::applyFilter(result, name);
    return result;
}

std::optional<SlidePictures::Recipe> SlidePictures::recipeOf(const QDomElement& image, int sequence,
                                                             const QDomElement& style) const {
    const auto& cache = ZorvModel::instance().arrAllImages;
    const auto it = cache.constFind(ImageElement::path(image));
    if (it == cache.constEnd() || it->bmpd.isNull())
        return std::nullopt;
    Recipe r = recipe(it->bmpd, image, ZorvUtils::glowColorOf(style, sequence),
                      it->isReduced() ? it->sourceSize : QSize());
    // A picture decoded smaller to be shown: the crop was drawn on the full one.
    if (r.clip && it->isReduced()) {
        const double scale = double(it->bmpd.width()) / std::max(1, it->sourceSize.width());
        r.clip = QRectF(r.clip->topLeft() * scale, r.clip->size() * scale);
    }
    return r;
}

void SlidePictures::prepare(const QDomElement& image, int sequence, const QDomElement& style) {
    auto r = recipeOf(image, sequence, style);
    if (!r || m_ready.contains(r->key) || m_pending.contains(r->key))
        return;
    auto task = std::make_shared<std::packaged_task<QImage()>>([r = *r] { return make(r); });
    m_pending.insert(r->key, task->get_future().share());
    m_pool.start([task] {
        BackgroundPriority::lowerThisThread();
        (*task)();
    });
    if (!m_listener)
        m_listener = FrameClock::instance().addFrameListener(this, [this] { handOver(); });
}

void SlidePictures::handOver() {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            keep(it.key(), it->get());
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (m_pending.isEmpty() && m_listener) {
        FrameClock::instance().removeFrameListener(m_listener);
        m_listener = 0;
    }
}

void SlidePictures::keep(const QString& key, QImage picture) {
    m_order.removeAll(key);
    m_order.append(key);
    m_ready.insert(key, std::move(picture));
    while (m_order.size() > MAX_KEPT)
        m_ready.remove(m_order.takeFirst());
}

QImage SlidePictures::picture(const QDomElement& image, int sequence, const QDomElement& style) {
    const auto r = recipeOf(image, sequence, style);
    if (!r)
        return {};
    // Handed to the slide, which keeps it as long as it is shown.
    if (m_ready.contains(r->key)) {
        m_order.removeAll(r->key);
        return m_ready.take(r->key);
    }
    const auto pending = m_pending.constFind(r->key);
    if (pending != m_pending.constEnd()) {
        const QImage made = pending->get(); // asked for sooner than it was made
        m_pending.remove(r->key);
        return made;
    }
    return make(*r);
}

void SlidePictures::clear() {
    for (const auto& f : std::as_const(m_pending))
        f.wait();
    m_pending.clear();
    m_ready.clear();
    m_order.clear();
    if (m_listener) {
        FrameClock::instance().removeFrameListener(m_listener);
        m_listener = 0;
    }
}

} // namespace zorv
