#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace zorv {

// The one source of time for the run. Frame listeners are called once per
// frame at the stage's frame rate; scheduled callbacks run at their due time.
// In manual mode (tests, the export run) time moves only by advance(), which
// replays frames and callbacks in exact time order, so results are repeatable.
class FrameClock : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    static FrameClock& instance();

    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps);
    double frameInterval() const { return 1000.0 / m_frameRate; }

    // Manual mode: nothing happens until advance() is called.
    void setManual(bool manual);
    bool isManual() const { return m_manual; }
    // Moves time forward by ms (manual mode), running what falls due.
    void advance(double ms);
    // Moves time to the next frame and runs it (manual mode).
    void step(int frames = 1);

    // Milliseconds since the clock started.
    double now() const;
    quint64 frameCount() const { return m_frames; }

    // Called every frame until removed or the owner is destroyed.
    int addFrameListener(QObject* owner, Callback callback);
    void removeFrameListener(int id);

    // Runs once after delay ms unless cancelled or the owner is destroyed.
    int schedule(double delayMs, QObject* owner, Callback callback);
    void cancel(int id);
    bool isScheduled(int id) const;

    // Drops everything scheduled and listening; time restarts at 0 (tests).
    void reset();

private:
    FrameClock();
    void tick();
    void fireFrame();
    void fireDue(double upTo);
    void rearm();

    struct Entry {
        QPointer<QObject> owner;
        bool hasOwner;
        Callback callback;
    };
    struct Scheduled {
        double due;
        QPointer<QObject> owner;
        bool hasOwner;
        Callback callback;
    };

    double m_frameRate = 24.0;
    bool m_manual = false;
    double m_manualNow = 0;
    double m_nextFrameAt = 0;
    double m_realOffset = 0;
    quint64 m_frames = 0;
    int m_nextId = 1;
    QElapsedTimer m_elapsed;
    QTimer* m_frameTimer = nullptr;
    QTimer* m_dueTimer = nullptr;
    std::map<int, Entry> m_frameListeners;
    std::map<int, Scheduled> m_scheduled;
};

} // namespace zorv
