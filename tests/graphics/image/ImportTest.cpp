/*
 * Feeds raw bytes to the image importer and checks the single report it sends along with the
 * traces it leaves: a file in the working folder, a cache entry, a manifest entry and the
 * hasChanges flag. Each test goes through import(), which waits for the report and notes what the
 * cache and the manifest held at that very moment. A successful import must leave all four traces,
 * a refused one none of them.
 */
#include "ImageTestSupport.h"

#include <QRegularExpression>

namespace zorv::test {
namespace {

class ImportTest : public ImageTest {
protected:
    // Imports the bytes and returns the report's data; `seen` is what the
    // listener found in the cache and manifest when the report arrived.
    QVariantMap import(const QByteArray& bytes) {
        // Each call has its own importer, which is both the sender and the registered listener, so
        // reports of other imports are not counted.
        auto importer = std::make_unique<ZorvImageImporter>();
        QVariantMap data;
        int reports = 0;
        EventDispatcher::instance().addEventListener(
            importer.get(), EventConstants::EVENT_IMAGE_LOAD_COMPLETE, importer.get(),
            QStringLiteral("t"), [&](Event& e) {
                ++reports;
                data = e.data;
                const QString path = e.data.value(QStringLiteral("path")).toString();
                // Looked up inside the callback, because a check after the wait could not tell
                // whether the cache was filled before or after the report.
                cachedWhenReported = ZorvModel::instance().arrAllImages.contains(path);
                manifestWhenReported = manifestFiles().size();
            });
        // Started only after the listener is in place, so that an early report is not missed.
        importer->init(bytes);
        waitFor([&] { return reports > 0; }, 3000);
        // The wait ends at the first report. These extra rounds give a second one the chance to
        // arrive and fail the count below.
        settle();
        EXPECT_EQ(reports, 1);
        return data;
    }
    bool cachedWhenReported = false;
    int manifestWhenReported = 0;
};

TEST_F(ImportTest, SizeLimitIsThreeMillionBytes) {
    const QByteArray png = pngOf(20, 10);
    QByteArray exact = png;
    // The padding follows the end of the PNG data, where the decoder no longer reads, so the
    // picture stays valid at exactly the limit.
    exact.append(QByteArray(ZorvImageImporter::INT_MAX_IMAGE_BYTES - png.size(), '\0'));
    ASSERT_EQ(exact.size(), 3000000);

    const QVariantMap ok = import(exact);
    EXPECT_EQ(ok.value("success").toString(), "true");
    EXPECT_FALSE(ok.contains("msg"));
    EXPECT_EQ(pictureFiles().size(), 1);

    ZorvModel::instance().hasChanges = false;
    // One byte more is refused, so the limit itself still counts as allowed.
    const QVariantMap refused = import(exact + QByteArray(1, '\0'));
    EXPECT_EQ(refused.value("success").toString(), "false");
    EXPECT_EQ(refused.value("msg").toString(), "Image size exceeds 3mb");
    // A size refusal carries no path, whereas a picture that cannot be decoded is reported with
    // one.
    EXPECT_EQ(refused.value("path").toString(), "");
    EXPECT_EQ(pictureFiles().size(), 1);
    // The counts of one belong to the first import; the refused one has added nothing.
    EXPECT_EQ(ZorvModel::instance().arrAllImages.size(), 1);
    EXPECT_EQ(manifestFiles().size(), 1);
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(ImportTest, AnyFormatIsKeptAsPickedUnderPngName) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"jpeg", encoded(solid(64, 48, QColor(200, 30, 30)), "JPEG", 80), {64, 48}},
        {"gif", tinyGif(), {1, 1}},
        {"png", pngOf(30, 70), {30, 70}},
    };
    const QRegularExpression form(QStringLiteral("^Pictures/_QVRN_[0-9a-f]{26}\\.png$"));
    // The model is not reset between the cases, so the manifest grows by one with each, and the
    // newest entry is at n - 1.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZorvModel::instance().hasChanges = false;
        const QVariantMap data = import(c.bytes);
        ++n;
        ASSERT_EQ(data.value("success").toString(), "true");
        const QString path = data.value("path").toString();
        EXPECT_TRUE(form.match(path).hasMatch()) << path.toStdString();
        // 9 characters for the folder, 6 for the prefix, 26 digits and 4 for the extension make
        // 45.
        EXPECT_EQ(path.size(), 45);
        QFile file(workingFolder() + "/" + path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file holds the very bytes that were picked. Nothing is encoded again, although the
        // name ends in .png for all three formats.
        EXPECT_EQ(file.readAll(), c.bytes);
        // Reported only once the picture is in the cache and the manifest.
        EXPECT_TRUE(cachedWhenReported);
        EXPECT_EQ(manifestWhenReported, n);
        const ImageCacheEntry entry = ZorvModel::instance().arrAllImages.value(path);
        EXPECT_EQ(entry.path, path);
        EXPECT_EQ(entry.bmpd.size(), c.size);
        // The cached bitmap has one pixel format whatever the source was, even for the GIF and the
        // JPEG.
        EXPECT_EQ(entry.bmpd.format(), QImage::Format_ARGB32);
        EXPECT_FALSE(entry.loaded);
        const QDomElement last = manifestFiles().at(n - 1).toElement();
        // The manifest gives the same type for all three inputs; it is not derived from the
        // picture's format.
        EXPECT_EQ(last.attribute("type"), "image/jpeg");
        EXPECT_EQ(last.attribute("path"), path);
        EXPECT_EQ(last.attribute("action"), "append");
        EXPECT_EQ(last.attribute("mediatype"), "external");
        EXPECT_TRUE(ZorvModel::instance().hasChanges);
    }
}

TEST_F(ImportTest, TransparencyIsWhiteInTheCacheButKeptInTheFile) {
    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QVariantMap data = import(encoded(clear, "PNG"));
    const QString path = data.value("path").toString();
    const QImage cached = ZorvModel::instance().arrAllImages.value(path).bmpd;
    // The cached copy is opaque: transparent pixels are laid over white before they are stored.
    EXPECT_EQ(cached.pixel(3, 3), qRgba(255, 255, 255, 255));
    const QImage onDisk(workingFolder() + "/" + path);
    EXPECT_EQ(qAlpha(onDisk.pixel(3, 3)), 0);
}

TEST_F(ImportTest, BadPicturesAreRefusedAndLeaveNothing) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The PNG signature and header chunk take 8 + 25 = 33 bytes, so a cut at 30 leaves the header
    // incomplete and not even the size can be relied on.
    const Case cases[] = {
        {"text", QByteArray("this is not a picture")},
        {"empty", QByteArray()},
        {"truncated png", pngOf(40, 40).left(30)},
        // Small file, but wider than a bitmap can be.
        {"too wide", pngOf(9000, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap data = import(c.bytes);
        EXPECT_EQ(data.value("success").toString(), "false");
        EXPECT_EQ(data.value("msg").toString(), "invalidfile");
        // The report names a path although no file exists there, so a listener has to look at
        // "success" before using it.
        EXPECT_TRUE(data.value("path").toString().startsWith("Pictures/_QVRN_"));
        EXPECT_TRUE(pictureFiles().isEmpty());
        EXPECT_TRUE(ZorvModel::instance().arrAllImages.isEmpty());
        EXPECT_EQ(manifestFiles().size(), 0);
        EXPECT_FALSE(ZorvModel::instance().hasChanges);
    }
}

TEST_F(ImportTest, AnUnwritableWorkingFolderIsReportedAsFailure) {
    // A plain file where the working folder should be.
    QDir().mkpath(QFileInfo(workingFolder()).absolutePath());
    QFile blocker(workingFolder());
    // With a plain file of that name in the way, the folder cannot be created and every write
    // below it fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QVariantMap data = import(pngOf(4, 4));
    EXPECT_EQ(data.value("success").toString(), "false");
    // The picture itself is valid, so this code separates a failed write from an unreadable
    // picture.
    EXPECT_EQ(data.value("msg").toString(), "savefailed");
    // Neither the cache nor the manifest may name a picture that never reached the disk.
    EXPECT_TRUE(ZorvModel::instance().arrAllImages.isEmpty());
    EXPECT_EQ(manifestFiles().size(), 0);
}

TEST_F(ImportTest, ClearDisposesASharedPictureOnce) {
    const QString path = import(pngOf(6, 6)).value("path").toString();
    // Puts the same path into the load queue as well, with no loader behind it, so clear() meets
    // one picture in both tables and a null entry in the queue.
    ZorvModel::instance().arrLoadAssetsQueue.insert(path, nullptr);
    ZorvModel::instance().clear();
    EXPECT_TRUE(ZorvModel::instance().arrAllImages.isEmpty());
    EXPECT_TRUE(ZorvModel::instance().arrLoadAssetsQueue.isEmpty());
    // The file stays for the save.
    EXPECT_EQ(pictureFiles().size(), 1);
}

} // namespace
} // namespace zorv::test
