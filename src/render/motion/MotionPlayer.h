#pragma once

#include "render/motion/Motion.h"

#include <QGraphicsObject>
#include <QObject>
#include <QPointer>
#include <functional>

namespace zorv {

// Plays a keyframe motion on a view, one motion frame per FrameClock frame.
// Keyframe values are relative to the view's rest state: its position,
// transform and opacity when a motion first played on it, so a show motion
// and the hide motion after it start from the same place. Frame 0 is shown
// by play(); frame k on the k-th clock frame after; onComplete runs on the
// clock frame that shows the last frame.
class MotionPlayer : public QObject {
    Q_OBJECT
public:
    explicit MotionPlayer(QObject* parent = nullptr);
    ~MotionPlayer() override;

    void play(const Motion& motion, QGraphicsObject* target);
    // Stops where it is; with toEnd the last frame is shown and onComplete runs.
    void stop(bool toEnd = false);
    bool isPlaying() const { return m_listener != 0; }
    int currentFrame() const { return m_frame; }
    QGraphicsObject* target() const { return m_target; }

    std::function<void()> onComplete;

    // Shows one frame of a motion on a target (relative to its rest state).
    static void applyFrame(const Motion& motion, int frame, QGraphicsObject* target);
    // Puts the target back to its rest state and forgets it.
    static void restore(QGraphicsObject* target);

private:
    void tick();
    void finish();

    Motion m_motion;
    QPointer<QGraphicsObject> m_target;
    int m_frame = 0;
    int m_listener = 0;
};

} // namespace zorv
