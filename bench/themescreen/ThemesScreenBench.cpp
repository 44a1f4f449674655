// The themes screen over a catalogue of 500 themes: building the category
// rows and the grid of "All" (setThemeData), and a search over it. The
// thumbnails load later, from the event loop, and are not part of it. The
// budget of one frame at 24 frames per second is 41.7 ms.
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/popup/Stage.h"
#include "themes/ThemeLister.h"
#include "themes/ThemeRows.h"
#include "themes/ZorvThemes.h"
#include "ui/SpriteTextFeild.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zorv;

namespace {

QByteArray catalogue(int count) {
    QString xml = QStringLiteral("<response status=\"0\"><themes>");
    const int perCategory = count / 5;
    for (int c = 0; c < 5; ++c) {
        xml += QStringLiteral("<c%1 name=\"Category %1\">").arg(c + 1);
        for (int i = 0; i < perCategory; ++i) {
            const int n = c * perCategory + i;
            xml += QStringLiteral("<theme name=\"Theme %1\" description=\"A theme for talk %1 "
                                  "about things\" module=\"theme%1\" id=\"T%1\" type=\"Moduler\" "
                                  "slideCount=\"3\" loopStart=\"3\" loopEnd=\"8\" end=\"9\"/>")
                       .arg(n);
        }
        xml += QStringLiteral("</c%1>").arg(c + 1);
    }
    return (xml + QStringLiteral("</themes></response>")).toUtf8();
}

struct Screen {
    QTemporaryDir storage;
    QGraphicsScene scene{0, 0, 1024, 768};
    ZorvThemes* screen = nullptr;

    Screen() {
        FrameClock::instance().setManual(true);
        Paths::instance().setStorageFolder(storage.path());
        Stage::instance().setScene(&scene);
        // An address nothing answers on: the thumbnail loads fail later, out of the timing.
        ManageModel::instance().appBaseURL = QStringLiteral("http://127.0.0.1:9/");
        ZorvModel& model = ZorvModel::instance();
        model.xmlAppThemes =
            Xml::parseFile(QStringLiteral(ZORV_SOURCE_DIR "/projectResources/ThemeList.xml"))
                .value()
                .documentElement();
        model.xmlInnAppOnlineThemes = Xml::parse(catalogue(500)).value().documentElement();
        model.xmlDocContent =
            Xml::parse(QByteArray("<slides theme=\"marvel\"/>")).value().documentElement();
        screen = new ZorvThemes();
        scene.addItem(screen);
        screen->setSize(1024, 724);
    }
    ~Screen() {
        screen->clear();
        delete screen;
        Stage::instance().setScene(nullptr);
    }
};

// What happens between two rebuilds on screen: deferred deletes run and the
// scene indexes its new items (as it does before it paints).
void settle(QGraphicsScene& scene) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scene.items(QRectF(0, 0, 1, 1));
}

void BM_SetThemeData500(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.screen->setThemeData();
        state.PauseTiming();
        settle(s.scene);
        state.ResumeTiming();
    }
    state.counters["tiles"] = double(s.screen->grid()->tiles().size());
}
BENCHMARK(BM_SetThemeData500)->Unit(benchmark::kMillisecond);

void BM_Search500(benchmark::State& state) {
    Screen s;
    s.screen->setThemeData();
    int found = 0;
    for (auto _ : state) {
        s.screen->searchField()->setText(QStringLiteral("TALK 4"));
        s.screen->searchTheme();
        found = int(s.screen->grid()->tiles().size());
        state.PauseTiming();
        settle(s.scene);
        state.ResumeTiming();
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_Search500)->Unit(benchmark::kMillisecond);

void BM_Rows500(benchmark::State& state) {
    const QDomElement installed =
        Xml::parseFile(QStringLiteral(ZORV_SOURCE_DIR "/projectResources/ThemeList.xml"))
            .value()
            .documentElement();
    const Result<QDomDocument> parsed = Xml::parse(catalogue(500));
    ThemeRows rows;
    for (auto _ : state) {
        rows.build(installed, parsed.value().documentElement());
        benchmark::DoNotOptimize(rows.rows().size());
    }
}
BENCHMARK(BM_Rows500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZORV_APP_DIR", ZORV_SOURCE_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
