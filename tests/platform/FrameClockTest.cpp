/*
 * Drives the shared FrameClock by hand: advance() moves it by milliseconds and runs the callbacks,
 * frames, timers and tweens that fall due, so exact times can be expected without waiting. The
 * tests that compare now() count on a clock that stands at 0 when they start. Only the last test
 * lets real time run, and it sets the clock back to manual before its checks.
 */
#include "platform/ClockTimer.h"
#include "platform/FrameClock.h"
#include "platform/Tween.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace zorv;

TEST(FrameClock, FramesAndCallbacksRunInTimeOrder) {
    auto& clock = FrameClock::instance();
    QObject owner;
    QStringList log;
    clock.addFrameListener(&owner, [&] { log << QStringLiteral("f%1").arg(clock.now(), 0, 'f', 1); });
    clock.schedule(50, &owner, [&] { log << "t50"; });
    clock.advance(100);
    // 24 fps: frames at 41.7 and 83.3 ms, the callback between them.
    EXPECT_EQ(log, (QStringList{"f41.7", "t50", "f83.3"}));
    EXPECT_DOUBLE_EQ(clock.now(), 100);
}

TEST(FrameClock, DestroyedOwnerAndCancelStopCallbacks) {
    auto& clock = FrameClock::instance();
    int fired = 0;
    {
        QObject owner;
        clock.schedule(10, &owner, [&] { ++fired; });
        clock.addFrameListener(&owner, [&] { ++fired; });
    }
    QObject owner;
    // This owner stays alive, so only cancel() can stop the callback; the block above relies on
    // the owner's death alone.
    const int id = clock.schedule(10, &owner, [&] { ++fired; });
    clock.cancel(id);
    clock.advance(1000);
    EXPECT_EQ(fired, 0);
}

TEST(ClockTimer, RepeatsThenCompletes) {
    // Three ticks 33 ms apart end at 99, well inside the 200 ms, so a timer that didn't stop would
    // show a fourth tick at 132.
    ClockTimer timer(33, 3);
    QList<double> ticks;
    bool complete = false;
    timer.onTick = [&] { ticks << FrameClock::instance().now(); };
    timer.onComplete = [&] { complete = true; };
    timer.start();
    FrameClock::instance().advance(200);
    EXPECT_EQ(ticks, (QList<double>{33, 66, 99}));
    EXPECT_TRUE(complete);
    EXPECT_FALSE(timer.running());
}

TEST(Tween, LandsOnExactValuesUnderHandClock) {
    QObject target;
    target.setProperty("x", 0.0);
    target.setProperty("opacity", 1.0);
    bool done = false;
    Tween::Options o;
    // Tween times are in seconds and the clock's in milliseconds: this one waits until 500 and
    // ends at 1500.
    o.delay = 0.5;
    o.ease = QEasingCurve::Linear;
    o.onComplete = [&] { done = true; };
    // The key "alpha" drives the target's "opacity" property, which is checked at the end.
    Tween::to(&target, 1.0, {{"x", 100.0}, {"alpha", 0.0}}, o);
    auto& clock = FrameClock::instance();
    clock.advance(500);
    EXPECT_DOUBLE_EQ(target.property("x").toDouble(), 0.0);
    clock.advance(500); // half-way, at a frame boundary or just past one
    const double x = target.property("x").toDouble();
    // x changes at frames, and one frame is worth about 4.2 of the 100 units, so it may lag a
    // little behind 50 but not pass it.
    EXPECT_GT(x, 40.0);
    EXPECT_LE(x, 50.0);
    clock.advance(600);
    EXPECT_DOUBLE_EQ(target.property("x").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(target.property("opacity").toDouble(), 0.0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tween::isTweening(&target));
}

TEST(Tween, KillStopsWithoutCompletingAndFromShowsStartAtOnce) {
    QObject target;
    target.setProperty("y", 10.0);
    bool done = false;
    Tween::Options o;
    o.onComplete = [&] { done = true; };
    // from() sets y to 0 at once and moves it towards the 10 it held before.
    Tween::from(&target, 1.0, {{"y", 0.0}}, o);
    EXPECT_DOUBLE_EQ(target.property("y").toDouble(), 0.0);
    FrameClock::instance().advance(300);
    Tween::killTweensOf(&target);
    const double frozen = target.property("y").toDouble();
    FrameClock::instance().advance(2000);
    EXPECT_DOUBLE_EQ(target.property("y").toDouble(), frozen);
    EXPECT_FALSE(done);
}

TEST(FrameClock, RealModeRunsFromTheEventLoop) {
    auto& clock = FrameClock::instance();
    clock.setManual(false);
    QObject owner;
    bool fired = false;
    int frames = 0;
    clock.schedule(20, &owner, [&] { fired = true; });
    const int id = clock.addFrameListener(&owner, [&] { ++frames; });
    QElapsedTimer t;
    t.start();
    // Ends as soon as both have been seen; the 3 second limit keeps a clock that never fires from
    // hanging the run.
    while ((!fired || frames < 2) && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    clock.removeFrameListener(id);
    // Later tests share this clock and need it in manual mode, so this comes before the checks.
    clock.setManual(true);
    EXPECT_TRUE(fired);
    EXPECT_GE(frames, 2);
}
