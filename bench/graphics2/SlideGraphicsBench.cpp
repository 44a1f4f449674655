// What users feel of the chart views: building each kind of slide graphic at
// the stage size of 1000 x 750 in view mode, as the theme engine does for a
// slide, and drawing it into a picture.
#include "ChartSamples.h"
#include "graphics/ZorvUtils.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "ui/AppFonts.h"
#include "ui/ComponentsUtils.h"

#include <QApplication>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zorv;

namespace {

// Times the slide graphics of nine kinds, once as building plus drawing and once as drawing alone.
// Both benchmarks take a kind by its index, get a sample slide and the title style of a theme, let
// ZorvUtils make the view and render its scene into a picture of the same size. They rely on
// shared state that main must prepare first: the folders in Paths, the diagram library in
// ZorvModel, the fonts and the style sheet.
const QStringList& kinds() {
    // The position in this list is the benchmark argument, 0 for pieChart up to 8 for
    // chartExplodedSphere, so a change in its length also needs new DenseRange bounds below.
    static const QStringList list{
        "pieChart",        "lineChart",  "chart3Dbar",      "chart3Dbarhorizontal", "table",
        "chart3dTriangle", "chartCycle", "chartTreeGrowth", "chartExplodedSphere"};
    return list;
}

// The document goes out through doc so that the tree the returned element belongs to lives on in
// the caller. A theme without a title element yields a null element.
QDomElement themeStyle(QDomDocument& doc) {
    auto parsed =
        Xml::parseFile(Paths::instance().appFile("projectResources/template/paperPlane/theme.xml"));
    doc = parsed.value();
    return parsed.value().documentElement().firstChildElement("title");
}

// Builds the graphic, adds it to a stage and draws the stage.
void BuildAndDraw(benchmark::State& state) {
    const QString kind = kinds().at(int(state.range(0)));
    // The result rows would otherwise show only the index of the kind.
    state.SetLabel(kind.toStdString());
    QDomDocument styleDoc;
    const QDomElement style = themeStyle(styleDoc);
    QImage picture(1000, 750, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The sample slide is made anew in each pass, so the cost of making it is part of the
        // measured time.
        QDomDocument doc;
        const QDomElement slide =
            ChartSamples::slide(doc, kind, ZorvModel::instance().xmlNonDataChart, true);
        QGraphicsScene scene(0, 0, 1000, 750);
        std::unique_ptr<QGraphicsObject> view(
            ZorvUtils::getSlideAssestMain(slide, 1, style, false, 1000, 750));
        scene.addItem(view.get());
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&p);
        p.end();
        // Adding the view made the scene its owner; removing it hands it back, so that view alone
        // deletes it.
        scene.removeItem(view.get());
        view.reset();
        // No event loop runs between passes, so objects released with deleteLater would pile up;
        // this deletes them within the pass that made them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BuildAndDraw)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// A second frame of a built graphic: only the drawing.
void DrawOnly(benchmark::State& state) {
    const QString kind = kinds().at(int(state.range(0)));
    state.SetLabel(kind.toStdString());
    QDomDocument styleDoc;
    const QDomElement style = themeStyle(styleDoc);
    QDomDocument doc;
    const QDomElement slide =
        ChartSamples::slide(doc, kind, ZorvModel::instance().xmlNonDataChart, true);
    QGraphicsScene scene(0, 0, 1000, 750);
    std::unique_ptr<QGraphicsObject> view(
        ZorvUtils::getSlideAssestMain(slide, 1, style, false, 1000, 750));
    scene.addItem(view.get());
    QImage picture(1000, 750, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Without a fresh background, each frame would be blended over the one before.
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&p);
        p.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
    scene.removeItem(view.get());
}
BENCHMARK(DrawOnly)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A platform named in the environment wins, so the bench can also run on a real display. The
    // choice must be made before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Unless ZORV_APP_DIR is set, the source tree serves as the application folder, under which
    // the theme and the diagram library are looked up.
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
    FrameClock::instance().setManual(true);
    AppFonts::ensureRegistered();
    ComponentsUtils::ensureStyleSheet();
    // Both benchmarks pass this element to ChartSamples::slide, so it has to be set before they
    // run.
    ZorvModel::instance().xmlNonDataChart =
        Xml::parseFile(Paths::instance().appFile("assets/xml/NonDataChartXml.xml"))
            .value()
            .documentElement();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
