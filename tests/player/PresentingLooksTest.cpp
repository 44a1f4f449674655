/*
 * Plays real shows of the shipped themes at several screen sizes and checks what an audience would
 * see: where the stage, the zoomed chart and the caption band lie, and whether text can be read.
 * Most checks map an item's rectangle into the scene and compare it with the stage; others render
 * the scene and look at its pixels. A press first leads from the opening slide to the content
 * slide and the next one zooms onto its picture or chart. Tests that loop over themes end each
 * show themselves before they start another.
 */
#include "EngineFixture.h"
#include "graphics/charts/BarChartItem.h"
#include "graphics/charts/Chart.h"
#include "graphics/charts/PieChart.h"
#include "render/filters/ScaleAnimation.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleTextField.h"
#include "ui/SpriteTextFeild.h"

#include <QDir>
#include <QPainter>
#include <climits>
#include <cmath>

using namespace zorv;
using namespace zorv::test;

namespace {
// Writes a rectangle as position and size, for the failure messages.
std::string text(const QRectF& r) {
    return QString("(%1, %2 %3x%4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

const QStringList kThemes = {"marvel", "paperPlane", "postitNote"};

// Screen sizes of a tablet and of a phone on its side.
const QList<QSize> kScreens = {QSize(1366, 1024), QSize(1280, 720)};
} // namespace

class PresentingLooks : public EngineTest {
protected:
    QImage render(const QSize& screen) {
        QImage image(screen, QImage::Format_ARGB32);
        // Magenta marks the places that nothing painted, so gaps are easy to spot in a saved
        // picture.
        image.fill(Qt::magenta);
        QPainter p(&image);
        // Source and target are the same rectangle, so a pixel in the image has the same
        // coordinates as the point in the scene.
        scene->render(&p, QRectF(QPointF(0, 0), screen), QRectF(QPointF(0, 0), screen));
        // Painting has to end before the image is saved or returned.
        p.end();
        // Set ZORV_LOOKS_DIR to look at what the checks saw.
        const QString dir = qEnvironmentVariable("ZORV_LOOKS_DIR");
        if (!dir.isEmpty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            // The running number keeps several shots from one test apart, as in a name that ends
            // with "_1366x1024_1.png" and the next with "_1280x720_2.png".
            image.save(QDir(dir).filePath(QString("%1_%2x%3_%4.png")
                                              .arg(info->name())
                                              .arg(screen.width())
                                              .arg(screen.height())
                                              .arg(++m_shot)));
        }
        return image;
    }
    // The stage's area on screen: the mask that holds the player.
    QRectF stageArea() const { return controller->player()->parentItem()->sceneBoundingRect(); }
    // Starts at zero for each test, since each gets its own fixture object.
    int m_shot = 0;
};

TEST_F(PresentingLooks, TheCaptionBandSpansTheZoomedPicture) {
    for (const QString& theme : kThemes)
        for (const QSize& screen : kScreens) {
            SCOPED_TRACE(
                qPrintable(theme + QString(" %1x%2").arg(screen.width()).arg(screen.height())));
            startShow(theme, {pictureSlide("Pic", 0, {}, "A caption")});
            // The show starts at 1024 x 768 and is resized afterwards, so the layout has to follow
            // a change of size in a running show.
            controller->resize(screen.width(), screen.height());
            // Leaves the opening slide for the one with the picture.
            forward();
            forward(); // zoom in, the caption band comes
            ASSERT_NE(controller->captionBar(), nullptr);
            // Scene rectangles include the zoom and the position of the parents, so the band and
            // the stage can be compared directly.
            const QRectF band = controller->captionBar()->sceneBoundingRect();
            const QRectF stage = stageArea();
            EXPECT_NEAR(band.left(), stage.left(), 2);
            EXPECT_NEAR(band.right(), stage.right(), 2);
            EXPECT_NEAR(band.top(), 0, 1);
            // The picture (dark cyan) is darkened by the band across its whole
            // width, its right end included.
            const QImage shot = render(screen);
            const int y = int(band.center().y());
            // Three samples at the band's mid height: 40 pixels in from either end and the centre.
            for (int x :
                 {int(stage.left()) + 40, int(stage.center().x()), int(stage.right()) - 40}) {
                const QColor c = shot.pixelColor(x, y);
                // Plain dark cyan has green 128 and blue 128, together 256, so a sum below 140
                // means the band covers it. The magenta background would fail as well, with 255.
                EXPECT_LT(c.green() + c.blue(), 140) << "x " << x << " " << qPrintable(c.name());
            }
            // Ends this show before the next one starts. The null pointer tells TearDown that
            // nothing is left to delete if the test stops early.
            controller->clear();
            delete controller;
            controller = nullptr;
        }
}

TEST_F(PresentingLooks, ATwoLineClosingTitleStaysBetweenTheEndOrnaments) {
    const QString title = "Now create your own presentation and show it";
    // The shared closing title is one word, so it is exchanged for one long enough to wrap.
    content.setContent(contentXml({"<title>Only</title>"}, "marvel")
                           .replace("<title>Thanks</title>", "<title>" + title + "</title>"));
    const QString folder = shippedFolder("marvel");
    begin(styles(folder),
          entryOf(Paths::instance().appFolder() + "/projectResources/ThemeList.xml", "marvel"),
          folder);
    ASSERT_TRUE(waitFor([this] { return controller->isReady() || failed; }));
    settle();
    // Presses until the end slide is reached, but at most six times, so a show that does not get
    // there fails instead of looping.
    for (int i = 0; i < 6 && !controller->endReached(); ++i)
        forward();
    ASSERT_TRUE(controller->endReached());
    ModuleClip* end = controller->player()->endModule();
    ASSERT_NE(end, nullptr);
    ModuleClip* holder = end->clip("txtEnd");
    ModuleClip* line = end->clip("endLine");
    ASSERT_TRUE(holder && line);
    ModuleTextField* field = holder->textField("txtField");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->text(), title);
    // Uses the height of the text, not that of the field, so the rectangle ends where the second
    // line ends.
    const QRectF text = field->mapRectToScene(QRectF(0, 0, field->width(), field->textHeight()));
    // Guards the test itself: a title that fitted on one line would pass the check below without
    // proving anything.
    ASSERT_GT(text.height(), 100); // two lines
    // The extent is taken from the clip's children, in its own coordinates, and then mapped into
    // the scene.
    const QRectF ornament = line->mapRectToScene(line->childrenBoundingRect());
    ASSERT_GT(ornament.width(), 100);
    EXPECT_LT(text.bottom(), ornament.top());
    // Nothing is compared here; the call paints the end slide and saves it when a folder is set.
    render(QSize(1024, 768));
}

namespace {
// Builds a slide with six bars, whose values lie within the chart's range of 0 to 100. Any
// alignment other than "vertical" selects the horizontal chart.
QString barChartSlide(const QString& align = "vertical") {
    return "<title>Revenue</title><charts chartType='normalChart' chartName='" +
           QString(align == "vertical" ? "chart3Dbar" : "chart3Dbarhorizontal") + "' chartAlign='" +
           align +
           "' chartTitle='Revenue by year' chartSource='Annual reports' maxChartValue='100' "
           "minChartValue='0' prefix='$' suffix='M'>"
           "<chart name='2019' value='38'/><chart name='2020' value='46'/>"
           "<chart name='2021' value='41'/><chart name='2022' value='63'/>"
           "<chart name='2023' value='72'/><chart name='2024' value='88'/></charts>";
}
} // namespace

// Screens a show meets: 5:4, 4:3, 16:9, a phone on its side and upright, a
// tablet upright, a large tablet.
const QList<QSize> kZoomScreens = {QSize(1280, 1024), QSize(1024, 768), QSize(1920, 1080),
                                   QSize(800, 480),   QSize(480, 800),  QSize(768, 1024),
                                   QSize(2048, 1536)};

TEST_F(PresentingLooks, TheStageAndTheZoomedChartStayOnScreen) {
    for (const QString& theme : kThemes)
        for (const QSize& screen : kZoomScreens) {
            SCOPED_TRACE(
                qPrintable(theme + QString(" %1x%2").arg(screen.width()).arg(screen.height())));
            startShow(theme, {barChartSlide()});
            controller->resize(screen.width(), screen.height());
            const QRectF shown(QPointF(0, 0), QSizeF(screen));
            const QRectF stage = stageArea();
            // One pixel of slack on each side allows for rounding.
            EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(stage)) << text(stage);
            // The stage fills the screen in one direction.
            EXPECT_TRUE(std::abs(stage.width() - screen.width()) < 1 ||
                        std::abs(stage.height() - screen.height()) < 1);
            forward();
            forward(); // the zoom onto the chart
            ASSERT_TRUE(controller->isZoomed());
            QGraphicsObject* chart = controller->zoomTarget();
            ASSERT_NE(chart, nullptr);
            // Takes the size the chart reports, from its properties, and maps it into the scene,
            // so the box includes the scale of the zoom.
            const QRectF box = chart->mapRectToScene(QRectF(
                0, 0, chart->property("width").toDouble(), chart->property("height").toDouble()));
            // The zoomed chart must stay within the stage and not merely within the screen, as the
            // stage can be smaller than the screen in one direction.
            EXPECT_TRUE(stage.adjusted(-1.5, -1.5, 1.5, 1.5).contains(box))
                << "chart " << text(box) << " stage " << text(stage);
            // As large as the stage allows, and centred on it.
            EXPECT_TRUE(std::abs(box.width() - stage.width()) < 40 ||
                        std::abs(box.height() - stage.height()) < 2)
                << text(box);
            // Together with the size check above, this rules out a chart that is large enough but
            // pushed to one side.
            EXPECT_NEAR(box.center().x(), stage.center().x(), 2);
            EXPECT_NEAR(box.center().y(), stage.center().y(), 2);
            render(screen);
            controller->clear();
            delete controller;
            controller = nullptr;
        }
}

// Filter effects draw their cached pictures while the stage zooms and only
// then; a zoom cut short still lets them render afresh.
TEST_F(PresentingLooks, TheStageMarksItsZoomWhileItRuns) {
    startShow("postitNote", {barChartSlide()});
    forward();
    EXPECT_FALSE(ScaleAnimation::isRunning());
    // Calls the controller directly, because forward() would run the zoom to its end and the state
    // in the middle could not be seen.
    controller->doForwardPlay(); // the zoom onto the chart
    for (int f = 0; f < 3; ++f)
        FrameClock::instance().step();
    EXPECT_TRUE(controller->isZoomed());
    EXPECT_TRUE(ScaleAnimation::isRunning());
    settle();
    EXPECT_FALSE(ScaleAnimation::isRunning());
    controller->doBackWardPlay(); // back out of the zoom
    FrameClock::instance().step();
    EXPECT_TRUE(ScaleAnimation::isRunning());
    // isRunning() is static and belongs to no single show, so a zoom that is cut off has to take
    // its mark back. Otherwise effects would go on using cached pictures in the next show.
    controller->clear(); // mid-zoom
    EXPECT_FALSE(ScaleAnimation::isRunning());
    delete controller;
    controller = nullptr;
}

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are made
// linear before they are weighted, so a mid grey of 0.5 comes out near 0.21 rather than at a half.
double luminance(QColor c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Contrast ratio of two colours, from 1 for equal ones to 21 for black on white, which is 1.05 /
// 0.05. The lighter one is always divided by the darker, so the order of the arguments does not
// matter.
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Sum of the differences in red, green and blue, from 0 to 765; alpha is ignored.
int difference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

} // namespace

// The value labels of a chart zoomed onto while presenting: large enough to
// read, and in a colour that stands out from the slot behind them. What the
// labels add to the picture is found by drawing it with and without them.
TEST_F(PresentingLooks, ChartValueLabelsReadOnEveryTheme) {
    const QSize screen(1024, 768);
    for (const QString& theme : kThemes)
        for (int slide = 0; slide < 2; ++slide) {
            SCOPED_TRACE(qPrintable(theme + QString(" slide %1").arg(slide + 1)));
            startShow(theme, {barChartSlide(), barChartSlide()});
            controller->resize(screen.width(), screen.height());
            forward();
            // Walks on to the second slide, because a theme may show it in a slot with another
            // background. The chart there must be readable too.
            if (slide == 1) {
                forward(); // zoom in
                forward(); // zoom out
                forward(); // the second slide, in the theme's next slot
            }
            forward(); // the zoom onto the chart
            ASSERT_TRUE(controller->isZoomed());
            auto* chart = qobject_cast<Chart*>(controller->zoomTarget());
            ASSERT_NE(chart, nullptr);
            QList<SpriteTextFeild*> labels;
            // The bars are found by type among the chart's child items; whatever else the chart
            // draws is passed over.
            for (QGraphicsItem* item : chart->innerView()->childItems())
                if (auto* bar = qobject_cast<BarChartItem*>(item->toGraphicsObject()))
                    labels << bar->valueLabel();
            // One label for each of the six values, so a bar that is missing or was not recognised
            // cannot slip through the loop below.
            ASSERT_EQ(labels.size(), 6);
            // Both pictures are taken with no frame stepped in between, so the labels are what
            // differs. They are shown again afterwards because their rectangles and text are still
            // needed.
            const QImage with = render(screen);
            for (SpriteTextFeild* l : labels)
                l->setVisible(false);
            const QImage without = render(screen);
            for (SpriteTextFeild* l : labels)
                l->setVisible(true);
            for (SpriteTextFeild* label : labels) {
                // Rounded outwards to whole pixels and then cut to the screen, since reading a
                // pixel outside the image is not valid.
                const QRect area = label->sceneBoundingRect().toAlignedRect().intersected(
                    QRect(QPoint(0, 0), screen));
                // Starts with the bottom above the top. If no pixel differs enough this stays so,
                // and the assertion after the loops reports a label that cannot be seen.
                int top = INT_MAX, bottom = -1, strongest = 0;
                QRgb ink = 0;
                double r = 0, g = 0, b = 0;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x) {
                        const QRgb bg = without.pixel(x, y);
                        // The background is averaged over the whole label area of the picture
                        // without labels, so a pattern or gradient counts as its mean colour.
                        r += qRed(bg);
                        g += qGreen(bg);
                        b += qBlue(bg);
                        const int d = difference(with.pixel(x, y), bg);
                        // Small differences, such as the faint edges of smoothed letters, do not
                        // count towards the height. A pixel that changes by 10 in each channel
                        // adds up to 30 and is skipped.
                        if (d > 60) {
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        }
                        // The pixel that changed most is taken as the ink colour, as edge pixels
                        // are mixed with the background and would make the contrast look lower.
                        if (d > strongest) {
                            strongest = d;
                            ink = with.pixel(x, y);
                        }
                    }
                // The count of pixels, used to average the sums; an area that lies off the screen
                // would make it zero, which the next line stops before the division.
                const double n = double(area.width()) * area.height();
                ASSERT_GT(n, 0);
                const QColor background(int(r / n), int(g / n), int(b / n));
                ASSERT_GE(bottom, top) << qPrintable(label->text());
                // Both rows are included, so rows 100 to 115 make exactly the 16 pixels asked for.
                EXPECT_GE(bottom - top + 1, 16) << qPrintable(label->text());
                // 4.5 is the minimum contrast WCAG asks for text of normal size.
                EXPECT_GE(contrast(QColor(ink), background), 4.5)
                    << qPrintable(label->text()) << " ink " << qPrintable(QColor(ink).name())
                    << " on " << qPrintable(background.name());
            }
            controller->clear();
            delete controller;
            controller = nullptr;
        }
}
// A pie's legend of long values, presented: none of it is cut off by the zoom.
TEST_F(PresentingLooks, APiesLegendStaysInsideTheZoomedChart) {
    // The values have five digits and get a prefix and a suffix, which makes the legend's entries
    // long enough to reach the edge of the chart.
    const QString pie =
        "<title>Pie</title><charts chartType='normalChart' chartName='pieChart' "
        "chartAlign='vertical' chartTitle='Where the budget goes' chartSource='Plan' "
        "maxChartValue='100' minChartValue='0' prefix='$' suffix=' k'>"
        "<chart name='Staff' value='35000'/><chart name='Rent' value='20000'/>"
        "<chart name='Marketing' value='18000'/><chart name='Other' value='27000'/></charts>";
    for (const QString& theme : kThemes) {
        SCOPED_TRACE(qPrintable(theme));
        startShow(theme, {pie});
        forward();
        forward(); // the zoom onto the chart
        ASSERT_TRUE(controller->isZoomed());
        auto* chart = qobject_cast<Chart*>(controller->zoomTarget());
        ASSERT_NE(chart, nullptr);
        auto* view = qobject_cast<PieChart*>(chart->innerView());
        ASSERT_NE(view, nullptr);
        const QRectF stage = stageArea();
        for (int i = 0; i < 4; ++i) {
            SpriteTextFeild* value = view->valueField(i);
            ASSERT_NE(value, nullptr);
            const UITextField* text = value->txtLabel();
            ASSERT_NE(text, nullptr);
            // Measures the text itself rather than the field around it, so writing that runs past
            // its field is still noticed. The check is on the left and right sides, where a long
            // value would be cut off.
            const QRectF shown = text->mapRectToScene(
                QRectF(0, 0, text->measuredTextWidth(), text->measuredTextHeight()));
            EXPECT_LE(shown.right(), stage.right()) << qPrintable(value->text());
            EXPECT_GE(shown.left(), stage.left());
        }
        render(QSize(1024, 768));
        // Ends the show for this theme so that the next one starts with a new controller.
        controller->clear();
        delete controller;
        controller = nullptr;
    }
}
