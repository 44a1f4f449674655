#pragma once

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPointF>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace zorv::test {

// Mouse input as a QGraphicsView hands it to its scene: each event carries the
// buttons held, where the last press was and where the mouse last moved to,
// and a move has no button of its own. Given a view, the same gestures go
// through its viewport at the scene points mapped to it (a move there carries
// no modifiers). Header-only, for tests that bring their own main.
class SceneInput {
public:
    SceneInput() = default;
    // `source`: a touch that Qt turned into mouse events, rather than a mouse.
    explicit SceneInput(QGraphicsScene* scene,
                        Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
        : m_scene(scene), m_source(source) {}
    explicit SceneInput(QGraphicsView* view) : m_scene(view->scene()), m_view(view) {}

    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::GraphicsSceneMousePress, at, button, modifiers);
    }
    void move(QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, modifiers);
    }
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::GraphicsSceneMouseRelease, at, button, modifiers);
    }
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(at, button, modifiers);
        release(at, button, modifiers);
    }
    // Two quick clicks: press, release, the double click, release.
    void doubleClick(QPointF at, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        click(at, button, modifiers);
        send(QEvent::GraphicsSceneMouseDoubleClick, at, button, modifiers);
        release(at, button, modifiers);
    }
    // A left press at `from`, `moves` even steps ending at `to`, the release there.
    void drag(QPointF from, QPointF to, int moves = 2,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(from, Qt::LeftButton, modifiers);
        moves = std::max(moves, 1);
        for (int i = 1; i <= moves; ++i)
            move(from + (to - from) * i / moves, modifiers);
        release(to, Qt::LeftButton, modifiers);
    }

private:
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers) {
        ASSERT_FALSE(m_scene.isNull()) << "mouse input for a scene that is gone";
        if (m_view) {
            sendToView(type, m_view->mapFromScene(at), button, modifiers);
            return;
        }
        // A view counts a press as the last place the mouse moved to, and a
        // release as no move at all.
        if (type == QEvent::GraphicsSceneMousePress ||
            type == QEvent::GraphicsSceneMouseDoubleClick) {
            m_held |= button;
            m_pressButton = button;
            m_pressAt = at;
            m_last = at;
        } else if (type == QEvent::GraphicsSceneMouseRelease) {
            m_held &= ~Qt::MouseButtons(button);
        }
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        e.setScreenPos(at.toPoint());
        e.setLastScenePos(m_last);
        e.setLastScreenPos(m_last.toPoint());
        e.setButton(button);
        e.setButtons(m_held);
        e.setModifiers(modifiers);
        e.setSource(m_source);
        if (m_pressButton != Qt::NoButton) {
            e.setButtonDownScenePos(m_pressButton, m_pressAt);
            e.setButtonDownScreenPos(m_pressButton, m_pressAt.toPoint());
        }
        if (type == QEvent::GraphicsSceneMouseMove)
            m_last = at;
        QCoreApplication::sendEvent(m_scene, &e);
    }
    void sendToView(QEvent::Type type, QPoint at, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = m_view->viewport();
        switch (type) {
        case QEvent::GraphicsSceneMousePress:
            QTest::mousePress(viewport, button, modifiers, at);
            break;
        case QEvent::GraphicsSceneMouseMove:
            QTest::mouseMove(viewport, at);
            break;
        case QEvent::GraphicsSceneMouseRelease:
            QTest::mouseRelease(viewport, button, modifiers, at);
            break;
        default:
            QTest::mouseDClick(viewport, button, modifiers, at);
            break;
        }
    }

    QPointer<QGraphicsScene> m_scene;
    QPointer<QGraphicsView> m_view;
    Qt::MouseEventSource m_source = Qt::MouseEventNotSynthesized;
    Qt::MouseButtons m_held;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QPointF m_pressAt;
    QPointF m_last;
};

} // namespace zorv::test
