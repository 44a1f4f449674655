/*
 * Checks that charts and tables are built ahead on idle frames, so that the frame of a press only
 * has to take a finished view. The parameterised test plays a show in several themes and compares
 * the build count and the kept views before and after a press. The plain tests use a counting
 * builder instead: want() queues a view, buildOne() builds one, kept() looks at it and take()
 * hands it over to the caller, who then owns it.
 */
#include "player/engine/SlideGraphics.h"

#include "EngineFixture.h"
#include "graphics/charts/Chart.h"

#include <QGraphicsTextItem>
#include <QSet>

using namespace zorv;
using namespace zorv::test;

namespace {
// The second value is highlighted, which gives the chart a highlight step of its own while it is
// zoomed.
QString chartSlide(const QString& title, const QString& name) {
    return QString("<title>%1</title><charts chartType='normalChart' chartName='%2' "
                   "chartAlign='vertical' chartTitle='Sales' chartSource='Books' "
                   "maxChartValue='100' minChartValue='0'><chart value='10'/>"
                   "<chart value='20' highlight='true' caption='Best'/></charts>")
        .arg(title, name);
}
QString tableSlide() {
    return "<title>Table</title><table chartType='table'><cell r='0' c='0'>a</cell></table>";
}

// The view of a table is also a Chart, so tables are counted here too.
QSet<QGraphicsObject*> chartsOnStage(QGraphicsScene& scene) {
    QSet<QGraphicsObject*> charts;
    for (QGraphicsItem* item : scene.items())
        if (auto* chart = qobject_cast<Chart*>(item->toGraphicsObject()))
            charts.insert(chart);
    return charts;
}

// Joins the engine fixture with a theme name as the parameter, so GetParam() selects the theme of
// the run.
class SlideGraphicsAhead : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Collects the views built but not yet taken. kept() leaves them in place, so calling this
    // does not disturb the show.
    QSet<QGraphicsObject*> keptViews() {
        QSet<QGraphicsObject*> views;
        SlideGraphics& graphics = controller->player()->slideGraphics();
        for (int i = 0; i < controller->contentSlideCount(); ++i)
            for (int k = 1; k <= 8; ++k)
                if (QGraphicsObject* view = graphics.kept(i, k))
                    views.insert(view);
        return views;
    }
};
} // namespace

// Every chart or table that comes on stage with a press was built on an idle
// frame before the press, never by the frame that shows it.
TEST_P(SlideGraphicsAhead, TheFrameThatShowsAChartOnlyTakesItsView) {
    startShow(GetParam(), {chartSlide("Sales", "pieChart"), pictureSlide("Office", 0), tableSlide(),
                           chartSlide("Costs", "chart3Dbar")});
    int shown = 0;
    for (int press = 0; press < 40 && !controller->endReached(); ++press) {
        FrameClock::instance().step(4); // the step has settled: idle frames
        // These three values must be read before the press, because the press moves views from the
        // kept store onto the stage.
        const QSet<QGraphicsObject*> before = chartsOnStage(*scene);
        const QSet<QGraphicsObject*> kept = keptViews();
        const int built = controller->player()->slideGraphics().builtCount();
        controller->doForwardPlay();
        FrameClock::instance().step(); // the frame the press starts in
        // An unchanged count proves that the starting frame built nothing.
        EXPECT_EQ(controller->player()->slideGraphics().builtCount(), built) << "press " << press;
        settle();
        // Charts that were on stage before the press are skipped; the others must be among the
        // views kept before it. Only pointers are compared.
        for (QGraphicsObject* chart : chartsOnStage(*scene)) {
            if (before.contains(chart))
                continue;
            ++shown;
            EXPECT_TRUE(kept.contains(chart)) << "press " << press << " built its chart";
        }
    }
    EXPECT_GE(shown, 3); // both charts and the table came on stage
    EXPECT_EQ(controller->player()->slideGraphics().pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, SlideGraphicsAhead,
                         ::testing::Values("marvel", "paperPlane", "postitNote"));

// Views kept ahead are bounded, and the oldest goes first.
TEST(SlideGraphicsKeep, KeepsAtMostTheNextFewViewsAndHandsEachOverOnce) {
    int builds = 0;
    SlideGraphics graphics([&builds](const QDomElement&, int) {
        ++builds;
        return static_cast<QGraphicsObject*>(new QGraphicsTextItem("chart"));
    });
    QDomDocument doc;
    doc.setContent(QString("<slide>%1</slide>").arg(tableSlide()));
    const QDomElement slide = doc.documentElement();
    // Asks for two views more than may be kept, so the requests for slides 0 and 1 have to give
    // way.
    for (int i = 0; i < SlideGraphics::MAX_KEPT + 2; ++i)
        graphics.want(i, 1, slide);
    graphics.want(5, 1, slide); // asked again: built once
    while (graphics.buildOne()) {
    }
    // The dropped requests were never built, and the second request for slide 5 added no build.
    EXPECT_EQ(builds, SlideGraphics::MAX_KEPT);
    EXPECT_EQ(graphics.kept(0, 1), nullptr);
    QGraphicsObject* view = graphics.take(5, 1);
    ASSERT_NE(view, nullptr);
    // A view is handed over once. The test owns it now and deletes it below.
    EXPECT_EQ(graphics.take(5, 1), nullptr);
    delete view;
    QDomDocument picture;
    picture.setContent(QString("<slide>%1</slide>").arg(pictureSlide("Office", 0)));
    graphics.want(20, 1, picture.documentElement()); // pictures go their own way
    EXPECT_EQ(graphics.pendingCount(), 0);
}

TEST(SlideGraphicsKeep, ASlideWithNothingToShowIsBuiltOnce) {
    int builds = 0;
    SlideGraphics graphics([&builds](const QDomElement&, int) {
        ++builds;
        return static_cast<QGraphicsObject*>(nullptr);
    });
    QDomDocument doc;
    doc.setContent(QString("<slide>%1</slide>").arg(tableSlide()));
    graphics.want(0, 1, doc.documentElement());
    // Building counts as done even though the builder returned null. The empty result is
    // remembered, or each idle frame would try the slide again.
    EXPECT_TRUE(graphics.buildOne());
    EXPECT_FALSE(graphics.buildOne()); // idle frames find nothing left to build
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(graphics.take(0, 1), nullptr);
}
