/*
 * Moves numeric properties of an object from one value to another as the frame clock ticks.
 * Creating a tween enters it in a shared list and registers update as a frame listener; begin then
 * fixes the start and end values, and update applies the value for the elapsed time. The tween
 * leaves both list and clock through kill, which finish also uses, and is deleted later from the
 * event loop. The static calls find tweens by target in that list.
 */
#include "platform/Tween.h"

#include "platform/FrameClock.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>

namespace zorv {

namespace {
QList<QPointer<Tween>>& active() {
    static QList<QPointer<Tween>> list;
    return list;
}
QByteArray propertyName(const QString& key) {
    return key == QLatin1String("alpha") ? QByteArrayLiteral("opacity") : key.toUtf8();
}
} // namespace

Tween::Tween(QObject* target, double seconds, Options options)
    : m_target(target), m_duration(std::max(0.0, seconds) * 1000.0), m_options(std::move(options)) {
    // Owned by the application: a tween still running when it ends goes with it.
    setParent(QCoreApplication::instance());
    active().append(this);
    // The clock's time is taken in milliseconds, so seconds are multiplied by 1000 here and for
    // the duration.
    m_startAt = FrameClock::instance().now() + std::max(0.0, m_options.delay) * 1000.0;
    m_frameId = FrameClock::instance().addFrameListener(this, [this] { update(); });
}

Tween::~Tween() {
    // Zero means kill has already unregistered the listener; otherwise the tween is being
    // destroyed while still running.
    if (m_frameId != 0)
        FrameClock::instance().removeFrameListener(m_frameId);
    active().removeAll(this);
}

Tween* Tween::to(QObject* target, double seconds, const QVariantMap& props, Options options) {
    auto* t = new Tween(target, seconds, std::move(options));
    t->m_requested = props;
    // Without a delay the current values are read now. With one, update calls begin when the delay
    // is over, so changes made to the target meanwhile count.
    if (t->m_options.delay <= 0)
        t->begin();
    return t;
}

Tween* Tween::from(QObject* target, double seconds, const QVariantMap& props, Options options) {
    auto* t = new Tween(target, seconds, std::move(options));
    t->m_requested = props;
    t->m_reverse = true;
    t->begin(); // a from-tween shows its start values at once, also while delayed
    return t;
}

Tween* Tween::delayedCall(QObject* target, double seconds, std::function<void()> callback) {
    Options o;
    o.delay = seconds;
    o.onComplete = std::move(callback);
    // With no duration, the first frame at or after the start time completes the tween and runs
    // the callback, so even a zero delay waits for a frame.
    return to(target, 0, {}, std::move(o));
}

void Tween::begin() {
    m_started = true;
    if (!m_target)
        return;
    m_props.clear();
    for (auto it = m_requested.cbegin(); it != m_requested.cend(); ++it) {
        Prop p;
        p.name = propertyName(it.key());
        const double current = m_target->property(p.name).toDouble();
        const double given = it.value().toDouble();
        // With a current opacity of 1 and a given 0, a from-tween runs 0 to 1 and a to-tween 1 to
        // 0.
        p.from = m_reverse ? given : current;
        p.to = m_reverse ? current : given;
        m_props.push_back(p);
    }
    if (m_reverse)
        apply(0);
}

void Tween::update() {
    // The target was destroyed: the tween ends without calling onComplete.
    if (!m_target) {
        kill();
        return;
    }
    const double now = FrameClock::instance().now();
    if (now < m_startAt)
        return;
    if (!m_started)
        begin();
    const double elapsed = now - m_startAt < 1e-6 ? 0.0 : now - m_startAt;
    // A zero duration counts as complete at once, which also avoids dividing by zero.
    const double progress = m_duration <= 0 ? 1.0 : std::min(1.0, elapsed / m_duration);
    apply(progress);
    if (m_options.onUpdate)
        m_options.onUpdate();
    if (progress >= 1.0)
        finish();
}

void Tween::apply(double progress) {
    if (!m_target)
        return;
    // Full progress skips the curve, so the end value is reached whatever the curve returns there.
    // Halfway, OutQuad gives 0.75, so 10 to 30 stands at 25.
    const double eased = progress >= 1.0 ? 1.0 : m_options.ease.valueForProgress(progress);
    for (const Prop& p : m_props)
        m_target->setProperty(p.name, p.from + (p.to - p.from) * eased);
}

void Tween::finish() {
    // The callback is taken out and the tween unregistered before the call, so isTweening no
    // longer counts this tween when the callback runs.
    auto done = std::move(m_options.onComplete);
    kill();
    if (done)
        done();
}

void Tween::kill(bool complete) {
    // A zero id marks a tween already killed, so a second call does nothing.
    if (m_frameId == 0)
        return;
    FrameClock::instance().removeFrameListener(m_frameId);
    m_frameId = 0;
    active().removeAll(this);
    if (complete) {
        // A tween still in its delay has no start and end values yet; without begin, apply would
        // have nothing to set.
        if (!m_started)
            begin();
        apply(1.0);
        if (auto done = std::move(m_options.onComplete))
            done();
    }
    // kill can run inside the tween's own update, so the object must outlive the current call.
    deleteLater();
}

void Tween::killTweensOf(QObject* target, bool complete) {
    // Works on a copy, because kill removes entries from the shared list and a completion callback
    // may add some.
    const auto list = active();
    for (const auto& t : list) {
        if (t && t->m_target == target)
            t->kill(complete);
    }
}

bool Tween::isTweening(QObject* target) {
    // Tweens waiting out their delay and pending delayed calls count as well, as they are listed
    // from construction on.
    return std::any_of(active().cbegin(), active().cend(),
                       [target](const QPointer<Tween>& t) { return t && t->m_target == target; });
}

} // namespace zorv
