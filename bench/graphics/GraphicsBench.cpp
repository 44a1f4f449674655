// What users feel of the slide graphics: a picture built for a slide, a
// theme's title filters, and a diagram drawn at stage size.
#include "graphics/ZorvUtils.h"
#include "graphics/content/DiagramLibrary.h"
#include "platform/Xml.h"
#include "render/fxg/FxgGraphic.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace zorv;

namespace {

// Times three kinds of slide drawing: processing a picture, running a title through a filter
// chain, and painting the pieces of a diagram. Each benchmark prepares its input before the timed
// loop, so parsing the XML, building the chain and making the graphics stay out of the measured
// time. The picture and the titles are drawn here, while the diagram comes from the asset folder
// compiled in as ZORV_ASSETS.
QImage photo() {
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 1024, 768);
    g.setColorAt(0, QColor(30, 90, 160));
    g.setColorAt(1, QColor(240, 200, 90));
    p.fillRect(img.rect(), g);
    return img;
}

void SlidePicture(benchmark::State& state) {
    const QImage picture = photo();
    // Argument 0 gives a picture element with a path alone, and 1 adds a rotation, a clip and a
    // sharpening filter, so the gap between the two results is what those edits cost.
    auto doc = Xml::parse(QByteArray(
        state.range(0)
            ? "<image rotation='12' clip='40,30,900,650' filter='Sharpen'><path>p</path></image>"
            : "<image><path>p</path></image>"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ZorvUtils::processPicture(picture, doc.value().documentElement(), Qt::black));
}
BENCHMARK(SlidePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void TitleFilters(benchmark::State& state) {
    auto doc = Xml::parse(QByteArray(
        "<filters><dropShadow distance='4' angle='45' color='0x000000' alpha='0.6' blurX='8' "
        "blurY='8' strength='1' quality='3'/><glow color='0xFFFFFF' alpha='0.8' blurX='6' "
        "blurY='6' strength='2' quality='2'/></filters>"));
    const FilterChain chain = ZorvUtils::getSlideFilters(doc.value().documentElement());
    QImage title(600, 80, QImage::Format_ARGB32_Premultiplied);
    title.fill(Qt::transparent);
    // The temporary painter ends with this statement, so none is active on the title when the loop
    // reads it. The bar leaves a transparent margin of 20 pixels on all four sides.
    QPainter(&title).fillRect(20, 20, 560, 40, Qt::white);
    for (auto _ : state)
        benchmark::DoNotOptimize(chain.apply(title));
}
BENCHMARK(TitleFilters)->Unit(benchmark::kMillisecond);

// The worst a theme may ask of a 200 x 40 title: filters at the clamped
// limits (blur 255, quality 3, distance 255), one or a full chain of them.
void HostileTitleFilter(benchmark::State& state) {
    QString xml = QStringLiteral("<filters>");
    for (int i = 0; i < state.range(0); ++i)
        xml += QStringLiteral("<dropShadow distance='1e9' angle='45' color='0x000000' alpha='1' "
                              "blurX='1e6' blurY='1e6' strength='1e6' quality='15'/>");
    xml += QStringLiteral("</filters>");
    auto doc = Xml::parse(xml.toUtf8());
    const FilterChain chain = ZorvUtils::getSlideFilters(doc.value().documentElement());
    QImage title(200, 40, QImage::Format_ARGB32_Premultiplied);
    title.fill(Qt::white);
    // Declared outside the loop so that the size of the last result can be reported; against 200 x
    // 40 it shows how far the filters enlarged the title.
    QSize out;
    for (auto _ : state) {
        const QImage filtered = chain.apply(title);
        out = filtered.size();
        benchmark::DoNotOptimize(filtered.constBits());
    }
    state.counters["outWidth"] = out.width();
    state.counters["outHeight"] = out.height();
}
BENCHMARK(HostileTitleFilter)
    ->Arg(1)
    ->Arg(ZorvUtils::INT_MAX_SLIDE_FILTERS)
    ->Unit(benchmark::kMillisecond);

void DiagramAtStageSize(benchmark::State& state) {
    auto lib = Xml::parseFile(QStringLiteral(ZORV_ASSETS "/xml/NonDataChartXml.xml"));
    const QDomElement entry =
        DiagramLibrary::entry(lib.value().documentElement(), QStringLiteral("chartCycle"));
    // Each piece keeps its position apart from its graphic, because the loop moves the painter
    // there before painting. An x or y that is absent or not a whole number becomes 0, as toInt
    // returns that on failure.
    std::vector<std::pair<QPoint, FxgGraphic>> pieces;
    for (const QDomElement& p : DiagramLibrary::pieces(entry))
        pieces.emplace_back(QPoint(p.attribute("x").toInt(), p.attribute("y").toInt()),
                            FxgGraphic::fromElement(DiagramLibrary::graphic(p)));
    QImage stage(1000, 750, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.fill(Qt::white);
        QPainter p(&stage);
        // The scale is set before the translation, so it applies to the offsets too: a piece at x
        // = 100 lands at 150 on the stage.
        p.scale(1.5, 1.5);
        for (const auto& [at, g] : pieces) {
            // Saving and restoring confines the move to one piece; without it the offsets would
            // add up from piece to piece.
            p.save();
            p.translate(at);
            g.paint(p);
            p.restore();
        }
    }
}
BENCHMARK(DiagramAtStageSize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
