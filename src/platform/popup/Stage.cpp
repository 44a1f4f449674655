/*
 * Sits as an event filter on the application's scene and sees its events before the scene handles
 * them. Key events are copied into events of the app's own dispatcher and then continue to the
 * scene; mouse presses are put to the popup manager, whose answer decides whether the scene gets
 * them. Scene and application view are held by guarded pointers, so once either is gone the sizes
 * fall back, at last to zero.
 */
#include "platform/popup/Stage.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/input/KeyCodes.h"
#include "platform/popup/PopUpManager.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace zorv {

Stage& Stage::instance() {
    static Stage* stage = new Stage; // outlives every scene and listener
    return *stage;
}

void Stage::setScene(QGraphicsScene* scene) {
    if (m_scene == scene)
        return;
    if (m_scene)
        m_scene->removeEventFilter(this);
    m_scene = scene;
    if (m_scene)
        m_scene->installEventFilter(this);
    // Must follow the assignment, since the popup manager reads the new scene back through
    // scene().
    PopUpManager::instance().sceneChanged();
}

QObject* Stage::eventTarget() const {
    return m_scene.data();
}

double Stage::width() const {
    if (m_application)
        return widthOf(m_application);
    return m_scene ? m_scene->sceneRect().width() : 0.0;
}

double Stage::height() const {
    if (m_application)
        return heightOf(m_application);
    return m_scene ? m_scene->sceneRect().height() : 0.0;
}

void Stage::clearFocus() {
    if (m_scene)
        m_scene->setFocusItem(nullptr);
}

QGraphicsItem* Stage::focusItem() const {
    return m_scene ? m_scene->focusItem() : nullptr;
}

int Stage::keyCode(int qtKey) {
    // On the stage the Back key closes what Escape closes.
    return qtKey == Qt::Key_Back ? KEY_ESCAPE : KeyCodes::fromQt(qtKey);
}

namespace {
// A missing property, or one that does not convert to a number, falls through to the bounding
// rectangle; a property of 0 is a valid answer and is returned. A null item measures 0.
double sizeProperty(const QGraphicsItem* item, const char* name, bool horizontal) {
    if (!item)
        return 0;
    if (const QGraphicsObject* object = const_cast<QGraphicsItem*>(item)->toGraphicsObject()) {
        const QVariant v = object->property(name);
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (v.isValid() && ok)
            return d;
    }
    const QRectF r = item->boundingRect();
    return horizontal ? r.width() : r.height();
}
} // namespace

double Stage::widthOf(const QGraphicsItem* item) {
    return sizeProperty(item, "width", true);
}
double Stage::heightOf(const QGraphicsItem* item) {
    return sizeProperty(item, "height", false);
}

bool Stage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_scene)
        return false;
    QObject* target = m_scene.data();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        Event e(
            event->type() == QEvent::KeyPress ? KEY_DOWN : KEY_UP, false, false,
            {{QStringLiteral("keyCode"), keyCode(key->key())},
             {QStringLiteral("charCode"), key->text().isEmpty() ? 0 : key->text().at(0).unicode()},
             {QStringLiteral("shiftKey"), bool(mods & Qt::ShiftModifier)},
             {QStringLiteral("ctrlKey"), bool(mods & Qt::ControlModifier)},
             {QStringLiteral("altKey"), bool(mods & Qt::AltModifier)}});
        EventDispatcher::instance().dispatchEvent(target, e);
        // Returning false lets the key go on to the scene and its focus item, after the stage's
        // listeners have run.
        return false;
    }
    case QEvent::GraphicsSceneMousePress: {
        // The popups hear of the press before any item: a press that a modal
        // popup blocks is consumed here, whatever its handlers removed.
        auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        // True ends the delivery here, so no item in the scene receives the press.
        return PopUpManager::instance().stagePress(mouse->scenePos());
    }
    default:
        return false;
    }
}

} // namespace zorv
