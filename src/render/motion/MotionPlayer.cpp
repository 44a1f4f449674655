/*
 * Plays a motion on a graphics object, one motion frame for each call of the frame listener. The
 * object's position, transform and opacity from before its first frame are kept as properties on
 * the object itself, and applyFrame() computes from these and not from the current values. play()
 * shows frame 0 and registers tick(), which moves on to the last frame and then calls finish(). A
 * nonzero m_listener marks a motion under way.
 */
#include "render/motion/MotionPlayer.h"

#include "platform/FrameClock.h"
#include "render/filters/FilterEffect.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zorv {

namespace {

const char* const kRest = "zorvMotionRest";
const char* const kRestPos = "zorvMotionRestPos";
const char* const kRestTransform = "zorvMotionRestTransform";
const char* const kRestOpacity = "zorvMotionRestOpacity";

void rememberRest(QGraphicsObject* t) {
    // Only the first call records anything; later frames must not overwrite the rest state with
    // values from the middle of a motion.
    if (t->property(kRest).toBool())
        return;
    t->setProperty(kRest, true);
    t->setProperty(kRestPos, t->pos());
    t->setProperty(kRestTransform, QVariant::fromValue(t->transform()));
    t->setProperty(kRestOpacity, t->opacity());
}

} // namespace

MotionPlayer::MotionPlayer(QObject* parent) : QObject(parent) {}

MotionPlayer::~MotionPlayer() {
    if (m_listener)
        FrameClock::instance().removeFrameListener(m_listener);
}

void MotionPlayer::applyFrame(const Motion& motion, int frame, QGraphicsObject* target) {
    if (!target || motion.isNull())
        return;
    rememberRest(target);
    const Motion::Frame f = motion.frameAt(frame);
    const QPointF restPos = target->property(kRestPos).toPointF();
    const QTransform restTransform = target->property(kRestTransform).value<QTransform>();
    const double restOpacity = target->property(kRestOpacity).toDouble();

    const QRectF dims = motion.dimensions().value_or(target->boundingRect());
    const QPointF tp = motion.transformationPoint();
    // A 200 by 100 box at the origin with the point (0.5, 0.5) turns about (100, 50).
    const QPointF pivot(dims.left() + dims.width() * tp.x(), dims.top() + dims.height() * tp.y());
    // The stage's matrix from scale and skew angles (equal skews rotate).
    const double kx = f.skewX * M_PI / 180.0;
    const double ky = f.skewY * M_PI / 180.0;
    // Both skews at 90 degrees and scales of 1 give the matrix (0, 1, -1, 0), a quarter turn.
    const QTransform shape(f.scaleX * std::cos(ky), f.scaleX * std::sin(ky),
                           -f.scaleY * std::sin(kx), f.scaleY * std::cos(kx), 0, 0);
    // Qt applies the left factor first: pivot to the origin, shape, back again, and after that the
    // rest transform.
    const QTransform about = QTransform::fromTranslate(-pivot.x(), -pivot.y()) * shape *
                             QTransform::fromTranslate(pivot.x(), pivot.y());
    target->setTransform(about * restTransform);
    target->setPos(restPos + QPointF(f.x, f.y));

    if (f.hasColor) {
        const ColorTransform& c = f.color;
        target->setOpacity(
            std::clamp(restOpacity * c.alphaMultiplier + c.alphaOffset / 255.0, 0.0, 1.0));
        // Alpha has already gone into the item's opacity, so it is neutralised here to keep it
        // from being applied twice.
        ColorTransform rgb = c;
        rgb.alphaMultiplier = 1;
        rgb.alphaOffset = 0;
        if (auto* effect = FilterEffect::ensureOn(target))
            effect->setColorTransform(rgb);
    }
}

void MotionPlayer::restore(QGraphicsObject* target) {
    if (!target || !target->property(kRest).toBool())
        return;
    target->setPos(target->property(kRestPos).toPointF());
    target->setTransform(target->property(kRestTransform).value<QTransform>());
    target->setOpacity(target->property(kRestOpacity).toDouble());
    // An invalid QVariant removes the mark, so the next motion records a fresh rest state.
    target->setProperty(kRest, QVariant());
}

void MotionPlayer::play(const Motion& motion, QGraphicsObject* target) {
    stop();
    m_motion = motion;
    m_target = target;
    m_frame = 0;
    if (!target || motion.isNull()) {
        // Nothing to show still ends on the next frame, so waiters are not stranded.
        m_listener = FrameClock::instance().addFrameListener(this, [this] { finish(); });
        return;
    }
    // Frame 0 is shown at once, so the first tick() goes on to frame 1.
    applyFrame(m_motion, 0, target);
    m_listener = FrameClock::instance().addFrameListener(this, [this] { tick(); });
}

void MotionPlayer::tick() {
    if (!m_target) {
        stop();
        return;
    }
    ++m_frame;
    applyFrame(m_motion, m_frame, m_target);
    // A duration of 24 ends at frame 23. A motion of one frame ends on the first tick, where
    // frameAt() clamps the index back to 0.
    if (m_frame >= m_motion.duration() - 1)
        finish();
}

void MotionPlayer::finish() {
    if (m_listener)
        FrameClock::instance().removeFrameListener(m_listener);
    // Has to come before the callback, or it would wipe out the listener of a play() started
    // there.
    m_listener = 0;
    if (onComplete) {
        auto done = onComplete; // may start the next motion on this player
        done();
    }
}

void MotionPlayer::stop(bool toEnd) {
    // Without a listener nothing is playing, so a second stop() does not call onComplete again.
    if (!m_listener)
        return;
    FrameClock::instance().removeFrameListener(m_listener);
    m_listener = 0;
    if (toEnd) {
        m_frame = std::max(0, m_motion.duration() - 1);
        applyFrame(m_motion, m_frame, m_target);
        if (onComplete) {
            auto done = onComplete;
            done();
        }
    }
}

} // namespace zorv
