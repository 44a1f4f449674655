#pragma once

#include "ui/UIView.h"

#include <QPointer>

namespace zorv {

class ClockTimer;
class Event;
class TouchListHolder;
class TouchListScrollBar;

// A vertical container scrolled by dragging, with touch or with the mouse:
// it follows the pointer once it has moved past a threshold, rubber-bands past
// the ends, coasts after release and springs back, and shows a thin scroll bar
// that fades in while it moves. Its 33 ms tick runs while the list is active.
// It hears the pointer events of everything inside it, so a drag may start on
// any item of the content. Desktops without touch scroll it with the wheel.
class TouchList : public UIView {
    Q_OBJECT
public:
    static constexpr double TIMER_PERIOD = 33;
    static constexpr double DRAG_THRESHOLD = 40;
    static constexpr double INERTIA_FACTOR = 0.9;
    static constexpr double TOP_SPRING = 0.3;
    static constexpr double BOTTOM_SPRING = 0.1;
    static constexpr double SHORT_SPRING = 0.8;
    static constexpr double BAR_ALPHA_STEP = 0.1;
    // How far one notch of the mouse wheel moves the content.
    static constexpr double WHEEL_STEP = 60;
    // Set on the last item at every move of a press: the item should not
    // raise the soft keyboard or change its selection for this touch.
    inline static const char* const STOP_KEYBOARD = "stopKeyboard";

    // Nothing is built until the list is first placed on the stage.
    TouchList(qreal areaWidth, qreal areaHeight, QGraphicsItem* parent = nullptr);
    ~TouchList() override;

    void addListItem(QGraphicsObject* item);
    void updateListItemHeight(QGraphicsObject* item);
    void resize(qreal width, qreal height);
    void activate(int y);
    void deactivate();

    qreal scrollY() const;
    QGraphicsObject* selectedList() const;
    qreal contentHeight() const { return m_contentHeight; }
    double inertia() const { return m_inertia; }
    bool isDragging() const { return m_dragging; }
    bool timerRunning() const;

    // The scroll bar as it stands.
    qreal scrollBarAlpha() const;
    qreal scrollBarY() const;
    qreal scrollBarLength() const;
    bool scrollBarDrawn() const;

protected:
    void addedToStage() override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void build();
    void drawArea();
    void drawScrollBar();
    void placeScrollBar();
    void listenForPress();
    void stopListeningForPress();
    void removePressListeners();

    void onPress(Event& e);
    void onMove(Event& e);
    void onRelease(Event& e);
    void onTick();

    qreal pointerY(const Event& e) const;

    qreal m_areaWidth;
    qreal m_areaHeight;
    qreal m_contentHeight = 0;
    bool m_built = false;
    bool m_placed = false; // listening since the first placement on the stage

    TouchListHolder* m_holder = nullptr;
    TouchListScrollBar* m_scrollBar = nullptr;
    ClockTimer* m_timer = nullptr;
    QPointer<QObject> m_stageTarget;

    qreal m_pressY = 0;
    qreal m_lastY = 0;
    qreal m_holderYAtPress = 0;
    qreal m_offset = 0;
    qreal m_moveDelta = 0;
    double m_inertia = 0;
    qreal m_lowerBound = 0;
    qreal m_upperBound = 0;
    bool m_dragging = false;
    QPointer<QGraphicsObject> m_lastItem;
};

} // namespace zorv
