/*
 * Gives widget tests a scene without a window, known global settings, and helpers to drive widgets
 * and read what they did. SetUp puts the singletons into a fixed state and builds the scene;
 * stage() hands widgets to it, and TearDown destroys them with it. Pointer helpers go through
 * SceneInput, while key helpers send events straight to the scene, which passes them to its focus
 * item. Results are read through listen(), which counts events, or through render() and the pixel
 * functions at the end.
 */
#pragma once

#include "model/AppScaleValue.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/StyleRegistry.h"
#include "support/SceneInput.h"
#include "ui/ComponentsUtils.h"
#include "ui/PlatformEvents.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// A stage for the toolkit's widgets: an active scene (so focus works without a
// view), base metrics, a tablet without GPU compositing and the font mode off.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ComponentsUtils::ensureStyleSheet());
        AppScaleValue::resetMetrics();
        ZorvModel::instance().isPhone = false;
        DeviceProfile::instance().setGpuComposited(false);
        ManageModel::instance().objTheme.setUniversalMode(false);
        scene = std::make_unique<QGraphicsScene>(0, 0, 800, 600);
        input = SceneInput(scene.get());
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
    }
    // The scene goes first, so widgets are destroyed before the shared settings change under them.
    // The settings are then put back because the singletons outlive the test, and GoogleTest runs
    // this after a failed test too.
    void TearDown() override {
        scene.reset();
        AppScaleValue::resetMetrics();
        ZorvModel::instance().isPhone = false;
        DeviceProfile::instance().setGpuComposited(false);
        ManageModel::instance().objTheme.setUniversalMode(false);
    }

    // Ownership passes from the unique_ptr to the scene, so the returned pointer must not be
    // deleted by a smart pointer as well. It stays valid until the item is deleted or TearDown
    // destroys the scene.
    template <class T> T* stage(std::unique_ptr<T> item, QPointF pos = {}) {
        T* raw = item.release();
        raw->setPos(pos);
        scene->addItem(raw);
        return raw;
    }

    void pressAt(QPointF p) { input.press(p); }
    void moveTo(QPointF p) { input.move(p); }
    void releaseAt(QPointF p) { input.release(p); }
    void tapAt(QPointF p) { input.click(p); }
    void swipe(QPointF from, QPointF to) { input.drag(from, to); }

    // Sends key presses for each character to the scene's focus item.
    void typeKeys(const QString& text) {
        for (QChar c : text) {
            // Qt numbers Latin letter keys by their capitals: 'a' (97) is sent as key 65,
            // Qt::Key_A, while the event's text stays "a".
            const int key = c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene.get(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene.get(), &release);
        }
    }
    // For keys that type nothing, such as arrows: the event carries an empty text.
    void pressKey(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(scene.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(scene.get(), &release);
    }

    // The scene area drawn at 1:1 on transparency.
    QImage render(QRectF area = QRectF(0, 0, 200, 100)) {
        // Pixel (0, 0) is the top left corner of the area, not of the scene: with an area starting
        // at (100, 50), pixel (3, 2) shows scene point (103, 52).
        QImage image(area.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        scene->render(&p, QRectF(QPointF(0, 0), area.size()), area);
        p.end();
        return image;
    }

    // Counts events of a type dispatched on a target; keeps the last one's data.
    struct Recorder : QObject {
        int count = 0;
        QVariantMap last;
        QObject* lastTarget = nullptr;
    };
    // The caller owns the recorder and the handler writes into it through a raw pointer, so keep
    // the result for as long as events are to be counted.
    std::unique_ptr<Recorder> listen(QObject* target, const EventName& type) {
        auto r = std::make_unique<Recorder>();
        Recorder* raw = r.get();
        EventDispatcher::instance().addEventListener(target, type, raw, QStringLiteral("rec"),
                                                     [raw](Event& e) {
                                                         ++raw->count;
                                                         raw->last = e.data;
                                                         raw->lastTarget = e.target();
                                                     });
        return r;
    }

    // Owns the staged items; null before SetUp and after TearDown.
    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;
};

inline QRgb px(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}
// On an image from render() a 0 means that nothing was painted there.
inline int alphaAt(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}
// The colour of an opaque pixel as 0xRRGGBB.
inline uint rgbAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}
// Compares channel by channel, since a red step of 1 would change the whole number by 65536. With
// the default tolerance 0x102030 is near 0x162030 (red differs by 6) but not 0x172030. The top
// byte is ignored.
inline bool near(uint a, uint b, int tolerance = 6) {
    return std::abs(int((a >> 16) & 255) - int((b >> 16) & 255)) <= tolerance &&
           std::abs(int((a >> 8) & 255) - int((b >> 8) & 255)) <= tolerance &&
           std::abs(int(a & 255) - int(b & 255)) <= tolerance;
}

} // namespace zorv::test
