/*
 * Watches a scene's events through an event filter and sends pointer events to the views under the
 * pointer. A press stores its target, place and time; the release compares itself with them and
 * ends as a swipe, a click or neither. For moves, releases and double clicks the filter has the
 * scene deliver the event to its items first, and m_delivering lets that nested pass through. The
 * stored targets are QPointers, because listeners may delete views between or during these steps.
 */
#include "ui/PointerBridge.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/input/DeviceInput.h"
#include "ui/PlatformEvents.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <cmath>

namespace zorv {

namespace {
// Marks a scene as having a bridge: install sets it and isInstalled looks whether it is there.
const char* const kBridgeProperty = "zorvPointerBridge";

// An absent mouseEnabled property counts as enabled; an explicit false takes the item out of hit
// testing, though its children can still be hit.
bool takesMouse(const QGraphicsItem* item) {
    if (!item->isVisible() || !item->isEnabled() || item->acceptedMouseButtons() == Qt::NoButton)
        return false;
    if (const QGraphicsObject* o = item->toGraphicsObject()) {
        const QVariant enabled = o->property("mouseEnabled");
        if (enabled.isValid() && !enabled.toBool())
            return false;
    }
    return true;
}

bool blocksChildren(const QGraphicsItem* item) {
    if (const QGraphicsObject* o = item->toGraphicsObject()) {
        const QVariant children = o->property("mouseChildren");
        return children.isValid() && !children.toBool();
    }
    return false;
}

// Pointer events are dispatched to QObjects, so a plain graphics item is represented by its
// closest ancestor that is one.
QGraphicsObject* nearestObject(QGraphicsItem* item) {
    for (QGraphicsItem* i = item; i; i = i->parentItem()) {
        if (QGraphicsObject* o = i->toGraphicsObject())
            return o;
    }
    return nullptr;
}

// An item counts as within itself, which makes press and release on the same view pass.
bool isWithin(const QGraphicsItem* item, const QGraphicsItem* ancestor) {
    for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
        if (i == ancestor)
            return true;
    }
    return false;
}
} // namespace

PointerBridge::PointerBridge(QGraphicsScene* scene) : QObject(scene), m_scene(scene) {
    scene->installEventFilter(this);
}

void PointerBridge::install(QGraphicsScene* scene) {
    if (!scene || isInstalled(scene))
        return;
    auto* bridge = new PointerBridge(scene); // owned by the scene
    scene->setProperty(kBridgeProperty, QVariant::fromValue<QObject*>(bridge));
}

bool PointerBridge::isInstalled(const QGraphicsScene* scene) {
    return scene && scene->property(kBridgeProperty).isValid();
}

QGraphicsObject* PointerBridge::hitTarget(QGraphicsScene* scene, const QPointF& scenePos) {
    if (!scene)
        return nullptr;
    const auto hits =
        scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* hit : hits) {
        if (!takesMouse(hit))
            continue;
        // A parent that keeps its children from the pointer takes the touch itself.
        QGraphicsItem* target = hit;
        bool usable = true;
        // Climbs to the root and overwrites target each time, so the outermost blocking parent
        // wins: if A holds B holds C and both A and B block, a hit on C goes to A.
        for (QGraphicsItem* p = hit->parentItem(); p; p = p->parentItem()) {
            if (blocksChildren(p))
                target = p;
        }
        // A blocking parent that takes no mouse itself drops this hit, and the search goes on with
        // the next item below.
        if (target != hit && !takesMouse(target))
            usable = false;
        if (!usable)
            continue;
        if (QGraphicsObject* o = nearestObject(target))
            return o;
    }
    return nullptr;
}

bool PointerBridge::deliver(QEvent* event) {
    // The scene delivers the event to its items now; the filter sees the
    // nested delivery and lets it through.
    m_delivering = true;
    QCoreApplication::sendEvent(m_scene, event);
    m_delivering = false;
    return true;
}

bool PointerBridge::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_scene || m_delivering)
        return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        auto* e = static_cast<QGraphicsSceneMouseEvent*>(event);
        // Kept from the press, of whichever button, because move, release and double-click events
        // do not update it.
        m_touch = e->source() != Qt::MouseEventNotSynthesized;
        if (e->button() == Qt::LeftButton)
            press(e);
        // Unlike the mouse cases below, the press is handled before the items get it: false lets
        // the scene go on with its own delivery.
        return false;
    }
    case QEvent::GraphicsSceneMouseMove: {
        // Items first, then the pointer events.
        deliver(event);
        move(static_cast<QGraphicsSceneMouseEvent*>(event));
        // The items already have the event from deliver; returning false would deliver it twice.
        return true;
    }
    case QEvent::GraphicsSceneMouseRelease: {
        auto* e = static_cast<QGraphicsSceneMouseEvent*>(event);
        deliver(event);
        if (e->button() == Qt::LeftButton)
            release(e);
        return true;
    }
    case QEvent::GraphicsSceneMouseDoubleClick: {
        auto* e = static_cast<QGraphicsSceneMouseEvent*>(event);
        deliver(event);
        if (e->button() == Qt::LeftButton)
            doubleClick(e);
        return true;
    }
    case QEvent::KeyPress:
        return keySwipe(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

int PointerBridge::swipeDirectionOfKey(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl, Alt or Meta rule a key out, while Shift passes: Ctrl+Right gives 0, Shift+Right still
    // gives -1.
    if (modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return 0;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        return -1;
    case Qt::Key_Space:
        return (modifiers & Qt::ShiftModifier) ? 1 : -1;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        return 1;
    default:
        return 0;
    }
}

bool PointerBridge::keySwipe(QKeyEvent* e) {
    const int direction = swipeDirectionOfKey(e->key(), e->modifiers());
    // Keys typed into a text field stay text, and a view that takes keys
    // itself (dynamic property "takesKeys") has them all.
    if (direction == 0 || DeviceInput::isTextField(m_scene->focusItem()))
        return false;
    for (QGraphicsItem* i = m_scene->focusItem(); i; i = i->parentItem())
        if (const QGraphicsObject* o = i->toGraphicsObject();
            o && o->property("takesKeys").toBool())
            return false;
    // As a stroke across the middle of the stage: it reaches what a finger there would.
    const QPointF centre = m_scene->sceneRect().center();
    QGraphicsObject* target = hitTarget(m_scene, centre);
    bool heard = false;
    for (QGraphicsItem* i = target; i && !heard; i = i->parentItem())
        if (QGraphicsObject* o = i->toGraphicsObject())
            heard = EventDispatcher::instance().hasEventListener(o, PlatformEvents::GESTURE_SWIPE);
    // With no listener on the target or its ancestors the key stays unconsumed and the scene
    // handles it as usual.
    if (!heard)
        return false;
    QVariantMap data;
    data.insert(QStringLiteral("offsetX"), direction);
    data.insert(QStringLiteral("offsetY"), 0);
    data.insert(QStringLiteral("stageX"), centre.x());
    data.insert(QStringLiteral("stageY"), centre.y());
    Event swipe(PlatformEvents::GESTURE_SWIPE, true, false, data);
    EventDispatcher::instance().dispatchEvent(target, swipe);
    e->accept();
    return true;
}

void PointerBridge::send(QObject* target, const EventName& type, const QPointF& scenePos,
                         bool bubbles) {
    if (!target)
        return;
    QVariantMap data;
    QPointF local = scenePos;
    // A target that is no graphics object, such as the scene, gets scene coordinates as its local
    // ones.
    if (auto* item = qobject_cast<QGraphicsObject*>(target))
        local = item->mapFromScene(scenePos);
    data.insert(QStringLiteral("localX"), local.x());
    data.insert(QStringLiteral("localY"), local.y());
    data.insert(QStringLiteral("stageX"), scenePos.x());
    data.insert(QStringLiteral("stageY"), scenePos.y());
    data.insert(QStringLiteral("touch"), m_touch);
    Event ev(type, bubbles, false, data);
    EventDispatcher::instance().dispatchEvent(target, ev);
}

void PointerBridge::press(QGraphicsSceneMouseEvent* e) {
    const QPointF pos = e->scenePos();
    m_pressTarget = hitTarget(m_scene, pos);
    // Outlives the release, which clears m_pressTarget alone, so that doubleClick can compare the
    // second press with it.
    m_firstPressTarget = m_pressTarget;
    m_pressPos = pos;
    m_pressTime = FrameClock::instance().now();
    m_pressed = true;
    send(m_pressTarget, PlatformEvents::MOUSE_DOWN, pos);
}

void PointerBridge::move(QGraphicsSceneMouseEvent* e) {
    const QPointF pos = e->scenePos();
    if (QGraphicsObject* t = hitTarget(m_scene, pos))
        send(t, PlatformEvents::MOUSE_MOVE, pos);
    if (EventDispatcher::instance().hasEventListener(m_scene, PlatformEvents::MOUSE_MOVE))
        send(m_scene, PlatformEvents::MOUSE_MOVE, pos, false);
}

void PointerBridge::release(QGraphicsSceneMouseEvent* e) {
    if (!m_pressed)
        return;
    // State is reset before listeners run, and the QPointers turn null if one of them deletes its
    // view.
    m_pressed = false;
    const QPointF pos = e->scenePos();
    QPointer<QGraphicsObject> pressed = m_pressTarget;
    m_pressTarget.clear();
    QPointer<QGraphicsObject> over = hitTarget(m_scene, pos);

    send(over, PlatformEvents::MOUSE_UP, pos);
    if (EventDispatcher::instance().hasEventListener(m_scene, PlatformEvents::MOUSE_UP))
        send(m_scene, PlatformEvents::MOUSE_UP, pos, false);
    if (pressed && (!over || !isWithin(over, pressed)))
        send(pressed, PlatformEvents::RELEASE_OUTSIDE, pos);

    const QPointF d = pos - m_pressPos;
    const double elapsed = FrameClock::instance().now() - m_pressTime;
    // The longer side must reach swipeDistance and be more than twice the shorter. By default a
    // stroke of (60, 20) is horizontal, as 60 > 40, while (60, 35) is no swipe, as 60 < 70, and
    // goes on to the click test.
    const bool horizontal =
        std::abs(d.x()) >= swipeDistance && std::abs(d.x()) > 2 * std::abs(d.y());
    const bool vertical = std::abs(d.y()) >= swipeDistance && std::abs(d.y()) > 2 * std::abs(d.x());
    if ((horizontal || vertical) && elapsed <= swipeMaxMs && pressed) {
        // A stroke is a gesture, not a tap.
        QVariantMap data;
        data.insert(QStringLiteral("offsetX"), horizontal ? (d.x() > 0 ? 1 : -1) : 0);
        data.insert(QStringLiteral("offsetY"), vertical ? (d.y() > 0 ? 1 : -1) : 0);
        data.insert(QStringLiteral("stageX"), pos.x());
        data.insert(QStringLiteral("stageY"), pos.y());
        Event swipe(PlatformEvents::GESTURE_SWIPE, true, false, data);
        EventDispatcher::instance().dispatchEvent(pressed, swipe);
        return;
    }
    if (!pressed || !over)
        return;
    // The click goes to the innermost view that holds both ends of the tap.
    QGraphicsItem* common = pressed;
    // Pressing one child and releasing on its sibling climbs to their shared parent, which gets
    // the click; without a shared ancestor there is none.
    while (common && !isWithin(over, common))
        common = common->parentItem();
    if (QGraphicsObject* target = common ? nearestObject(common) : nullptr)
        send(target, PlatformEvents::CLICK, pos);
}

// Qt sends this event in place of the second press, so it repeats what press does, after a check
// of the target.
void PointerBridge::doubleClick(QGraphicsSceneMouseEvent* e) {
    const QPointF pos = e->scenePos();
    QGraphicsObject* target = hitTarget(m_scene, pos);
    // The second press of a double click also counts as a press, but only on
    // what the first press was on: a view the first tap put in its place
    // (the editor that replaced a picker's Select) was not aimed at.
    QGraphicsObject* first = m_firstPressTarget;
    m_firstPressTarget.clear();
    // Either view may hold the other, so a second press on a child or a parent of the first target
    // still counts. On a mismatch the press state is dropped, so the release that follows does
    // nothing.
    if (!target || !first || (!isWithin(target, first) && !isWithin(first, target))) {
        m_pressed = false;
        m_pressTarget.clear();
        return;
    }
    m_pressTarget = target;
    m_pressPos = pos;
    m_pressTime = FrameClock::instance().now();
    m_pressed = true;
    send(m_pressTarget, PlatformEvents::MOUSE_DOWN, pos);
    // Reads m_pressTarget again, as a MOUSE_DOWN listener may have deleted the view; send ignores
    // null.
    send(m_pressTarget, PlatformEvents::DOUBLE_CLICK, pos);
}

} // namespace zorv
