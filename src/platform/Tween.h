#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

namespace zorv {

// Tweens numeric Qt properties of an object on the FrameClock. "alpha" is an
// alias of "opacity" so views tween the way the stage did. Values are set on
// every frame from the elapsed time, so the end value is exact.
struct TweenOptions {
    double delay = 0; // seconds
    QEasingCurve ease = QEasingCurve::OutQuad;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

class Tween : public QObject {
    Q_OBJECT
public:
    using Options = TweenOptions;

    // Properties go from their current values to the given ones.
    static Tween* to(QObject* target, double seconds, const QVariantMap& props,
                     Options options = {});
    // Properties start at the given values and return to their current ones.
    static Tween* from(QObject* target, double seconds, const QVariantMap& props,
                       Options options = {});
    // A callback after a delay, killed like a tween of the target.
    static Tween* delayedCall(QObject* target, double seconds, std::function<void()> callback);
    // Stops every tween of the target, without completing it.
    static void killTweensOf(QObject* target, bool complete = false);
    static bool isTweening(QObject* target);

    ~Tween() override;

    void kill(bool complete = false);
    QObject* target() const { return m_target; }

private:
    Tween(QObject* target, double seconds, Options options);
    void begin();
    void update();
    void apply(double progress);
    void finish();

    struct Prop {
        QByteArray name;
        double from = 0;
        double to = 0;
    };

    QPointer<QObject> m_target;
    double m_duration;
    Options m_options;
    QVariantMap m_requested;
    bool m_reverse = false;
    bool m_started = false;
    double m_startAt = 0;
    int m_frameId = 0;
    std::vector<Prop> m_props;
};

} // namespace zorv
