/*
 * Builds chart hosts from small slide XML snippets and checks their layout, colours, captions,
 * animation steps and write-back to the XML. Presentation tests go through ChartHost::present,
 * which parses the slide, has ZorvUtils::getSlideAssestMain build the view and puts it on the
 * fixture's scene. Edit-mode tests and the asset builder test call getSlideAssestMain themselves,
 * since they need another size, the edit flag or a result that is no Chart. Animation is checked
 * through animate(), whose result says whether the host is finished, together with a count of
 * completion events. The model singletons are shared by all tests, so a test that changes them
 * puts them back.
 */
#include "ChartsTestSupport.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/BarChart.h"
#include "graphics/charts/Chart.h"
#include "graphics/charts/LineChart.h"
#include "graphics/charts/NonDataChart.h"
#include "graphics/charts/PieChart.h"
#include "graphics/table/Table.h"
#include "model/EventConstants.h"
#include "model/ZorvModel.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// The two sequences write the normal colour in different notations on purpose: 16777215 is
// 0xFFFFFF in decimal, so both forms go through the colour reader.
const char* kTheme = "<title><sequences>"
                     "<sequence1 normalColor='0x112233' highLightColor='0xF39C12'/>"
                     "<sequence2 normalColor='16777215' highLightColor='0x00FF00'/>"
                     "</sequences></title>";

// The asset goes in as a sibling after the title, so tests reach it as a direct child of the slide
// element. An empty asset gives a slide with a title and no graphic.
QString slideWith(const QString& asset) {
    return QStringLiteral("<slide type='content'><title>T</title>") + asset +
           QStringLiteral("</slide>");
}

// Makes a data chart with a 0 to 100 axis. The alignment has to agree with the chart name, so it
// is derived here: only chart3Dbarhorizontal gets horizontal. The extra text lands inside the
// opening tag and must be whole attributes, while items become the children. All four values go
// into one arg call, so a percent sign in the items is not taken for a placeholder.
QString dataChart(const QString& name, const QString& items, const QString& extra = {}) {
    return QStringLiteral("<charts chartType='normalChart' chartName='%1' chartAlign='%2' "
                          "chartTitle='Sales' chartSource='Our books' maxChartValue='100' "
                          "minChartValue='0' %3>%4</charts>")
        .arg(name,
             name == QLatin1String("chart3Dbarhorizontal") ? QStringLiteral("horizontal")
                                                           : QStringLiteral("vertical"),
             extra, items);
}

class ChartHost : public ChartsTest {
protected:
    // Builds in view mode at 1000 x 750 and hands the chart to the scene, which then owns it. A
    // function that returns a value cannot use ASSERT, so a wrong view type is recorded with
    // EXPECT and null is returned; callers assert on the pointer before using it.
    Chart* present(const QString& asset, int sequence = 1) {
        slide = parse(slideWith(asset));
        theme = parse(QString::fromLatin1(kTheme));
        auto* view = ZorvUtils::getSlideAssestMain(slide, sequence, theme, false, 1000, 750);
        auto* chart = qobject_cast<Chart*>(view);
        EXPECT_NE(chart, nullptr);
        if (chart)
            stage(chart);
        return chart;
    }
    // Kept as a member because the build can write attributes into it, and tests read them back
    // afterwards. Each call of present replaces it, so it belongs to the chart presented last.
    QDomElement slide;
    QDomElement theme;
};

} // namespace

// The numbers stack up to the stage height: title 60, gap 20, inner box from 80 to 680, gap 20,
// source line from 700, which leaves 50 to the bottom edge. Across, a margin of 20 on both sides
// leaves 960 of 1000.
TEST_F(ChartHost, ViewModeLayoutAtStageSize) {
    Chart* chart = present(dataChart("chart3Dbar", "<chart value='10'/><chart value='20'/>"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->width(), 1000);
    EXPECT_EQ(chart->height(), 750);
    EXPECT_EQ(chart->titleField()->pos(), QPointF(0, 0));
    EXPECT_EQ(chart->titleField()->height(), 60);
    EXPECT_EQ(chart->titleField()->width(), 1000);
    EXPECT_EQ(chart->sourceField()->pos(), QPointF(0, 700));
    // As high as its font's lines, into the margin below, so nothing is cut.
    EXPECT_GE(chart->sourceField()->height(), 30);
    EXPECT_LE(chart->sourceField()->y() + chart->sourceField()->height(), 750);
    EXPECT_EQ(chart->innerWidth(), 960);
    EXPECT_EQ(chart->innerHeight(), 600);
    auto* bar = qobject_cast<BarChart*>(chart->innerView());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pos(), QPointF(20, 80));
    EXPECT_EQ(bar->width(), 960);
    EXPECT_EQ(bar->height(), 600);
    EXPECT_EQ(chart->titleField()->text(), "Sales");
    EXPECT_EQ(chart->sourceField()->text(), "Our books");
    // Colours of the first sequence; the captions take the normal colour.
    EXPECT_EQ(chart->normalColor(), 0x112233u);
    // This getter gives the sequence's highlight colour, although the title field itself is styled
    // with the normal colour, as the last check of this test shows.
    EXPECT_EQ(chart->titleColor(), 0xF39C12u);
    EXPECT_EQ(bar->normalColor, 0x112233u);
    EXPECT_EQ(bar->highLightColor, 0xF39C12u);
    EXPECT_EQ(chart->titleField()->styleObject()->value("color").toUInt(), 0x112233u);
}

// The sequence number counts from 1. Number 5 is beyond the two in the theme and must give colour
// 0 for both values, not fall back to another sequence, and the chart must still be built.
TEST_F(ChartHost, SequenceColoursAndAMissingSequence) {
    Chart* second = present(dataChart("pieChart", "<chart value='1'/><chart value='2'/>"), 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->normalColor(), 0xFFFFFFu); // decimal text reads too
    EXPECT_EQ(second->titleColor(), 0x00FF00u);
    Chart* missing = present(dataChart("pieChart", "<chart value='1'/><chart value='2'/>"), 5);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->normalColor(), 0u);
    EXPECT_EQ(missing->titleColor(), 0u);
}

// The declared axis is 0 to 100 and the values are 140 and -20, so the build has to push both ends
// outward and store them in the slide's own element.
TEST_F(ChartHost, BuildWidensTheAxisInThePresentationEvenWhenPresenting) {
    Chart* chart = present(dataChart("lineChart", "<chart value='140'/><chart value='-20'/>"));
    ASSERT_NE(chart, nullptr);
    // QDomElement is a handle to shared data, so this sees what the build wrote without parsing
    // again.
    const QDomElement charts = slide.firstChildElement("charts");
    EXPECT_EQ(charts.attribute("maxChartValue"), "140");
    EXPECT_EQ(charts.attribute("minChartValue"), "-20");

    // Without the attribute the host adds none (the pie writes none at build either).
    Chart* pie = present("<charts chartType='normalChart' chartName='pieChart'>"
                         "<chart value='500'/><chart value='7'/></charts>");
    ASSERT_NE(pie, nullptr);
    EXPECT_FALSE(slide.firstChildElement("charts").hasAttribute("maxChartValue"));
    EXPECT_FALSE(slide.firstChildElement("charts").hasAttribute("minChartValue"));
}

// The first animate call turns the highlight on, shows the item's caption in the title and returns
// false because a step remains. The second undoes both and returns true. The event count rises by
// one on each call, without the frame clock being moved.
TEST_F(ChartHost, HighlightedItemTakesTwoStepsWithTheEventEachTime) {
    Chart* chart = present(
        dataChart("chart3Dbar",
                  "<chart value='10' highlight='true' caption='First'/>"
                  "<chart value='20' highlight='true' caption='Best year'/><chart value='5'/>"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->highlightedIndex(), 1); // the later of two marked items
    auto done = listen(chart, ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE);
    // The event runs before animate returns.
    int seenDuringFirst = -1;
    auto probe = std::make_unique<QObject>();
    // The recorder was added before the probe and is expected to run first, so the probe already
    // finds a count of 1. Only the first value is kept, as the second step would otherwise
    // overwrite it with 2.
    EventDispatcher::instance().addEventListener(
        chart, EventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE, probe.get(), "probe",
        [&](Event&) {
            if (seenDuringFirst < 0)
                seenDuringFirst = done->count;
        });
    EXPECT_FALSE(chart->animate());
    EXPECT_EQ(done->count, 1);
    EXPECT_EQ(seenDuringFirst, 1);
    EXPECT_TRUE(chart->highLight());
    EXPECT_EQ(chart->titleField()->text(), "Best year");
    EXPECT_TRUE(chart->animate());
    EXPECT_EQ(done->count, 2);
    EXPECT_FALSE(chart->highLight());
    EXPECT_EQ(chart->titleField()->text(), "Sales");
}

// The literal text 'caption' counts as no caption at all: the title keeps 'Sales'. The item is
// still highlighted, so the first animate call returns false as it does with a real caption.
TEST_F(ChartHost, CaptionNamedCaptionLeavesTheTitleButTheBarIsMarked) {
    Chart* chart =
        present(dataChart("chart3Dbar", "<chart value='10'/><chart value='20' highlight='true' "
                                        "caption='caption'/>"));
    ASSERT_NE(chart, nullptr);
    auto* bar = qobject_cast<BarChart*>(chart->innerView());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(chart->animate());
    EXPECT_EQ(chart->titleField()->text(), "Sales");
    EXPECT_TRUE(bar->isHighLight);
    // Zooming out backward turns the highlight off.
    chart->restoreChartZoomOut();
    EXPECT_FALSE(bar->isHighLight);
}

// With nothing to highlight, a single animate call must both send the event and return true. That
// also holds for a host without an inner view, so a slide with an unknown chart does not hold up
// the steps. In the last case a known chart name does not help, because the type is unknown.
TEST_F(ChartHost, OneStepForAPlainChartATableAndAnUnknownKind) {
    struct Case {
        QString asset;
        bool hasInner;
    };
    const Case cases[] = {
        {dataChart("pieChart", "<chart value='3'/><chart value='4'/>"), true},
        {"<table chartType='table'><cell r='0' c='0'>a</cell><cell r='0' c='1'/>"
         "<cell r='0' c='2'/></table>",
         true},
        {dataChart("donutChart", "<chart value='3'/>"), false},
        {"<charts chartType='radarChart' chartName='pieChart'/>", false},
    };
    for (const Case& c : cases) {
        Chart* chart = present(c.asset);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->innerView() != nullptr, c.hasInner) << c.asset.toStdString();
        // A new recorder for each case starts the count at zero, so the expected count is 1 every
        // time.
        auto done = listen(chart, ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE);
        EXPECT_TRUE(chart->animate());
        EXPECT_EQ(done->count, 1);
    }
}

// Typing into the captions writes to the slide element once the field is left. For the source only
// the text after the last colon is stored, so 'Source: Annual report: page 4' becomes ' page 4'
// with its leading space kept.
TEST_F(ChartHost, EditModeCaptionsWriteTitleAndTheSourceAfterItsLastColon) {
    QDomElement s = parse(slideWith(dataChart("lineChart", "<chart value='3'/>")));
    QGraphicsObject* view =
        ZorvUtils::getSlideAssestMain(s, 1, ZorvUtils::getStyleXml(), true, 900, 640);
    auto* chart = qobject_cast<Chart*>(view);
    ASSERT_NE(chart, nullptr);
    stage(chart);
    EXPECT_EQ(chart->titleField()->prompt(), "Chart Title");
    EXPECT_EQ(chart->normalColor(), 0x5F5F5Fu);
    typeInto(chart->titleField(), "Revenue 2024");
    typeInto(chart->sourceField(), "Source: Annual report: page 4");
    const QDomElement charts = s.firstChildElement("charts");
    EXPECT_EQ(charts.attribute("chartTitle"), "Revenue 2024");
    EXPECT_EQ(charts.attribute("chartSource"), " page 4");
    // Edit-mode layout: captions of INT_PAD_40 + INT_PAD_5, inner box below.
    EXPECT_EQ(chart->titleField()->height(), 45);
    EXPECT_EQ(chart->sourceField()->pos(), QPointF(0, 640 - 45));
    // At 900 x 640 the inner box is 820 x 430. It starts at y 125, 80 below the title, and ends at
    // 555, 40 above the source line at 595; those two gaps make up the 120 subtracted from the
    // height.
    EXPECT_EQ(chart->innerWidth(), 900 - 80);
    EXPECT_EQ(chart->innerHeight(), 640 - 45 - 45 - 120);
    EXPECT_EQ(chart->innerView()->pos(), QPointF(40, 45 + 80));
}

TEST_F(ChartHost, OnAPhoneTheAddButtonOfALineOrBarChartIsOnTheSurface) {
    // Has to be set before the views are built. If an ASSERT leaves the test early the reset at
    // the end is skipped, but the fixture's SetUp clears the flag before the next test.
    ZorvModel::instance().isPhone = true;
    for (const QString name : {"lineChart", "chart3Dbar"}) {
        SCOPED_TRACE(qPrintable(name));
        QDomElement s = parse(slideWith(dataChart(name, "<chart value='3'/><chart value='5'/>")));
        auto* chart = qobject_cast<Chart*>(
            ZorvUtils::getSlideAssestMain(s, 1, ZorvUtils::getStyleXml(), true, 480, 640));
        ASSERT_NE(chart, nullptr);
        stage(chart);
        // Stays null when the inner view is neither a line nor a bar chart, which the ASSERT below
        // then reports.
        SpriteButton* add = nullptr;
        if (auto* line = qobject_cast<LineChart*>(chart->innerView()))
            add = line->addButton();
        else if (auto* bars = qobject_cast<BarChart*>(chart->innerView()))
            add = bars->addButton();
        ASSERT_NE(add, nullptr);
        // The button sits somewhere below the chart in the item tree, so its box is mapped into
        // the chart's coordinates, offsets and scales included, before it is compared with the
        // width of 480. Only the horizontal extent is checked.
        const QRectF shown = chart->mapRectFromItem(add, QRectF(0, 0, add->width(), add->height()));
        EXPECT_LE(shown.right(), 480);
        EXPECT_GE(shown.left(), 0);
    }
    ZorvModel::instance().isPhone = false;
}

// A diagram's prompt is its subName followed by 'Title'; without a subName it is 'Diagram Title'.
// A table has its own wording even when it has no cells.
TEST_F(ChartHost, TitlePromptsPerKindInEditMode) {
    const struct {
        QString asset;
        QString prompt;
    } cases[] = {
        {"<charts chartType='nonDataChart' chartName='chartCycle' subName='Cycle (3 points)'>"
         "<chart chartName='chartCycle' width='600' height='400'/></charts>",
         "Cycle (3 points) Title"},
        {"<charts chartType='nonDataChart' chartName='chartCycle'/>", "Diagram Title"},
        {"<table chartType='table'/>", "Table Title"},
    };
    for (const auto& c : cases) {
        QDomElement s = parse(slideWith(c.asset));
        auto* chart = qobject_cast<Chart*>(
            ZorvUtils::getSlideAssestMain(s, 1, ZorvUtils::getStyleXml(), true, 900, 640));
        ASSERT_NE(chart, nullptr);
        stage(chart);
        EXPECT_EQ(chart->titleField()->prompt(), c.prompt);
    }
}

// In view mode the diagram grows until it meets one side of the 960 x 600 box. A drawn size of 600
// x 320, for instance, would scale by 1.6 to 960 x 512, as the height alone would allow 1.875. In
// edit mode it stays within 700 x 550 even on a 1400 x 1000 surface.
TEST_F(ChartHost, DiagramFillsTheBoxInViewModeAndStaysSmallInEditMode) {
    const QString asset = "<charts chartType='nonDataChart' chartName='chart3dTriangle'>"
                          "<chart chartName='chart3dTriangle' width='600' height='320'/></charts>";
    Chart* chart = present(asset);
    ASSERT_NE(chart, nullptr);
    auto* diagram = qobject_cast<NonDataChart*>(chart->innerView());
    ASSERT_NE(diagram, nullptr);
    const QRectF drawn = diagram->drawnRect();
    const double w = drawn.width() * diagram->scale(), h = drawn.height() * diagram->scale();
    EXPECT_LE(w, 960 + 1e-6);
    EXPECT_LE(h, 600 + 1e-6);
    // Staying within the box is not enough, as a tiny diagram would pass too; one side has to
    // match exactly, and which one depends on the proportions.
    EXPECT_TRUE(std::abs(w - 960) < 1e-6 || std::abs(h - 600) < 1e-6);
    EXPECT_NEAR(diagram->x(), (1000 - w) / 2, 1e-6);
    EXPECT_EQ(diagram->y(), 80);

    QDomElement s = parse(slideWith(asset));
    auto* edit = qobject_cast<Chart*>(
        ZorvUtils::getSlideAssestMain(s, 1, ZorvUtils::getStyleXml(), true, 1400, 1000));
    ASSERT_NE(edit, nullptr);
    stage(edit);
    auto* small = qobject_cast<NonDataChart*>(edit->innerView());
    ASSERT_NE(small, nullptr);
    const QRectF r = small->drawnRect();
    const double sw = r.width() * small->scale(), sh = r.height() * small->scale();
    EXPECT_LE(sw, 700 + 1e-6);
    EXPECT_LE(sh, 550 + 1e-6);
    // Below the 45 high title and a gap of 40, the diagram is centred in the inner height, whereas
    // in view mode it hangs from the top at 80.
    EXPECT_NEAR(small->y(), 45 + 40 + (edit->innerHeight() - sh) / 2, 1e-6);
}

// A slide without a graphic gives null. When an image and a chart are both present the image wins,
// even if its picture cannot be found. A table comes back wrapped in a Chart host.
TEST_F(ChartHost, AssetBuilderPicksTheGraphicInOrderAndFitsPictures) {
    QDomElement none = parse(slideWith(""));
    EXPECT_EQ(ZorvUtils::getSlideAssestMain(none, 1, ZorvUtils::getStyleXml()), nullptr);

    // A picture missing from the image cache: an empty view, 0 x 0, scale 1.
    QDomElement missing = parse(slideWith("<image><path>Pictures/none.png</path></image>"
                                          "<charts chartType='normalChart'/>"));
    // These views are never put on the scene, so the unique_ptr has to delete them.
    std::unique_ptr<QGraphicsObject> empty(
        ZorvUtils::getSlideAssestMain(missing, 1, ZorvUtils::getStyleXml(), false, 1000, 750));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(qobject_cast<Chart*>(empty.get()), nullptr);
    EXPECT_EQ(empty->scale(), 1);
    EXPECT_EQ(empty->property("width").toDouble(), 0);

    QImage picture(400, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The key must equal the path text in the slide, since the picture is looked up by it. The
    // cache is emptied right after the build, so this picture does not reach other tests, and the
    // checks below run on a view that has to manage without the entry.
    ZorvModel::instance().arrAllImages.insert("Pictures/p.png", {picture, "Pictures/p.png"});
    QDomElement pictured = parse(slideWith("<image><path>Pictures/p.png</path></image>"));
    std::unique_ptr<QGraphicsObject> view(
        ZorvUtils::getSlideAssestMain(pictured, 1, ZorvUtils::getStyleXml(), false, 800, 600));
    ZorvModel::instance().arrAllImages.clear();
    ASSERT_NE(view, nullptr);
    // Width and height are the picture's own pixels; the fit is in the scale alone. For 400 x 100
    // in 800 x 600 it is the smaller of 2 and 6.
    EXPECT_EQ(view->property("width").toDouble(), 400);
    EXPECT_EQ(view->property("height").toDouble(), 100);
    EXPECT_DOUBLE_EQ(view->scale(), 2); // may enlarge

    QDomElement table = parse(slideWith("<table chartType='table'/>"));
    std::unique_ptr<QGraphicsObject> host(
        ZorvUtils::getSlideAssestMain(table, 1, ZorvUtils::getStyleXml(), false, 1000, 750));
    auto* chart = qobject_cast<Chart*>(host.get());
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(qobject_cast<Table*>(chart->innerView()), nullptr);
}

// This diagram has three animated pieces, so six calls return false and the seventh returns true.
// Unlike a data chart, it sends the event only when the clock has carried the motion to its end,
// so the count lags one behind until the clock is stepped.
TEST_F(ChartHost, DiagramTakesTwoStepsPerAnimatedPieceThenReturnsTrue) {
    Chart* chart =
        present("<charts chartType='nonDataChart' chartName='chart3dTriangle'>"
                "<chart chartName='chart3dTriangle' width='600' height='320'/></charts>");
    ASSERT_NE(chart, nullptr);
    auto done = listen(chart, ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE);
    chart->resetChartAnimation();
    for (int step = 0; step < 6; ++step) {
        EXPECT_FALSE(chart->animate()) << step;
        EXPECT_EQ(done->count, step); // the event comes at the end of the motion
        FrameClock::instance().step(40);
        EXPECT_EQ(done->count, step + 1);
    }
    EXPECT_TRUE(chart->animate());
    // Stepping the clock once more shows that the finishing call started no further motion: the
    // count stays at 6.
    FrameClock::instance().step(40);
    EXPECT_EQ(done->count, 6);
}

TEST_F(ChartHost, ClearEmptiesTheHost) {
    Chart* chart = present(dataChart("lineChart", "<chart value='3'/><chart value='6'/>"));
    ASSERT_NE(chart, nullptr);
    // Called twice because clearing a host that is already empty must do no harm. The captions go
    // as well as the inner view, since no child item may remain.
    chart->clear();
    chart->clear();
    EXPECT_EQ(chart->innerView(), nullptr);
    EXPECT_TRUE(chart->childItems().isEmpty());
}

// Long numbers and month names must neither be cut by their own box nor leave the slide. Labels
// are collected from the inner view only, so the title and source captions are not part of this
// check.
TEST_F(ChartHost, PresentedLabelsShowTheirWholeTextForLargeValues) {
    struct Case {
        const char* kind;
        QString extra;
        QStringList values;
        QString shown; // a label the chart must show in full
    };
    const QString money = "prefix='$' format='1,000.00'";
    const QString big;
    const Case cases[] = {
        {"chart3Dbar", money, {"12345", "9876", "15000"}, "$ 12,345.00 "},
        {"chart3Dbar", big, {"99999999", "500", "1", "7", "8", "9"}, " 99,999,999 "},
        {"chart3Dbarhorizontal", money, {"12345", "9876"}, "$ 12,345.00 "},
        {"chart3Dbarhorizontal", big, {"99999999", "2"}, " 99,999,999 "},
        {"lineChart", "", {"100000", "25000", "4"}, "100000"},
        {"lineChart", big, {"99999999", "1"}, " 99,999,999 "},
        {"pieChart", money, {"12345", "99999999", "100000", "25000000", "7"}, "$ 99,999,999.00 "},
    };
    // Indexed by the position of the value, so there must be at least as many names as the longest
    // value list, which has six.
    const QStringList months = {"January",  "February", "September",
                                "November", "December", "October"};
    for (const Case& c : cases) {
        QString items;
        for (int i = 0; i < c.values.size(); ++i)
            items += QString("<chart name='%1' value='%2'/>").arg(months[i], c.values[i]);
        Chart* chart = present(dataChart(c.kind, items, c.extra));
        ASSERT_NE(chart, nullptr);
        QStringList texts;
        for (SpriteTextFeild* label : labelsIn(chart->innerView())) {
            texts << label->text();
            EXPECT_TRUE(showsWholeText(label))
                << c.kind << " cuts '" << label->text().toStdString() << "'";
            // and stays on the slide
            const QRectF on = label->txtLabel()->mapRectToScene(label->txtLabel()->linesRect());
            EXPECT_TRUE(QRectF(0, 60, 1000, 690).contains(on)) // below the title
                << c.kind << " '" << label->text().toStdString() << "' at " << on.x() << ","
                << on.y() << " " << on.width();
        }
        EXPECT_TRUE(texts.contains(c.shown)) << c.kind << ": " << texts.join('|').toStdString();
        // Only the names handed out to this case are expected; each of them must appear as a label
        // of its own.
        for (const QString& month : months.mid(0, c.values.size()))
            EXPECT_TRUE(texts.contains(month)) << c.kind << " " << month.toStdString();
        chart->clear();
        // Deleting an item also takes it off the scene, so the charts of earlier cases do not pile
        // up and the scene does not delete them again.
        delete chart;
    }
}

TEST_F(ChartHost, APresentedTitleKeepsItsDescenders) {
    // Phones and large screens have other insets around the text, and the
    // universal font other line heights.
    for (bool universal : {false, true})
        for (double metrics : {1.0, 0.6, 1.6})
            for (const char* kind : {"chart3Dbar", "lineChart", "pieChart"}) {
                // Font mode and metrics are set before the chart is built, so that its captions
                // are laid out with them. The loops cover 18 combinations.
                ManageModel::instance().objTheme.setUniversalMode(universal);
                AppScaleValue::scaleMetrics(metrics, metrics);
                Chart* chart = present(
                    dataChart(kind, "<chart name='North' value='64'/><chart value='20'/>")
                        .replace("chartTitle='Sales'", "chartTitle='Sales by region, quietly'"));
                ASSERT_NE(chart, nullptr);
                for (SpriteTextFeild* caption : {chart->titleField(), chart->sourceField()})
                    EXPECT_TRUE(showsWholeText(caption))
                        << kind << " " << metrics << " " << universal << " "
                        << caption->text().toStdString();
                delete chart;
            }
    // The metrics need no such line, because the fixture's TearDown resets them.
    ManageModel::instance().objTheme.setUniversalMode(false);
}
