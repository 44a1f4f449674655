// Slide pictures made ahead on a worker and handed over on the clock.
#include "graphics/SlidePictures.h"

#include "graphics/ZorvUtils.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "support/TestSupport.h"

#include <QDomDocument>
#include <gtest/gtest.h>
#include <vector>

using namespace zorv;

namespace {

// Each test starts with the same two sequence slots, the same image element and one solid picture
// in the model's cache. The docs vector keeps every parsed document for as long as the fixture
// lives, because style and image are only handles into them.
struct SlidePicturesTest : ::testing::Test {
    std::vector<QDomDocument> docs;
    QDomElement style, image;

    void SetUp() override {
        // On the manual clock a frame passes only when a test calls step(), so the tests decide
        // when finished work may arrive.
        FrameClock::instance().setManual(true);
        style = parse("<title><sequences><s1 highLightColor='0x00ff00'/>"
                      "<s2 highLightColor='0xff0000'/></sequences></title>");
        image = parse("<image rotation='12'><path>Pictures/p.png</path>"
                      "<filters>Sharpen</filters></image>");
        put(QColor(200, 100, 50));
    }
    void TearDown() override {
        // Both are shared by the whole process. A picture or cache entry left behind would be
        // found by the next test under the same path.
        SlidePictures::instance().clear();
        ZorvModel::instance().arrAllImages.clear();
    }
    QDomElement parse(const QString& xml) {
        // QDomDocument is a shared handle, so the vector may move its documents while growing and
        // elements returned earlier still point into the same trees.
        docs.emplace_back();
        docs.back().setContent(xml);
        return docs.back().documentElement();
    }
    static void put(const QColor& color, const QString& path = "Pictures/p.png") {
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(color);
        // Inserting under a path already present replaces its entry, which is how a test swaps the
        // source behind an unchanged image element.
        ZorvModel::instance().arrAllImages.insert(path, ImageCacheEntry{picture, path, false, {}});
    }
    // The expected picture: the cached bitmap processed at once on the calling thread, without
    // SlidePictures, with the glow colour of the given slot.
    static QImage madeNow(const QDomElement& image, int sequence, const QDomElement& style) {
        const QImage source = ZorvModel::instance().arrAllImages.value("Pictures/p.png").bmpd;
        return ZorvUtils::processPicture(source, image, ZorvUtils::glowColorOf(style, sequence));
    }
};

} // namespace

TEST_F(SlidePicturesTest, APreparedPictureArrivesOnTheClockAndIsTheOneMadeNow) {
    auto& pictures = SlidePictures::instance();
    pictures.prepare(image, 2, style);
    pictures.prepare(image, 2, style); // asked twice, made once
    EXPECT_EQ(pictures.pendingCount(), 1);
    EXPECT_EQ(pictures.readyCount(), 0);
    // Each poll steps the clock, since a picture the worker has finished counts as ready only
    // after a frame. Waiting without stepping would never end well.
    ASSERT_TRUE(test::waitFor([&] {
        FrameClock::instance().step();
        return pictures.readyCount() == 1;
    }));
    EXPECT_EQ(pictures.pendingCount(), 0);
    EXPECT_EQ(ZorvUtils::getImageBitMap(image, 2, style), madeNow(image, 2, style));
    EXPECT_EQ(pictures.readyCount(), 0); // handed over
    // Another slot glows in another colour: not the picture made ahead.
    EXPECT_EQ(ZorvUtils::getImageBitMap(image, 1, style), madeNow(image, 1, style));
    // Guards the comparison above: if both slots gave equal pictures, handing out the wrong one
    // would go unnoticed.
    EXPECT_NE(madeNow(image, 1, style), madeNow(image, 2, style));
}

TEST_F(SlidePicturesTest, APictureAskedForBeforeItArrivesIsWaitedFor) {
    auto& pictures = SlidePictures::instance();
    pictures.prepare(image, 1, style);
    // No frame is stepped here, so the picture cannot arrive by the clock and the call itself has
    // to collect it.
    EXPECT_EQ(ZorvUtils::getImageBitMap(image, 1, style), madeNow(image, 1, style));
    EXPECT_EQ(pictures.pendingCount(), 0);
    EXPECT_EQ(pictures.readyCount(), 0); // the slide holds it now
}

TEST_F(SlidePicturesTest, AReplacedPictureIsMadeAgainAndFewAreKept) {
    auto& pictures = SlidePictures::instance();
    const QImage before = ZorvUtils::getImageBitMap(image, 1, style);
    put(QColor(10, 20, 200));
    EXPECT_NE(ZorvUtils::getImageBitMap(image, 1, style), before);
    // Three pictures more than the limit, each under its own path so that no request counts as a
    // repeat. Once nothing is pending, exactly MAX_KEPT of them are left.
    for (int i = 0; i < SlidePictures::MAX_KEPT + 3; ++i) {
        const QString path = QString("Pictures/%1.png").arg(i);
        put(QColor(i * 20, 0, 0), path);
        pictures.prepare(parse(QString("<image><path>%1</path></image>").arg(path)), 1, style);
    }
    ASSERT_TRUE(test::waitFor([&] {
        FrameClock::instance().step();
        return pictures.pendingCount() == 0;
    }));
    EXPECT_EQ(pictures.readyCount(), SlidePictures::MAX_KEPT);
    pictures.prepare(image, 1, style);
    pictures.clear(); // waits for the work under way
    EXPECT_EQ(pictures.pendingCount(), 0);
    EXPECT_EQ(pictures.readyCount(), 0);
}

struct ClipCase {
    const char* name;
    const char* attributes; // of the image element
    QSize decodedFrom;      // the picture's own size when it was decoded smaller
    QSize made;
};

// GoogleTest finds this by argument lookup and shows the case name in a failure instead of the raw
// bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class SlidePictureClips : public SlidePicturesTest,
                          public ::testing::WithParamInterface<ClipCase> {};

// The picture of the cache is 120 x 80; a clip never makes a larger bitmap.
TEST_P(SlidePictureClips, AClipIsHeldToThePicture) {
    // An empty pair of braces makes a QSize of -1 x -1, which is not valid, so only decodedAtHalf
    // changes the cache entry.
    if (GetParam().decodedFrom.isValid()) {
        ImageCacheEntry& entry = ZorvModel::instance().arrAllImages["Pictures/p.png"];
        entry.sourceSize = GetParam().decodedFrom;
    }
    const QDomElement clipped =
        parse(QString("<image %1><path>Pictures/p.png</path></image>").arg(GetParam().attributes));
    EXPECT_EQ(SlidePictures::instance().picture(clipped, 1, style).size(), GetParam().made);
}

// In partlyPast the clip starts at 100,60 and 20 x 20 is left of 120 x 80. In decodedAtHalf the
// clip counts in the 240 x 160 source: its start 120,80 becomes 60,40 in the half-sized bitmap,
// which leaves 60 x 40. A clip that misses the picture gives the whole picture.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SlidePictureClips,
    ::testing::Values(ClipCase{"within", "clip='10,10,30,20'", {}, {30, 20}},
                      ClipCase{"huge", "clip='0,0,9000,9000'", {}, {120, 80}},
                      ClipCase{"partlyPast", "clip='100,60,9000,9000'", {}, {20, 20}},
                      ClipCase{
                          "turnedAndHuge", "rotation='12' clip='0,0,9000,9000'", {}, {120, 80}},
                      ClipCase{"pastThePicture", "clip='500,500,10,10'", {}, {120, 80}},
                      ClipCase{"farNumbers", "clip='-1e300,-1e300,1e308,1e308'", {}, {120, 80}},
                      ClipCase{"decodedAtHalf", "clip='120,80,9000,9000'", {240, 160}, {60, 40}}),
    [](const auto& info) { return std::string(info.param.name); });
