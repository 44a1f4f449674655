/*
 * Gives a test a scene with no view, hooks it up as the stage, and takes both apart again
 * afterwards. Tests feed pointer input through SceneInput and keys straight to the scene, then
 * move time on by hand with advance(), so animations run without waiting.
 */
#pragma once

#include "platform/FrameClock.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "support/SceneInput.h"

#include <QCoreApplication>
#include <QGraphicsScene>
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
        input = SceneInput(scene.get());
        // With no view to activate it, the scene is told by hand that it is active, so that items
        // can hold keyboard focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
        Stage::instance().setScene(scene.get());
    }
    void TearDown() override {
        // Popups go while their stage still exists, and pending deleteLater() calls are run before
        // the scene, which deletes the items left in it.
        PopUpManager::instance().removeAll();
        Stage::instance().setApplication(nullptr);
        Stage::instance().setScene(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.reset();
    }

    void press(QPointF pos) { input.press(pos); }
    void moveTo(QPointF pos) { input.move(pos); }
    void release(QPointF pos) { input.release(pos); }
    void click(QPointF pos) { input.click(pos); }
    void key(int qtKey, QEvent::Type type = QEvent::KeyPress) {
        QKeyEvent e(type, qtKey, Qt::NoModifier,
                    qtKey == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(scene.get(), &e);
    }

    static void advance(double ms) { FrameClock::instance().advance(ms); }

    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;
};

} // namespace zorv::test
