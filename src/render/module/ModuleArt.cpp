#include "render/module/ModuleArt.h"

#include "platform/FrameClock.h"
#include "render/module/AlphaBlur.h"
#include "render/module/ModuleArtBudget.h"
#include "render/module/ModuleArtPictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>
#include <cmath>
#include <utility>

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

ModuleArt::ModuleArt(std::shared_ptr<const ModuleArtDef> def,
                     std::shared_ptr<ModuleArtBudget> budget, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_def(std::move(def)), m_budget(std::move(budget)),
      m_bounds(m_def->bounds()) {}

ModuleArt::~ModuleArt() {
    if (m_redrawId)
        FrameClock::instance().cancel(m_redrawId);
    if (m_adoptId)
        FrameClock::instance().cancel(m_adoptId);
    setCache(QImage(), 0);
}

void ModuleArt::paintShapes(QPainter* p) const {
    paintShapes(p, *m_def);
}

void ModuleArt::paintShapes(QPainter* p, const ModuleArtDef& def) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& s : def.shapes) {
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

void ModuleArt::setCache(QImage picture, double pictureScale) {
    if (m_budget)
        m_budget->give(m_cache.sizeInBytes());
    m_cache = std::move(picture);
    m_pictureScale = pictureScale;
    if (m_budget)
        m_budget->take(m_cache.sizeInBytes());
}

double ModuleArt::pictureScaleFor(double q) const {
    double scale = m_budget ? m_budget->pictureScale(m_bounds, q) : q;
    if (m_budget) {
        // Over the module's budget the picture is drawn smaller, or not kept.
        const qint64 room = m_budget->left() + m_cache.sizeInBytes();
        const qint64 want = ModuleArtBudget::pictureBytes(m_bounds, scale);
        if (want > room)
            scale *= room > 0 ? std::sqrt(double(room) / double(want)) * 0.98 : 0;
        if (ModuleArtBudget::pictureBytes(m_bounds, scale) > room || scale < q / 16)
            scale = 0;
    }
    const QRect px = ModuleArtBudget::pixelRect(m_bounds, scale);
    return px.isEmpty() ? 0 : std::max(0.0, scale);
}

QImage ModuleArt::draw(const ModuleArtDef& def, const QRectF& bounds, double scale) {
    const QRect px = ModuleArtBudget::pixelRect(bounds, scale);
    QImage img(px.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.translate(-px.topLeft());
    p.scale(scale, scale);
    if (def.hasShadow) {
        // The shadow is made in the picture itself: drawn over nothing, it
        // is the same as a canvas of its own drawn in, without the canvas.
        p.save();
        p.translate(def.shadowOffset);
        paintShapes(&p, def);
        p.restore();
        p.end();
        AlphaBlur::apply(img, int(std::lround(def.shadowBlur * scale)));
        p.begin(&img);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), def.shadowColor);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.translate(-px.topLeft());
        p.scale(scale, scale);
    }
    paintShapes(&p, def);
    p.end();
    return img;
}

// True when the picture for that scale was at hand (none wanted, or drawn before).
bool ModuleArt::takeDrawn(double q, double* scale) {
    m_cacheScale = q;
    m_job.reset(); // a picture on its way for another scale is not wanted now
    *scale = pictureScaleFor(q);
    if (*scale <= 0) {
        setCache(QImage(), 0);
        return true;
    }
    if (QImage drawn = ModuleArtPictures::instance().find(m_def, *scale); !drawn.isNull()) {
        setCache(std::move(drawn), *scale);
        return true;
    }
    return false;
}

void ModuleArt::render(double q) {
    double scale = 0;
    if (takeDrawn(q, &scale))
        return;
    QImage img = draw(*m_def, m_bounds, scale);
    ModuleArtPictures::instance().keep(m_def, scale, img);
    setCache(std::move(img), scale);
}

namespace {
QThreadPool& drawingPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(); // lives for the run
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}
} // namespace

void ModuleArt::renderOnWorker(double q) {
    double scale = 0;
    if (takeDrawn(q, &scale))
        return;
    auto job = std::make_shared<Job>();
    job->scale = scale;
    m_job = job;
    drawingPool().start([job, def = m_def, bounds = m_bounds, scale] {
        job->picture = draw(*def, bounds, scale);
        job->done.store(true, std::memory_order_release);
    });
    if (!m_adoptId)
        adoptWhenDrawn();
}

void ModuleArt::adoptWhenDrawn() {
    m_adoptId =
        FrameClock::instance().schedule(FrameClock::instance().frameInterval(), this, [this] {
            m_adoptId = 0;
            if (!m_job)
                return;
            if (!m_job->done.load(std::memory_order_acquire)) {
                adoptWhenDrawn();
                return;
            }
            const std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
            ModuleArtPictures::instance().keep(m_def, job->scale, job->picture);
            setCache(std::move(job->picture), job->scale);
            update();
        });
}

namespace {
bool s_exact = false;
} // namespace

void ModuleArt::setDrawnExactly(bool exact) {
    s_exact = exact;
    ModuleArtPictures::instance().setSnapshotRun(exact);
}

// A piece that has a picture and was drawn on the frame before (the stage is
// being shown live, not snapshotted) shows its old picture scaled while the
// stage zooms.
bool ModuleArt::mayWait(double scale) {
    const quint64 frame = FrameClock::instance().frameCount();
    const bool live = !s_exact && m_paintFrame + 1 >= frame && m_paintFrame != 0;
    m_live = live;
    const bool zooming = live && scale != m_paintScale;
    m_paintFrame = frame;
    m_paintScale = scale;
    return zooming && !m_cache.isNull();
}

void ModuleArt::redrawLater() {
    if (m_redrawId)
        return;
    m_redrawId =
        FrameClock::instance().schedule(FrameClock::instance().frameInterval(), this, [this] {
            m_redrawId = 0;
            update();
        });
}

void ModuleArt::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QTransform& t = painter->worldTransform();
    double scale = std::sqrt(std::abs(t.determinant()));
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1;
    // Pictures are kept no larger than the stage needs; past that, draw live.
    const double side = std::max(m_bounds.width(), m_bounds.height()) *
                        (m_budget ? m_budget->pictureScale(m_bounds, scale) : scale);
    if (side > 4096) {
        paintShapes(painter);
        return;
    }
    // An upright piece is drawn at the device's own scale, so that its picture
    // is laid down pixel for pixel: a resampled blit costs several times a
    // plain one. A turned piece is resampled anyway; its scale is quantised so
    // that a slow zoom does not redraw on every frame.
    const bool upright = t.type() <= QTransform::TxScale && t.m11() > 0 && t.m11() == t.m22();
    const double q = upright ? std::round(scale * SCALE_STEPS) / SCALE_STEPS
                             : std::pow(2.0, std::ceil(std::log2(scale) * 4) / 4);
    const bool waits = mayWait(scale);
    if (m_cacheScale != q) {
        if (waits)
            redrawLater();
        else if (m_live && !m_cache.isNull())
            renderOnWorker(q); // shown live: the old picture stands in until then
        else
            render(q);
    }
    if (m_cache.isNull()) {
        if (m_cacheScale == q && m_pictureScale == 0)
            paintShapes(painter); // no room for a picture
        return;
    }
    painter->save();
    const double s = m_pictureScale;
    const QRect px = ModuleArtBudget::pixelRect(m_bounds, s);
    if (upright && std::abs(s - scale) * std::max(px.width(), px.height()) < 0.5) {
        // Moved only. The raster engine puts a moved picture on the nearest
        // pixel with or without the smooth hint; without it, the copy costs a
        // quarter as much.
        const QPointF at = t.map(QPointF(px.topLeft()) / s);
        painter->setWorldTransform(QTransform::fromTranslate(at.x(), at.y()));
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(QPointF(0, 0), m_cache);
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF(px.topLeft()) / s, QSizeF(px.size()) / s), m_cache);
    }
    painter->restore();
}

} // namespace zorv
