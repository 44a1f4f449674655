/*
 * Gives editor tests a working scene without a window and the helpers to operate it. SetUp puts
 * the shared singletons into a known state, loads the XML tables and connects a fresh scene to the
 * stage and the pointer bridge; TearDown undoes this in an order that keeps the scene alive until
 * popups and pending deletions are dealt with. Tests build a slide, stage an item, then send input
 * through the scene, so events take the same route to an item as real ones. Results are read from
 * the DOM, from the last notice or from a Recorder.
 */
#pragma once

#include "model/AppScaleValue.h"
#include "model/ManageModel.h"
#include "model/XmlTree.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "support/SceneInput.h"
#include "ui/ComponentsUtils.h"
#include "ui/PlatformEvents.h"
#include "ui/PointerBridge.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UITextField.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// A stage for the chart panes: an active scene that is the popup layer's
// stage, base metrics, a tablet, and the catalogue, library, labels and
// notices loaded from the package.
class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the style sheet.
        ASSERT_TRUE(ComponentsUtils::ensureStyleSheet());
        AppScaleValue::resetMetrics();
        ZorvModel::instance().isPhone = false;
        ZorvModel::instance().hasChanges = false;
        DeviceProfile::instance().setGpuComposited(false);
        ManageModel::instance().objTheme.setUniversalMode(false);
        // The tables outlive the fixture, so parsing normally happens for the first test alone.
        // The charts.xml entry stands for all four: if it is null, all are loaded.
        if (table("charts.xml").isNull())
            for (const char* name :
                 {"charts.xml", "NonDataChartXml.xml", "labels.xml", "useralerts.xml"})
                table(name) = load(name);
        ZorvModel::instance().xmlChartType = table("charts.xml");
        ZorvModel::instance().xmlNonDataChart = table("NonDataChartXml.xml");
        ZorvModel::instance().xmlLabel = table("labels.xml");
        ZorvModel::instance().xmlUserAlert = table("useralerts.xml");
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        // The input helper is built with the fixture, before there is a scene, so it is replaced
        // here once the scene exists.
        input = SceneInput(scene.get());
        Stage::instance().setScene(scene.get());
        PointerBridge::install(scene.get());
        // No view shows this scene, so nothing would activate it. Sending the event by hand makes
        // it active, as a shown window would.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
    }
    void TearDown() override {
        PopUpManager::instance().removeAll();
        // No event loop runs between tests, so objects released with deleteLater() would linger.
        // They are deleted here, while the scene still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The stage is a singleton that outlives the scene, so it lets go of the pointer before
        // the scene is destroyed.
        Stage::instance().setScene(nullptr);
        scene.reset();
        AppScaleValue::resetMetrics();
        ZorvModel::instance().hasChanges = false;
        ZorvModel::instance().isPhone = false;
    }

    // Asking for an unknown name inserts an empty tree, which is what lets SetUp test for null and
    // then assign through the returned reference. The map lasts for the whole process.
    static XmlTree& table(const std::string& name) {
        static std::map<std::string, XmlTree> tables;
        return tables[name];
    }
    static XmlTree load(const char* name) {
        auto parsed = Xml::parseFile(
            Paths::instance().appFile(QStringLiteral("assets/xml/") + QLatin1String(name)), true);
        EXPECT_TRUE(parsed.ok()) << name;
        return XmlTree(parsed.value().documentElement());
    }

    // A slide element in a document kept alive by the fixture.
    QDomElement slide(const QString& inner = QString()) {
        // `inner` goes in unescaped after the title, so it has to be well-formed markup.
        auto parsed = Xml::parse(QStringLiteral("<slides><slide type=\"content\"><title/>") +
                                 inner + QStringLiteral("</slide></slides>"));
        EXPECT_TRUE(parsed.ok()) << parsed.error().toStdString();
        m_docs.push_back(parsed.value());
        return parsed.value().documentElement().firstChildElement(QStringLiteral("slide"));
    }
    // The smallest value, 30, is second and the largest, 80, is fifth. Code that took the first or
    // last item for an extreme would therefore give a wrong range.
    static QString sixItems() {
        QString s;
        for (int v : {40, 30, 60, 50, 80, 70})
            s += QStringLiteral("<chart name=\"\" caption=\"caption\" value=\"%1\"/>").arg(v);
        return s;
    }

    // The scene takes ownership in addItem(), so callers must not delete the returned pointer.
    template <class T> T* stage(T* item, QPointF pos = {}) {
        item->setPos(pos);
        scene->addItem(item);
        return item;
    }

    void pressAt(QPointF p) { input.press(p); }
    void releaseAt(QPointF p) { input.release(p); }
    void tapAt(QPointF p) { input.click(p); }
    // Taps the middle of an item.
    void tap(QGraphicsItem* item) { tapAt(item->mapToScene(item->boundingRect().center())); }

    // Focus goes to the label inside the field, since that is the item that receives the keys.
    void focus(SpriteTextFeild* f) { scene->setFocusItem(f->txtLabel(), Qt::MouseFocusReason); }
    // Clearing the focus item sends a focus-out event, the moment at which fields such as the axis
    // limits store their value.
    void unfocus() { scene->setFocusItem(nullptr); }
    void typeKeys(const QString& text) {
        for (QChar c : text) {
            // Qt's key codes for A to Z are the capital letters' codes, so 'm' is sent as 'M';
            // digits and ASCII punctuation match their own character codes. The event text still
            // carries the character as typed.
            const int key = c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene.get(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene.get(), &release);
        }
    }
    // Focus, select all, type, and leave the field.
    void enter(SpriteTextFeild* f, const QString& text) {
        focus(f);
        QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(scene.get(), &all);
        // Typing would replace the selection by itself, but an empty `text` types nothing. The
        // Backspace is what lets enter(f, "") clear a field.
        if (!f->txtLabel()->text().isEmpty()) {
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(scene.get(), &del);
        }
        typeKeys(text);
        unfocus();
    }
    // Returns the message currently held, however old, and an empty string when there is no view.
    // To prove that no notice came, put up a known one first.
    QString lastNotice() const {
        auto* view = UserAlertsController::instance().view();
        return view ? view->message() : QString();
    }

    // Counts every event but keeps the details of the latest one only.
    struct Recorder : QObject {
        int count = 0;
        QVariantMap last;
        QObject* lastTarget = nullptr;
        bool bubbles = false;
    };
    std::unique_ptr<Recorder> listen(QObject* target, const EventName& type) {
        auto r = std::make_unique<Recorder>();
        // The callback uses the recorder's address, which stays the same when the unique_ptr is
        // moved to the caller. The caller keeps the result for as long as it wants events counted.
        Recorder* raw = r.get();
        EventDispatcher::instance().addEventListener(target, type, raw, QStringLiteral("rec"),
                                                     [raw](Event& e) {
                                                         ++raw->count;
                                                         raw->last = e.data;
                                                         raw->lastTarget = e.target();
                                                         raw->bubbles = e.bubbles();
                                                     });
        return r;
    }

    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;

private:
    // Grows with every slide() call, so elements from earlier calls stay usable next to newer
    // ones.
    std::vector<QDomDocument> m_docs;
};

} // namespace zorv::test
