/*
 * Checks how many presses a slide with a chart or table takes, by hand, in auto play and with
 * zooming switched off, and that an image export takes one JPEG for each of those steps. The small
 * builders compose slide XML for the shows. SnapshotRun sets the export flag, starts a show and
 * only steps the clock, since an export advances by itself. Its pictures collect in the shared
 * ZorvModel, which tests with several runs must empty in between.
 */
#include "EngineFixture.h"
#include "graphics/charts/Chart.h"
#include "platform/input/StageOrientation.h"

using namespace zorv;
using namespace zorv::test;

namespace {
// With no points the points element is left out altogether, so the slide has only its title and
// graphic.
QString slideWith(const QString& asset, int points = 0) {
    QString xml = "<title>Graphic</title>" + asset;
    if (points > 0) {
        xml += "<points>";
        for (int p = 1; p <= points; ++p)
            xml += QString("<point>Point %1</point>").arg(p);
        xml += "</points>";
    }
    return xml;
}
QString pieWithHighlight() {
    return "<charts chartType='normalChart' chartName='pieChart' chartAlign='vertical' "
           "chartTitle='Sales' chartSource='Books' maxChartValue='100' minChartValue='0'>"
           "<chart value='10'/><chart value='20' highlight='true' caption='Best'/></charts>";
}
QString table() {
    return "<table chartType='table'><cell r='0' c='0'>a</cell></table>";
}
} // namespace

// The presses are arrival, zoom in, highlight on, highlight off together with the zoom-out, then
// point 1. The title stays until the chart has finished its steps.
TEST_F(EngineTest, HighlightedChartTakesItsStepsWhileZoomed) {
    startShow("marvel", {slideWith(pieWithHighlight(), 1)});
    forward();
    auto* chart = qobject_cast<Chart*>(controller->player()->getAssetSlideAsset("Moduler", 1));
    ASSERT_NE(chart, nullptr);
    forward(); // zoom in
    EXPECT_TRUE(controller->isZoomed());
    forward(); // highlight on
    EXPECT_TRUE(controller->isZoomed());
    EXPECT_EQ(shownText(), "Graphic");
    forward(); // highlight off and the zoom-out in one press
    EXPECT_FALSE(controller->isZoomed());
    forward();
    EXPECT_EQ(shownText(), "Point 1");
}

// A table has no highlight step, so its zoom lasts for one press. As the only slide, it is
// followed directly by the end, sequence 5.
TEST_F(EngineTest, TableZoomsOutOnThePressAfterTheZoom) {
    startShow("marvel", {slideWith(table())});
    forward();
    forward();
    EXPECT_TRUE(controller->isZoomed());
    EXPECT_TRUE(forward().isEmpty());
    EXPECT_FALSE(controller->isZoomed());
    EXPECT_EQ(forward(), (QList<int>{5}));
}

TEST_F(EngineTest, BackwardWhileZoomedOnAChartZoomsOutAndZoomsInAgain) {
    startShow("marvel", {slideWith(pieWithHighlight())});
    forward();
    forward();
    forward(); // highlight on
    // One backward press leaves the zoom even with the highlight on. The next forward press zooms
    // in again instead of moving on to the end.
    backward();
    EXPECT_FALSE(controller->isZoomed());
    forward();
    EXPECT_TRUE(controller->isZoomed());
}

TEST_F(EngineTest, AutoPlayTakesTheLastChartStepAndItsZoomOutAsOneStep) {
    startShow("marvel", {slideWith(table()), "<title>After</title>"});
    forward();
    controller->setAutoPlay(true); // zooms in
    settle();
    EXPECT_TRUE(controller->isZoomed());
    FrameClock::instance().advance(2000); // the automatic press zooms out at once
    settle();
    EXPECT_FALSE(controller->isZoomed());
    // The zoom-out used up this automatic press, so the slide changes only after another full
    // delay.
    EXPECT_EQ(controller->currentSlideIndex(), 0);
    FrameClock::instance().advance(2000);
    settle();
    EXPECT_EQ(controller->currentSlideIndex(), 1);
}

// Without the zoom the second press goes straight to the first point.
TEST_F(EngineTest, FastModeSkipsTheZoom) {
    startShow("marvel", {slideWith(table(), 1)});
    controller->setAllowZoomOption(false);
    forward();
    forward();
    EXPECT_FALSE(controller->isZoomed());
    EXPECT_EQ(shownText(), "Point 1");
}

// Runs a complete image export without a single press.
class SnapshotRun : public EngineTest {
protected:
    void run(const QStringList& slides, const QString& module = "marvel") {
        ZorvModel::instance().isImageExport = true;
        content.setContent(contentXml(slides, module));
        const QString folder = shippedFolder(module);
        begin(styles(folder),
              entryOf(Paths::instance().appFolder() + "/projectResources/ThemeList.xml", module),
              folder);
        // A fatal assertion leaves only run(), not the calling test, so callers check exportEnds
        // themselves.
        ASSERT_TRUE(waitFor([this] { return controller->isReady() || failed; }));
        bool sawExportRate = false;
        for (int f = 0; f < 20000 && exportEnds == 0; ++f) {
            FrameClock::instance().step();
            // The rate is sampled on every frame because it is raised only during the export and
            // is back at 24 afterwards.
            sawExportRate = sawExportRate || FrameClock::instance().frameRate() == 120;
        }
        EXPECT_TRUE(sawExportRate);
    }
};

TEST_F(SnapshotRun, OneJpegPerStepInOrder) {
    run({pictureSlide("Pic", 2), "<title>Plain</title>"});
    ASSERT_EQ(exportEnds, 1);
    EXPECT_EQ(overlayHides, 0);
    const auto& shots = ZorvModel::instance().arrAllSnapShots;
    ASSERT_EQ(shots.size(), 7); // intro, slide, zoom, point 1, point 2, slide, end
    for (const QByteArray& shot : shots) {
        QImage image = QImage::fromData(shot, "JPEG");
        EXPECT_EQ(image.size(), QSize(1024, 768));
    }
    EXPECT_EQ(FrameClock::instance().frameRate(), 24);
    // The zoomed picture differs from the slide before it.
    EXPECT_NE(QImage::fromData(shots[1], "JPEG"), QImage::fromData(shots[2], "JPEG"));
}

// The intro and the end give 2 pictures. Stock art does not zoom and adds 1, making 3. The table
// adds slide and zoom, the picture slide, zoom and point: 2 + 2 + 3 = 7.
TEST_F(SnapshotRun, CountsFollowSlidesGraphicsAndPoints) {
    struct Case {
        QStringList slides;
        int shots;
    };
    const QString chart = "<title>C</title><table chartType='table'/>";
    for (const Case& c : {Case{{}, 2}, Case{{pictureSlide("S", 0, "type='stockArt'")}, 3},
                          Case{{chart, pictureSlide("P", 1, {}, "Cap")}, 7}}) {
        ZorvModel::instance().arrAllSnapShots.clear();
        // Without this reset the loop in run() would stop before its first frame.
        exportEnds = 0;
        run(c.slides);
        EXPECT_EQ(exportEnds, 1);
        EXPECT_EQ(ZorvModel::instance().arrAllSnapShots.size(), c.shots);
        controller->clear();
        delete controller;
        controller = nullptr;
    }
}

TEST_F(SnapshotRun, OnAPhoneTheRunLeavesTheOrientationToTheScreenThatTurnedIt) {
    // The presenting screen turns back what it turned; the run itself never
    // turns a phone it did not turn.
    ZorvModel::instance().isPhone = true;
    StageOrientation::instance().setOrientation(Qt::Horizontal);
    // Read after the test's own turn, so only requests made by the run can change it. The count
    // also catches a turn that was undone again.
    const int requests = StageOrientation::instance().requests();
    run({"<title>Only</title>"});
    EXPECT_EQ(exportEnds, 1);
    EXPECT_EQ(StageOrientation::instance().orientation(), Qt::Horizontal);
    EXPECT_EQ(StageOrientation::instance().requests(), requests);
    StageOrientation::instance().reset();
}
