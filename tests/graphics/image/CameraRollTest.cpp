/*
 * Checks how DesktopCameraRoll turns a file named by an environment variable into a MediaPromise,
 * and how an ImageLayout panel imports that file. Each test sets the variables, builds a roll or
 * panel and then browses; a readable file is ready at once, while a failure is reported later as
 * an event. The environment belongs to the whole process, so the fixture clears it after each
 * test.
 */
#include "ImageTestSupport.h"
#include "graphics/image/ImageLayout.h"
#include "platform/picker/DesktopCameraRoll.h"
#include "platform/picker/MediaPromise.h"

namespace zorv::test {
namespace {

class CameraRollTest : public ImageTest {
protected:
    // Runs even when an ASSERT ended the test early, so a variable never carries over into the
    // next test.
    void TearDown() override {
        qunsetenv("ZORV_CAMERA_ROLL_FILE");
        qunsetenv("ZORV_CAMERA_ROLL");
        ImageTest::TearDown();
    }
    // Browses once and returns the chosen promise (null for none).
    MediaPromise* browse(DesktopCameraRoll& roll) {
        MediaPromise* media = nullptr;
        // The handler writes to a local variable, so this works because the select event is raised
        // inside browseForImage(). The cast gives null when the event carries no MediaPromise.
        EventDispatcher::instance().addEventListener(
            &roll, CameraRoll::EVENT_SELECT, &roll, "t", [&](Event& e) {
                media = qobject_cast<MediaPromise*>(
                    e.data.value(CameraRoll::KEY_MEDIA).value<QObject*>());
            });
        roll.browseForImage();
        return media;
    }
};

TEST_F(CameraRollTest, DesktopReadsTheFileNamedByTheEnvironment) {
    const QString file = QDir(Paths::instance().documentsFolder()).filePath("pick.png");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QByteArray bytes = pngOf(5, 5);
    out.write(bytes);
    // Closing flushes the bytes to disk before the roll reads the file.
    out.close();
    qputenv("ZORV_CAMERA_ROLL_FILE", file.toUtf8());
    DesktopCameraRoll roll;
    EXPECT_TRUE(roll.isSupported());
    MediaPromise* media = browse(roll);
    ASSERT_NE(media, nullptr);
    // The data is there without the event loop running, which is why this test needs no settle().
    EXPECT_FALSE(media->isAsync());
    EXPECT_TRUE(media->isComplete());
    EXPECT_EQ(media->data(), bytes);
}

TEST_F(CameraRollTest, DesktopUnreadableFileFailsLater) {
    qputenv("ZORV_CAMERA_ROLL_FILE", "/nonexistent/zorv/pick.png");
    DesktopCameraRoll roll;
    MediaPromise* media = browse(roll);
    ASSERT_NE(media, nullptr);
    // A bad path still yields a promise. Its error waits until settle(), so a listener added after
    // browsing does not miss it.
    auto failed = listen(media, MediaPromise::EVENT_IO_ERROR);
    EXPECT_EQ(failed->count, 0);
    settle();
    EXPECT_EQ(failed->count, 1);
    EXPECT_TRUE(media->hasFailed());
}

TEST_F(CameraRollTest, DeviceWithoutPicker) {
    // Offscreen without a fixed file: no dialog that nobody could close.
    DesktopCameraRoll offscreen;
    EXPECT_FALSE(offscreen.isSupported());
    EXPECT_EQ(browse(offscreen), nullptr);

    qputenv("ZORV_CAMERA_ROLL_FILE", "/tmp/any.png");
    // "none" wins over the named file, so the device counts as having no picker.
    qputenv("ZORV_CAMERA_ROLL", "none");
    DesktopCameraRoll none;
    EXPECT_FALSE(none.isSupported());
    EXPECT_EQ(browse(none), nullptr);
}

TEST_F(CameraRollTest, PanelImportsThroughTheDesktopBackend) {
    // With an empty factory the panel falls back to the desktop backend, which the variable below
    // steers.
    CameraRoll::setFactory({});
    const QString file = QDir(Paths::instance().documentsFolder()).filePath("pick.jpg");
    const QByteArray bytes = encoded(solid(30, 20, Qt::green), "JPEG", 90);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    qputenv("ZORV_CAMERA_ROLL_FILE", file.toUtf8());
    auto* p = new ImageLayout();
    scene->addItem(p);
    p->setSize(420, 364);
    p->setData(contentSlide());
    tapAt({210, 150});
    settle();
    const QDomElement image = contentSlide().firstChildElement("image");
    ASSERT_FALSE(image.isNull());
    QFile stored(workingFolder() + "/" + image.firstChildElement("path").text());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // JPEG is lossy, so equal bytes show that the picture was stored as it came and not encoded
    // again.
    EXPECT_EQ(stored.readAll(), bytes);
}

} // namespace
} // namespace zorv::test
