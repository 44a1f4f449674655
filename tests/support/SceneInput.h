#pragma once

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace zorv::test {

// A left-button mouse event sent to the scene, as a view would send it.
inline void sendSceneMouse(QGraphicsScene& scene, QEvent::Type type, QPointF scenePos,
                           Qt::MouseButtons buttons, QPointF pressedAt) {
    QGraphicsSceneMouseEvent e(type);
    e.setScenePos(scenePos);
    e.setScreenPos(scenePos.toPoint());
    e.setButton(Qt::LeftButton);
    e.setButtons(buttons);
    e.setButtonDownScenePos(Qt::LeftButton, pressedAt);
    QCoreApplication::sendEvent(&scene, &e);
}

} // namespace zorv::test
