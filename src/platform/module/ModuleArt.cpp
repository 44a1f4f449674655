/*
 * Draws a fixed set of shapes, with an optional blurred shadow behind them, as one graphics item.
 * The constructor works out the bounds once from the shared definition. paint() picks a scale, has
 * render() refill the cached picture when that scale changes, and draws the picture back at item
 * size; very large views go straight to paintShapes().
 */
#include "platform/module/ModuleArt.h"

#include "platform/module/AlphaBlur.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace zorv {

namespace {

QBrush brushOf(const ModulePaint& p) {
    switch (p.kind) {
    case ModulePaint::Solid:
        return QBrush(p.color);
    case ModulePaint::Linear: {
        QLinearGradient g(p.start, p.end);
        g.setStops(p.stops);
        return QBrush(g);
    }
    case ModulePaint::Radial: {
        // Here start is the centre and end the focal point.
        QRadialGradient g(p.start, p.radius, p.end);
        g.setStops(p.stops);
        return QBrush(g);
    }
    case ModulePaint::None:
        break;
    }
    return Qt::NoBrush;
}

} // namespace

ModuleArt::ModuleArt(std::shared_ptr<const ModuleArtDef> def, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_def(std::move(def)) {
    for (const auto& s : m_def->shapes) {
        // A Bézier curve stays within its control points, so this cheap rectangle surely holds the
        // path.
        QRectF r = s.kind == ModuleShape::Path ? s.path.controlPointRect() : s.rect;
        if (s.kind == ModuleShape::Path && s.stroke.kind != ModulePaint::None)
            r.adjust(-s.strokeWidth, -s.strokeWidth, s.strokeWidth, s.strokeWidth);
        m_shapeBounds |= s.transform.mapRect(r);
    }
    m_bounds = m_shapeBounds;
    if (m_def->hasShadow) {
        // Room for the blur to fade out: a shadowBlur of 10 gives 10 * 1.5 + 2 = 17 on each side.
        const double b = m_def->shadowBlur * 1.5 + 2;
        m_bounds |= m_shapeBounds.translated(m_def->shadowOffset).adjusted(-b, -b, b, b);
    }
}

void ModuleArt::paintShapes(QPainter* p) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& s : m_def->shapes) {
        p->save();
        p->setTransform(s.transform, true);
        p->setOpacity(p->opacity() * s.opacity);
        if (s.kind == ModuleShape::Path) {
            QPen pen = Qt::NoPen;
            if (s.stroke.kind != ModulePaint::None && s.strokeWidth > 0) {
                pen = QPen(brushOf(s.stroke), s.strokeWidth);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
            }
            p->setPen(pen);
            p->setBrush(brushOf(s.fill));
            p->drawPath(s.path);
        } else if (s.kind == ModuleShape::Image) {
            p->drawImage(s.rect, s.image);
        } else {
            QSvgRenderer r(s.svg);
            r.render(p, s.rect);
        }
        p->restore();
    }
    p->restore();
}

void ModuleArt::render(double scale) {
    // Rounded outward to whole pixels so that no edge is cut. paint() repeats this calculation to
    // place the picture, so the two must stay the same.
    const QRect px = QRectF(m_bounds.topLeft() * scale, m_bounds.size() * scale).toAlignedRect();
    if (px.isEmpty()) {
        m_cache = QImage();
        // Recorded for an empty picture too, or paint() would call render() again on every frame.
        m_cacheScale = scale;
        return;
    }
    QImage img(px.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.translate(-px.topLeft());
        p.scale(scale, scale);
        if (m_def->hasShadow) {
            QImage shadow(px.size(), QImage::Format_ARGB32_Premultiplied);
            shadow.fill(Qt::transparent);
            {
                QPainter sp(&shadow);
                sp.translate(-px.topLeft());
                sp.scale(scale, scale);
                sp.translate(m_def->shadowOffset);
                paintShapes(&sp);
            }
            AlphaBlur::apply(shadow, int(std::lround(m_def->shadowBlur * scale)));
            QPainter tint(&shadow);
            // SourceIn keeps the blurred alpha and replaces the shapes' colours with the shadow
            // colour.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(shadow.rect(), m_def->shadowColor);
            tint.end();
            p.save();
            // The shadow is already in pixels with its offset applied, so it is drawn without the
            // transform.
            p.resetTransform();
            p.drawImage(0, 0, shadow);
            p.restore();
        }
        paintShapes(&p);
    }
    m_cache = img;
    m_cacheScale = scale;
}

void ModuleArt::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QTransform& t = painter->worldTransform();
    // The root of the area factor gives one scale for any transform: 2 across by 8 down gives 4, a
    // plain rotation 1.
    double scale = std::sqrt(std::abs(t.determinant()));
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1;
    // Pictures are kept no larger than the stage needs; past that, draw live.
    const double side = std::max(m_bounds.width(), m_bounds.height()) * scale;
    if (side > 4096) {
        paintShapes(painter);
        return;
    }
    // Quantised so that a slow zoom does not redraw on every frame.
    const double q = std::pow(2.0, std::ceil(std::log2(scale) * 4) / 4);
    if (m_cacheScale != q)
        render(q);
    if (m_cache.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect px = QRectF(m_bounds.topLeft() * q, m_bounds.size() * q).toAlignedRect();
    painter->drawImage(QRectF(QPointF(px.topLeft()) / q, QSizeF(px.size()) / q), m_cache);
    painter->restore();
}

} // namespace zorv
