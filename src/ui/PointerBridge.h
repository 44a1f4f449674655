#pragma once

#include "platform/EventName.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class QGraphicsItem;
class QGraphicsObject;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

namespace zorv {

// Turns the scene's mouse input into the platform's pointer events
// (PlatformEvents) on the views, with touch semantics: the view under the
// pointer is the target; a press and release over the same view make a
// click; a quick stroke makes a swipe instead of a click. The second press of
// a double click counts only on the view the first press was on. The scene's own
// delivery to items (text editing, hover) runs as usual; the release is
// delivered to the items first, so that a toggle has changed when its click
// is heard. Hit testing follows the items' shapes, skips invisible and
// disabled items and items that accept no mouse buttons, and stops at a
// parent whose dynamic property "mouseChildren" is false. Mouse-up and
// mouse-move are also dispatched on the scene object itself, for listeners
// that follow the pointer anywhere on the stage. Pointer events carry localX,
// localY, stageX, stageY and touch (true when a finger made the press).
//
// On a desktop the keys stand in for horizontal swipes while no text field,
// nor a view whose dynamic property "takesKeys" is true, has the focus: Right, Page Down and Space
// for a stroke to the left, Left, Page Up and Shift+Space for one to the right, sent to what a
// stroke across the middle of the stage would reach, when something there listens.
class PointerBridge : public QObject {
    Q_OBJECT
public:
    // Installs the bridge on the scene once; later calls do nothing.
    static void install(QGraphicsScene* scene);
    static bool isInstalled(const QGraphicsScene* scene);

    // The view that takes a touch at the scene position, or none.
    static QGraphicsObject* hitTarget(QGraphicsScene* scene, const QPointF& scenePos);

    // Smallest stroke counted as a swipe, in scene units, and its longest time.
    inline static double swipeDistance = 40;
    inline static double swipeMaxMs = 800;

    // The offsetX of the swipe a key stands for (-1 or 1), or 0 for none.
    static int swipeDirectionOfKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PointerBridge(QGraphicsScene* scene);
    bool deliver(QEvent* event);
    void press(QGraphicsSceneMouseEvent* e);
    void move(QGraphicsSceneMouseEvent* e);
    void release(QGraphicsSceneMouseEvent* e);
    void doubleClick(QGraphicsSceneMouseEvent* e);
    bool keySwipe(QKeyEvent* e);
    void send(QObject* target, const EventName& type, const QPointF& scenePos, bool bubbles = true);

    QGraphicsScene* m_scene;
    QPointer<QGraphicsObject> m_pressTarget;
    QPointer<QGraphicsObject> m_firstPressTarget; // of a press that may begin a double click
    QPointF m_pressPos;
    double m_pressTime = 0;
    bool m_pressed = false;
    // Whether the pointer of the last press is a finger rather than a mouse.
    bool m_touch = false;
    bool m_delivering = false;
};

} // namespace zorv
