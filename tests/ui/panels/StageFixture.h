#pragma once

#include "platform/FrameClock.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// A 1024 x 768 stage with the popup layer on it, and pointer and key input
// sent straight to the scene, as the view would send it.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
        Stage::instance().setScene(scene.get());
    }
    void TearDown() override {
        PopUpManager::instance().removeAll();
        Stage::instance().setApplication(nullptr);
        Stage::instance().setScene(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.reset();
    }

    void mouse(QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(pos);
        e.setScreenPos(pos.toPoint());
        e.setLastScenePos(m_last);
        e.setLastScreenPos(m_last.toPoint());
        e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        e.setButtons(buttons);
        e.setButtonDownScenePos(Qt::LeftButton, m_down);
        e.setButtonDownScreenPos(Qt::LeftButton, m_down.toPoint());
        m_last = pos;
        QCoreApplication::sendEvent(scene.get(), &e);
    }
    void press(QPointF pos) {
        m_down = pos;
        mouse(QEvent::GraphicsSceneMousePress, pos, Qt::LeftButton);
    }
    void moveTo(QPointF pos) { mouse(QEvent::GraphicsSceneMouseMove, pos, Qt::LeftButton); }
    void release(QPointF pos) { mouse(QEvent::GraphicsSceneMouseRelease, pos, Qt::NoButton); }
    void click(QPointF pos) {
        press(pos);
        release(pos);
    }
    void key(int qtKey, QEvent::Type type = QEvent::KeyPress) {
        QKeyEvent e(type, qtKey, Qt::NoModifier,
                    qtKey == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(scene.get(), &e);
    }

    static void advance(double ms) { FrameClock::instance().advance(ms); }

    std::unique_ptr<QGraphicsScene> scene;

private:
    QPointF m_last;
    QPointF m_down;
};

} // namespace zorv::test
