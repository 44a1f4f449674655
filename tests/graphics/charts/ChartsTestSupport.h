#pragma once

#include "graphics/charts/ChartLabelLook.h"
#include "model/AppScaleValue.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "support/SceneInput.h"
#include "ui/ComponentsUtils.h"
#include "ui/PlatformEvents.h"
#include "ui/PointerBridge.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UITextField.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// A stage for the chart views: an active scene (focus works without a view),
// base metrics, a tablet, the font mode off, the diagram library and the
// notice table loaded.
class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ComponentsUtils::ensureStyleSheet());
        AppScaleValue::resetMetrics();
        ZorvModel::instance().isPhone = false;
        ZorvModel::instance().hasChanges = false;
        DeviceProfile::instance().setGpuComposited(false);
        ManageModel::instance().objTheme.setUniversalMode(false);
        if (library().isNull()) {
            library() = load("NonDataChartXml.xml");
            alerts() = load("useralerts.xml");
        }
        ZorvModel::instance().xmlNonDataChart = library();
        ZorvModel::instance().xmlUserAlert = alerts();
        scene = std::make_unique<QGraphicsScene>(-200, -200, 1600, 1200);
        input = SceneInput(scene.get());
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
    }
    void TearDown() override {
        scene.reset();
        AppScaleValue::resetMetrics();
        ZorvModel::instance().hasChanges = false;
    }

    static XmlTree& library() {
        static XmlTree tree;
        return tree;
    }
    static XmlTree& alerts() {
        static XmlTree tree;
        return tree;
    }
    static XmlTree load(const char* name) {
        auto parsed = Xml::parseFile(
            Paths::instance().appFile(QStringLiteral("assets/xml/") + QLatin1String(name)));
        EXPECT_TRUE(parsed.ok()) << name;
        return XmlTree(parsed.value().documentElement());
    }

    // Keeps the parsed document alive with the element.
    QDomElement parse(const QString& xml) {
        auto parsed = Xml::parse(xml);
        EXPECT_TRUE(parsed.ok()) << parsed.error().toStdString();
        m_docs.push_back(parsed.value());
        return parsed.value().documentElement();
    }

    template <class T> T* stage(T* item, QPointF pos = {}) {
        item->setPos(pos);
        scene->addItem(item);
        return item;
    }

    void pressAt(QPointF p) { input.press(p); }
    void moveTo(QPointF p) { input.move(p); }
    void releaseAt(QPointF p) { input.release(p); }
    void tapAt(QPointF p) { input.click(p); }
    // The scene centre of a view's own area (its set or drawn size).
    static QPointF centreOf(QGraphicsItem* item) {
        return item->mapToScene(item->boundingRect().center());
    }
    void tap(QGraphicsItem* item) { tapAt(centreOf(item)); }

    // Focus in, type (as the user would) and leave a text field.
    void focus(SpriteTextFeild* f) { scene->setFocusItem(f->txtLabel(), Qt::MouseFocusReason); }
    void unfocus() { scene->setFocusItem(nullptr); }
    void typeInto(SpriteTextFeild* f, const QString& text, bool replace = true) {
        focus(f);
        if (replace) {
            f->txtLabel()->setText(QString());
        }
        f->txtLabel()->typeText(text);
        unfocus();
    }
    // Empties a field as the user would: all selected, then Backspace.
    void emptyField(SpriteTextFeild* f) {
        focus(f);
        QTextCursor c = f->txtLabel()->textCursor();
        c.select(QTextCursor::Document);
        f->txtLabel()->setTextCursor(c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(scene.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(scene.get(), &release);
        unfocus();
    }

    // Counts events of a type dispatched on a target.
    struct Recorder : QObject {
        int count = 0;
    };
    std::unique_ptr<Recorder> listen(QObject* target, const EventName& type) {
        auto r = std::make_unique<Recorder>();
        Recorder* raw = r.get();
        EventDispatcher::instance().addEventListener(target, type, raw, QStringLiteral("rec"),
                                                     [raw](Event&) { ++raw->count; });
        return r;
    }

    QImage render(QRectF area) {
        QImage image(area.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        scene->render(&p, QRectF(QPointF(0, 0), area.size()), area);
        p.end();
        return image;
    }

    // The label's text painted as the stage paints it, its box's cut included,
    // on a clear margin: ink on the box's outermost pixels means the text runs
    // past the box. Together with the layout's own account of its lines.
    static bool showsWholeText(SpriteTextFeild* label) {
        if (!ChartLabelLook::showsWholeText(label))
            return false;
        UITextField* txt = label->txtLabel();
        const QSize box = txt->boundingRect().size().toSize();
        if (box.isEmpty())
            return true;
        constexpr int m = 4;
        QImage ink(box + QSize(2 * m, 2 * m), QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        {
            QPainter p(&ink);
            p.translate(m, m);
            QStyleOptionGraphicsItem option;
            txt->paint(&p, &option, nullptr);
        }
        auto inked = [&ink](int x, int y) { return qAlpha(ink.pixel(x, y)) > 0; };
        for (int x = m; x < m + box.width(); ++x)
            if (inked(x, m) || inked(x, m + box.height() - 1))
                return false;
        for (int y = m; y < m + box.height(); ++y)
            if (inked(m, y) || inked(m + box.width() - 1, y))
                return false;
        return true;
    }
    // Every text field drawn inside a view, at any depth.
    static QList<SpriteTextFeild*> labelsIn(QGraphicsItem* view) {
        QList<SpriteTextFeild*> out;
        for (QGraphicsItem* child : view->childItems()) {
            if (auto* label = dynamic_cast<SpriteTextFeild*>(child))
                out << label;
            else
                out << labelsIn(child);
        }
        return out;
    }

    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;

private:
    std::vector<QDomDocument> m_docs;
};

} // namespace zorv::test
