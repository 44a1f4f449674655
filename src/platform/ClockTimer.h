#pragma once

#include <QObject>

#include <functional>

namespace zorv {

// A repeating timer on the FrameClock: fires onTick every delay ms, repeatCount
// times (0: until stopped), then onComplete.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(double delayMs, int repeatCount = 0, QObject* parent = nullptr);
    ~ClockTimer() override;

    void start();
    void stop();
    void reset(); // stops and sets the count back to 0
    bool running() const { return m_id != 0; }
    int currentCount() const { return m_count; }
    double delay() const { return m_delay; }
    void setDelay(double ms);
    int repeatCount() const { return m_repeat; }
    void setRepeatCount(int count) { m_repeat = count; }

    std::function<void()> onTick;
    std::function<void()> onComplete;

private:
    void arm();
    void fire();

    double m_delay;
    int m_repeat;
    int m_count = 0;
    int m_id = 0;
};

} // namespace zorv
