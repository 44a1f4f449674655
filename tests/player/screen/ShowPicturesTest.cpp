/*
 * Checks how long decoded pictures stay in the shared image map. need() ties a picture to a slide
 * and loads it from the work folder, done() releases the slide, and a picture goes once no slide
 * needs it any more or its ShowPictures is destroyed. Entries that were in the map beforehand are
 * never removed.
 */
#include "player/ShowPictures.h"

#include "model/ZorvModel.h"
#include "platform/Paths.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace zorv::test {
namespace {

class ShowPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZorvModel::instance().arrAllImages.clear();
        const QString work = Paths::instance().storageFolder() + "/veskTemp/Pictures/";
        QDir().mkpath(work);
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (const char* name : {"a.png", "b.png"})
            ASSERT_TRUE(image.save(work + QLatin1String(name)));
    }
    void TearDown() override { ZorvModel::instance().arrAllImages.clear(); }
    static QStringList held() {
        // Sorted so that the comparison does not depend on the order of the map.
        QStringList keys = ZorvModel::instance().arrAllImages.keys();
        keys.sort();
        return keys;
    }
};

TEST_F(ShowPicturesTest, APictureStaysWhileASlideWithinReachStillShowsIt) {
    ShowPictures pictures;
    pictures.need(0, "Pictures/a.png");
    pictures.need(1, "Pictures/b.png");
    pictures.need(2, "Pictures/a.png");
    // A repeated request for the same slide must not count twice, or the single done(2) would
    // leave the picture behind.
    pictures.need(2, "Pictures/a.png"); // asked again as the window moves on
    pictures.need(3, "Pictures/none.png");
    // An empty name is neither held nor counted as missing.
    pictures.need(4, {});
    EXPECT_EQ(held(), QStringList({"Pictures/a.png", "Pictures/b.png"}));
    EXPECT_EQ(pictures.missing(), 1);
    pictures.done(0);
    EXPECT_EQ(held(), QStringList({"Pictures/a.png", "Pictures/b.png"})) << "slide 2 shows it";
    pictures.done(1);
    EXPECT_EQ(held(), QStringList{"Pictures/a.png"});
    pictures.done(2);
    pictures.done(3);
    pictures.done(4);
    EXPECT_TRUE(held().isEmpty());
    // The missing count is a running total that done(3) does not lower.
    EXPECT_EQ(pictures.missing(), 1);
}

TEST_F(ShowPicturesTest, OnlyWhatItDecodedIsLetGo) {
    QImage editor(8, 8, QImage::Format_RGB32);
    // This entry is 8 by 8 while the file is 16 by 12, so the size shows at the end whether it was
    // replaced.
    ZorvModel::instance().arrAllImages.insert("Pictures/b.png", {editor, "Pictures/b.png", true});
    {
        ShowPictures pictures;
        pictures.need(0, "Pictures/a.png");
        pictures.need(1, "Pictures/b.png");
        // Only a.png counts, because b.png was already in the map.
        EXPECT_EQ(pictures.held(), 1);
        pictures.done(1);
        EXPECT_EQ(held(), QStringList({"Pictures/a.png", "Pictures/b.png"}));
    } // the rest goes with it
    EXPECT_EQ(held(), QStringList{"Pictures/b.png"});
    EXPECT_EQ(ZorvModel::instance().arrAllImages["Pictures/b.png"].bmpd.size(), QSize(8, 8));
}

} // namespace
} // namespace zorv::test
