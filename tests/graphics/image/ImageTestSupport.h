/*
 * Builds a small open presentation around each image test and supplies the means to work on it:
 * generated pictures, scene input, a fake picker and event recorders. SetUp resets the shared
 * model objects, loads the XML the panels need, installs the picker factory and only then makes
 * the scene. Tests reach the presentation through contentSlide(), manifestFiles() and the cache,
 * and call settle() so that queued reports arrive before they check anything. TearDown goes the
 * other way: it drains the queue, destroys the scene and then removes the callbacks that point
 * into the fixture.
 */
#pragma once

#include "doubles/FakeCameraRoll.h"
#include "graphics/image/ZorvImageImporter.h"
#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/picker/CameraRoll.h"
#include "support/SceneInput.h"
#include "support/TestSupport.h"
#include "ui/ComponentsUtils.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by the namespace of the printed type, so it has to sit where QString
// lives, even when Qt is built inside a namespace of its own.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zorv::test {

// Pictures made in memory.
inline QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A quality of -1 selects the format's default.
    image.save(&buffer, format, quality);
    return bytes;
}
inline QImage solid(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
inline QByteArray pngOf(int w, int h, QColor color = QColor(40, 120, 200)) {
    return encoded(solid(w, h, color), "PNG");
}
// A 1 x 1 GIF.
inline QByteArray tinyGif() {
    return QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c0000000001"
                               "0001000002024401003b");
}

// The open presentation: one content slide without a graphic, an empty
// manifest, empty caches, the notice table loaded, offline, and a fake
// camera roll (the last one made is lastPicker).
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body but not TearDown, which therefore has to
        // cope with a scene that was never made.
        ASSERT_TRUE(ComponentsUtils::ensureStyleSheet());
        AppScaleValue::resetMetrics();
        ZorvModel& model = ZorvModel::instance();
        // The model is shared by all tests in the process, so pictures and flags left by an
        // earlier one would otherwise show up here.
        model.clear();
        model.hasChanges = false;
        ManageModel::instance().isNetStatus = false;
        ManageModel::instance().strDocId.clear();
        // The order matters: contentSlide() takes the second slide by position, not by its type.
        auto content =
            Xml::parse(QByteArray("<slides theme=\"marvel\"><slide type=\"top\"><title/>"
                                  "</slide><slide type=\"content\"><title>One</title>"
                                  "</slide><slide type=\"end\"><title/></slide></slides>"));
        ASSERT_TRUE(content.ok());
        model.xmlDocContent = content.value().documentElement();
        auto manifest = Xml::parse(QByteArray("<manifest/>"));
        model.xmlDocManifest = manifest.value().documentElement();
        auto alerts =
            Xml::parseFile(Paths::instance().appFile(QStringLiteral("assets/xml/useralerts.xml")));
        ASSERT_TRUE(alerts.ok());
        model.xmlUserAlert = alerts.value().documentElement();
        // The notice view outlives a test; hiding it makes noticeText() start out empty.
        if (UserAlerts* notice = UserAlertsController::instance().view())
            notice->setVisible(false);
        CameraRoll::setFactory([this] {
            auto roll = std::make_unique<FakeCameraRoll>(pickerSupported);
            // The raw pointer is kept before ownership passes to the caller. lastPicker is a
            // QPointer, so it turns null by itself when the picker is destroyed.
            lastPicker = roll.get();
            ++pickersMade;
            return roll;
        });
        CameraRoll::setFullScreenRestorer([this] { ++fullScreenRestores; });
        scene = std::make_unique<QGraphicsScene>(0, 0, 800, 600);
        input = SceneInput(scene.get());
        // A scene without a view is not active by itself, and its items get keyboard focus only in
        // an active scene. This event stands in for the window's activation.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
    }
    void TearDown() override {
        // Reports still queued belong to this test.
        settle();
        // The panels go while the callbacks are still installed, since closing them may use these.
        // Both callbacks capture this fixture and so must be removed before it ends.
        scene.reset();
        CameraRoll::setFactory({});
        CameraRoll::setFullScreenRestorer({});
        ZorvModel::instance().clear();
        ZorvModel::instance().hasChanges = false;
        // Carries out pending deleteLater() calls now, so that no object of this test is destroyed
        // in the middle of the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QDomElement contentSlide() const {
        return ZorvModel::instance().xmlDocContent.firstChildElement().nextSiblingElement();
    }
    static QString workingFolder() { return ZorvImageImporter::workingFolder(); }
    static QStringList pictureFiles() {
        return QDir(workingFolder() + QStringLiteral("/Pictures")).entryList(QDir::Files);
    }
    static QDomNodeList manifestFiles() {
        return ZorvModel::instance().xmlDocManifest.elementsByTagName(QStringLiteral("file"));
    }
    static QString noticeText() {
        UserAlerts* view = UserAlertsController::instance().view();
        // A hidden notice counts as none, even if it still holds its last message.
        return view && view->isVisible() ? view->message() : QString();
    }
    // A picture already in the image cache under a path.
    static void cache(const QString& path, const QImage& bitmap) {
        // Needs no file on disk: a panel opened on this path finds its bitmap at once.
        ImageCacheEntry entry;
        entry.path = path;
        entry.bmpd = bitmap;
        ZorvModel::instance().arrAllImages.insert(path, entry);
    }
    // Runs the event loop until the queued reports have arrived.
    static void settle() {
        // Handling one event can post another, hence several rounds. It does not wait for time to
        // pass, so work that takes longer needs waitFor().
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void pressAt(QPointF p) { input.press(p); }
    void moveTo(QPointF p) { input.move(p); }
    void releaseAt(QPointF p) { input.release(p); }
    void tapAt(QPointF p) { input.click(p); }
    void drag(QPointF from, QPointF to) { input.drag(from, to); }

    struct Recorder : QObject {
        int count = 0;
        QVariantMap last;
    };
    // Counts the events of one type on the target and keeps the data of the last. The callback
    // uses the raw pointer, which stays valid when the unique_ptr moves to the caller but only as
    // long as the caller keeps it.
    std::unique_ptr<Recorder> listen(QObject* target, const EventName& type) {
        auto r = std::make_unique<Recorder>();
        Recorder* raw = r.get();
        EventDispatcher::instance().addEventListener(target, type, raw, QStringLiteral("rec"),
                                                     [raw](Event& e) {
                                                         ++raw->count;
                                                         raw->last = e.data;
                                                     });
        return r;
    }

    // Read when a picker is made, so it has to be set before the tap that opens one.
    bool pickerSupported = true;
    // Gone with its panel or when found unsupported; never read after that.
    QPointer<FakeCameraRoll> lastPicker;
    int pickersMade = 0;
    int fullScreenRestores = 0;
    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;
};

} // namespace zorv::test
