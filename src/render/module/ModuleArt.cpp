#include "render/module/ModuleArt.h"

#include "platform/BackgroundPriority.h"
#include "platform/FrameClock.h"
#include "render/module/AlphaBlur.h"
#include "render/module/ModuleArtBudget.h"
#include "render/module/ModuleArtPictures.h"

#include <QCoreApplication>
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

void ModuleArt::setCache(QImage picture, double pictureScale, double pictureTurn) {
    if (m_budget)
        m_budget->give(m_cache.sizeInBytes());
    m_cache = std::move(picture);
    m_pictureScale = pictureScale;
    m_pictureTurn = pictureTurn;
    if (m_budget)
        m_budget->take(m_cache.sizeInBytes());
}

namespace {

// What the art covers once turned about its origin.
QRectF turned(const QRectF& bounds, double turn) {
    return turn == 0 ? bounds : QTransform().rotateRadians(turn).mapRect(bounds);
}

// From the art's frame to a picture's pixels, before the picture's offset:
// turned, then scaled.
QTransform poseOf(double scale, double turn) {
    return QTransform().rotateRadians(turn) * QTransform::fromScale(scale, scale);
}

} // namespace

double ModuleArt::pictureScaleFor(double q, double turn) const {
    const QRectF area = turned(m_bounds, turn);
    double scale = m_budget ? m_budget->pictureScale(area, q) : q;
    if (m_budget) {
        // Over the module's budget the picture is drawn smaller, or not kept.
        const qint64 room = m_budget->left() + m_cache.sizeInBytes();
        const qint64 want = ModuleArtBudget::pictureBytes(area, scale);
        if (want > room)
            scale *= room > 0 ? std::sqrt(double(room) / double(want)) * 0.98 : 0;
        if (ModuleArtBudget::pictureBytes(area, scale) > room || scale < q / 16)
            scale = 0;
    }
    const QRect px = ModuleArtBudget::pixelRect(area, scale);
    return px.isEmpty() ? 0 : std::max(0.0, scale);
}

QImage ModuleArt::draw(const ModuleArtDef& def, const QRectF& bounds, double scale, double turn) {
    const QRect px = ModuleArtBudget::pixelRect(turned(bounds, turn), scale);
    QImage img(px.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QTransform pose = poseOf(scale, turn) * QTransform::fromTranslate(-px.left(), -px.top());
    p.setTransform(pose);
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
        p.setTransform(pose);
    }
    paintShapes(&p, def);
    p.end();
    return img;
}

// True when the picture for that pose was at hand (none wanted, or drawn before).
bool ModuleArt::takeDrawn(double q, double turn, double* scale) {
    m_cacheScale = q;
    m_cacheTurn = turn;
    m_job.reset(); // a picture on its way for another pose is not wanted now
    *scale = pictureScaleFor(q, turn);
    if (*scale <= 0) {
        setCache(QImage(), 0);
        return true;
    }
    if (QImage drawn = ModuleArtPictures::instance().find(m_def, *scale, turn); !drawn.isNull()) {
        setCache(std::move(drawn), *scale, turn);
        return true;
    }
    return false;
}

void ModuleArt::render(double q, double turn) {
    double scale = 0;
    if (takeDrawn(q, turn, &scale))
        return;
    QImage img = draw(*m_def, m_bounds, scale, turn);
    ModuleArtPictures::instance().keep(m_def, scale, img, turn);
    setCache(std::move(img), scale, turn);
}

namespace {
QThreadPool& drawingPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(); // lives for the run
        p->setMaxThreadCount(2);
        // A picture still being drawn when the application goes would paint
        // with what is being torn down.
        qAddPostRoutine([] { drawingPool().waitForDone(); });
        return p;
    }();
    return *pool;
}
} // namespace

void ModuleArt::renderOnWorker(double q, double turn) {
    double scale = 0;
    if (takeDrawn(q, turn, &scale))
        return;
    auto job = std::make_shared<Job>();
    job->scale = scale;
    job->turn = turn;
    m_job = job;
    drawingPool().start([job, def = m_def, bounds = m_bounds, scale, turn] {
        BackgroundPriority::lowerThisThread();
        job->picture = draw(*def, bounds, scale, turn);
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
            ModuleArtPictures::instance().keep(m_def, job->scale, job->picture, job->turn);
            setCache(std::move(job->picture), job->scale, job->turn);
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
// being shown live, not snapshotted) shows its old picture resampled while the
// stage zooms or the piece turns.
bool ModuleArt::mayWait(double scale, double turn) {
    const quint64 frame = FrameClock::instance().frameCount();
    const bool live = !s_exact && m_paintFrame + 1 >= frame && m_paintFrame != 0;
    m_live = live;
    const bool moving = live && (scale != m_paintScale || turn != m_paintTurn);
    m_paintFrame = frame;
    m_paintScale = scale;
    m_paintTurn = turn;
    return moving && !m_cache.isNull();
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
    // A piece without a picture yet, and every piece of a snapshot, takes the
    // upright picture its art's pieces share, at quarter steps of a doubling:
    // pieces shown at slightly other scales or turns would each draw their
    // own. A piece at a uniform scale, upright or turned but neither sheared
    // nor mirrored, then gets a picture drawn in its pose, so that the picture
    // is only moved onto the device: a resampled blit costs several times a
    // plain copy, a turned one most.
    const double tolerance = 1e-9 * scale;
    const bool posed = t.type() <= QTransform::TxRotate && t.determinant() > 0 &&
                       std::abs(t.m11() - t.m22()) <= tolerance &&
                       std::abs(t.m12() + t.m21()) <= tolerance;
    const double exactTurn = posed ? std::atan2(t.m12(), t.m11()) : std::nan("");
    double turn = posed ? std::round(exactTurn * TURN_STEPS) / TURN_STEPS : 0;
    turn = turn == 0 ? 0 : turn; // no negative zero in a picture's key
    const double exact = std::round(scale * SCALE_STEPS) / SCALE_STEPS;
    const double shared = std::pow(2.0, std::ceil(std::log2(scale) * 4) / 4);
    const bool waits = mayWait(scale, turn);
    // Its own is drawn on a worker while a fair stand-in is shown: one shown
    // on the frame before, or one near this scale. One with no room for its
    // own keeps the shared one rather than go back and forth between the two.
    const bool standIn =
        !m_cache.isNull() && (m_live || m_cacheScale == shared || m_cacheScale == exact);
    const bool own = posed && !s_exact && standIn && pictureScaleFor(exact, turn) > 0;
    const double q = own ? exact : shared;
    const double asked = own ? turn : 0;
    if (m_cacheScale != q || m_cacheTurn != asked) {
        if (waits)
            redrawLater();
        else if (own || (m_live && !m_cache.isNull()))
            renderOnWorker(q, asked); // the old picture stands in until then
        else
            render(q, asked);
    }
    if (m_cache.isNull()) {
        if (m_cacheScale == q && m_cacheTurn == asked && m_pictureScale == 0)
            paintShapes(painter); // no room for a picture
        return;
    }
    paintPicture(painter, t, scale, exactTurn);
}

// `turn` is the piece's turn on the device, not a number when it is sheared
// or mirrored.
void ModuleArt::paintPicture(QPainter* painter, const QTransform& t, double scale,
                             double turn) const {
    const double s = m_pictureScale, a = m_pictureTurn;
    const QRect px = ModuleArtBudget::pixelRect(turned(m_bounds, a), s);
    const double off =
        (std::abs(s - scale) + scale * std::abs(a - turn)) * std::max(px.width(), px.height());
    painter->save();
    if (off < 0.5) {
        // Moved only. The raster engine puts a moved picture on the nearest
        // pixel with or without the smooth hint; without it, the copy costs a
        // quarter as much.
        painter->setWorldTransform(
            QTransform::fromTranslate(px.left() + t.dx(), px.top() + t.dy()));
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(QPointF(0, 0), m_cache);
    } else if (a == 0) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF(px.topLeft()) / s, QSizeF(px.size()) / s), m_cache);
    } else {
        // The picture's pixels back into the art's frame, then as the piece stands.
        painter->setWorldTransform(QTransform::fromTranslate(px.left(), px.top()) *
                                   poseOf(s, a).inverted() * t);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QPointF(0, 0), m_cache);
    }
    painter->restore();
}

} // namespace zorv
