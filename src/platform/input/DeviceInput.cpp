/*
 * Turns what Qt reports about the scene, the input method and the application state into events
 * dispatched on one object. Keys and mouse releases come through an event filter on the attached
 * scene; keyboard and background notices come from signals connected in the constructor, or from
 * direct calls. The filter only observes, except that a Back key whose event was cancelled goes no
 * further.
 */
#include "platform/input/DeviceInput.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

namespace zorv {

DeviceInput& DeviceInput::instance() {
    static DeviceInput* input = new DeviceInput; // outlives every scene and listener
    return *input;
}

DeviceInput::DeviceInput() {
    watchInputMethod();
}

void DeviceInput::watchInputMethod() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The first instance() call has to come after the QGuiApplication exists: the constructor runs
    // once, so signals skipped here are not connected later.
    if (!app)
        return;
    QInputMethod* method = QGuiApplication::inputMethod();
    connect(method, &QInputMethod::visibleChanged, this,
            [this, method] { setSoftKeyboard(method->isVisible(), method->keyboardRectangle()); });
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationSuspended || s == Qt::ApplicationHidden)
            notifyDeactivated();
    });
}

void DeviceInput::attach(QGraphicsScene* scene) {
    if (m_scene == scene)
        return;
    detach();
    m_scene = scene;
    if (m_scene)
        m_scene->installEventFilter(this);
}

void DeviceInput::detach() {
    if (m_scene)
        m_scene->removeEventFilter(this);
    m_scene = nullptr;
}

void DeviceInput::setSoftKeyboard(bool open, const QRectF& rect) {
    // Updated even when the open state stays the same, so a resized keyboard changes
    // softKeyboardRect() without a second activate event.
    m_keyboardRect = open ? rect : QRectF();
    if (open == m_keyboardOpen)
        return;
    m_keyboardOpen = open;
    if (open) {
        Event e(SOFT_KEYBOARD_ACTIVATE, false, false,
                {{QStringLiteral("keyboardHeight"), rect.height()}});
        EventDispatcher::instance().dispatchEvent(this, e);
    } else {
        EventDispatcher::instance().dispatchEvent(this, Event(SOFT_KEYBOARD_DEACTIVATE));
    }
}

void DeviceInput::notifyDeactivated() {
    EventDispatcher::instance().dispatchEvent(this, Event(DEACTIVATE));
}

bool DeviceInput::isTextField(const QGraphicsItem* item) {
    // The nearest text item on the way up decides: inside a read-only text the answer is false,
    // even if an editable one lies further up. Null gives false.
    for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
        if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(i))
            return text->textInteractionFlags() & Qt::TextEditable;
    }
    return false;
}

bool DeviceInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_scene)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back) {
            Event e(BACK_KEY, false, true, {{QStringLiteral("keyCode"), KEY_BACK}});
            EventDispatcher::instance().dispatchEvent(this, e);
            // Only the device key has a default action to cancel; Escape
            // still reaches the views (a prompt closes on it).
            if (key->key() == Qt::Key_Back && e.isDefaultPrevented()) {
                key->accept();
                return true;
            }
            return false;
        }
        // Zero means no Enter. The key is tested before its text, so a Return that carries a line
        // feed still counts as 13, not 10.
        int code = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = KEY_ENTER;
        else if (key->text() == QLatin1String("\n"))
            code = KEY_LINE_FEED;
        if (code) {
            Event e(ENTER_KEY, false, false, {{QStringLiteral("keyCode"), code}});
            // Taken before the dispatch, since a listener may move the focus, and cleared right
            // after so that no pointer to a possibly deleted item stays behind.
            m_enterFocus = m_scene->focusItem();
            EventDispatcher::instance().dispatchEvent(this, e);
            m_enterFocus = nullptr;
        }
        return false;
    }
    if (event->type() == QEvent::GraphicsSceneMouseRelease) {
        auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        const QPointF pos = mouse->scenePos();
        // The topmost item that takes touches there (not a layer that lets them through).
        const QGraphicsItem* under = nullptr;
        // Items come topmost first, so the search ends at the first match; with no match, under
        // stays null and onTextField is false.
        for (const QGraphicsItem* item :
             m_scene->items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            if (item->isVisible() && item->acceptedMouseButtons() != Qt::NoButton) {
                under = item;
                break;
            }
        }
        Event e(STAGE_RELEASE, false, false,
                {{QStringLiteral("stageX"), pos.x()},
                 {QStringLiteral("stageY"), pos.y()},
                 {QStringLiteral("onTextField"), isTextField(under)}});
        EventDispatcher::instance().dispatchEvent(this, e);
    }
    return false;
}

} // namespace zorv
