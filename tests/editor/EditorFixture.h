/*
 * Gives the editor tests a sample presentation and a fixture that shows it as an outline in an 800
 * by 600 scene. build() parses the XML, hands its root to the outline and clears the change flag,
 * so that later edits alone set it. Tests then act through select(), key() or the pointer helpers
 * and compare the rows from texts() with the XML from tree(). Fixtures that let an editor own the
 * outline replace build() and TearDown().
 */
#pragma once

#include "editor/CustomTextFeild.h"
#include "editor/Slide.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "platform/popup/PopUpManager.h"
#include "support/SceneInput.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// Header, a content slide with two points, a content slide without points, end.
inline const char* kContent =
    "<slides theme=\"t\"><slide type=\"top\"><title>Head</title></slide>"
    "<slide "
    "type=\"content\"><title>A</title><points><point>a1</point><point>a2</point></points></slide>"
    "<slide type=\"content\"><title>B</title></slide>"
    "<slide type=\"end\"><title>End</title></slide></slides>";

// With kContent the rows are Head 0, A 1, a1 2, a2 3, B 4 and End 5. Tests use these numbers
// directly.
class OutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZorvModel::instance().hasChanges = false;
        ZorvModel::instance().inEditing = false;
        ManageModel::instance().objTheme.setUniversalMode(false);
        scene = std::make_unique<QGraphicsScene>(0, 0, 800, 600);
        // Must follow the creation of the scene, whose raw pointer it is given.
        input = SceneInput(scene.get());
    }
    void TearDown() override {
        PopUpManager::instance().removeAll();
        // The outline is still null when a test never called build(). It is deleted before the
        // scene, which would otherwise delete it too.
        if (outline)
            outline->clear();
        delete outline;
        outline = nullptr;
        scene.reset();
    }
    void build(const char* xml = kContent) {
        auto parsed = Xml::parse(QByteArray(xml), true);
        ASSERT_TRUE(parsed.ok());
        doc = parsed.value();
        outline = new Slide();
        scene->addItem(outline);
        outline->setMinHeight(400);
        outline->setWidth(600);
        outline->setData(doc.documentElement());
        ZorvModel::instance().hasChanges = false;
    }
    // Marks points with a leading dash and leaves titles bare, the same form as tree(), so the two
    // lists can be compared directly.
    QStringList texts() const {
        QStringList out;
        for (auto* r : outline->rows())
            out << (r->isTitle() ? QString() : QStringLiteral("-")) + r->text();
        return out;
    }
    // The tree as the outline should show it.
    QStringList tree() const {
        QStringList out;
        for (QDomElement s = doc.documentElement().firstChildElement(QStringLiteral("slide"));
             !s.isNull(); s = s.nextSiblingElement(QStringLiteral("slide"))) {
            out << s.firstChildElement(QStringLiteral("title")).text();
            // A slide without points yields a null element here, whose first child is null as
            // well, so the loop is skipped.
            for (QDomElement p = s.firstChildElement(QStringLiteral("points")).firstChildElement();
                 !p.isNull(); p = p.nextSiblingElement())
                out << QStringLiteral("-") + p.text();
        }
        return out;
    }
    // Sends the event as if the row itself had raised it. The index must be a valid row. A failed
    // ASSERT leaves this helper but not the calling test.
    void select(int index) {
        EventDispatcher::instance().dispatchEvent(
            outline->rows()[index], Event(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE));
        ASSERT_EQ(outline->selectedIndex(), index);
    }
    // Delivers the press to the focus item directly, and the event carries no text, so it suits
    // command keys and not typing.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QGraphicsItem* target = scene->focusItem();
        ASSERT_NE(target, nullptr);
        scene->sendEvent(target, &e);
    }

    // Press, move and release are separate and share one input object, so a test can check the
    // state in the middle of a gesture.
    void pressAt(QPointF p) { input.press(p); }
    void moveTo(QPointF p) { input.move(p); }
    void releaseAt(QPointF p) { input.release(p); }
    // A press and release on the middle of an item, through the scene.
    void click(const QGraphicsItem* item) {
        // Between two taps the event loop has run: views let go of are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        const QPointF p = item->sceneBoundingRect().center();
        pressAt(p);
        releaseAt(p);
    }

    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;
    // DOM elements are handles on shared nodes, so edits made through the outline show up in
    // tree().
    QDomDocument doc;
    Slide* outline = nullptr;
};

} // namespace zorv::test
