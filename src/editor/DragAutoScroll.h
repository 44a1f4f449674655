#pragma once

#include <QObject>
#include <QPointer>

namespace zorv {

class TouchList;

// Scrolls the outline's list while a dragged row's snapshot leaves it: small
// animated steps of the list's offset, up or down, that end when the drag
// ends. A pointer move while a step runs only updates where the snapshot is.
class DragAutoScroll : public QObject {
    Q_OBJECT
    Q_PROPERTY(double offset READ offset WRITE setOffset)
public:
    static constexpr double UP_FIRST_SECONDS = 0.1;
    static constexpr double STEP_SECONDS = 0.2;

    explicit DragAutoScroll(TouchList* list, QObject* parent = nullptr);
    ~DragAutoScroll() override;

    // Where things stand after a pointer move, all in the editor's
    // coordinates: the snapshot's top and height, the list's top, its
    // visible height and the outline's height.
    void follow(double snapshotTop, double snapshotHeight, double listTop, double visibleHeight,
                double contentHeight);
    void stop();
    bool running() const { return m_running; }

    double offset() const;
    void setOffset(double o);

private:
    void start();
    void repeatDown();
    void step(double to, double seconds, void (DragAutoScroll::*then)());
    void end();
    double lastOffset() const { return -(m_H - m_V); }

    QPointer<TouchList> m_list;
    bool m_running = false;
    double m_s = 0;
    double m_k = 0;
    double m_T = 0;
    double m_V = 0;
    double m_H = 0;
};

} // namespace zorv
