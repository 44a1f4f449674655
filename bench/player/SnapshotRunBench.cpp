// The export's snapshot run through a shipped theme: four content slides (a
// picture with two points, a chart, two titles) at 1024 x 768, one JPEG per
// step. With ZORV_BENCH_DUMP=<folder> the pictures of the last run are written
// there for a look.
#include "BenchDecks.h"
#include "model/EventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "player/engine/BaseThemesController.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <benchmark/benchmark.h>

using namespace zorv;

namespace {

// Plays whole presentations through a theme in image-export mode and counts the snapshots left in
// ZorvModel. A run parses the theme and the deck, waits for the controller to be ready, then steps
// the FrameClock by hand until the completion event arrives. The benchmarks put the pictures in
// the model's image cache beforehand, and the last run's snapshots stay in the model to be
// measured or dumped. The clock must be in manual mode before a run, which main sees to.
QDomElement entryOf(QDomDocument& list, const QString& module) {
    // The search covers the theme elements inside the root's first child element, whatever that is
    // called. A module that is not among them gives a null element.
    for (QDomElement t = list.documentElement().firstChildElement().firstChildElement("theme");
         !t.isNull(); t = t.nextSiblingElement("theme"))
        if (t.attribute("module") == module)
            return t;
    return {};
}

int runOnce(const QString& module, const QString& deck = {}) {
    const QString root = QStringLiteral(ZORV_SOURCE_DIR "/projectResources/");
    QDomDocument list, style, content;
    QFile l(root + "ThemeList.xml"), s(root + "template/" + module + "/theme.xml");
    l.open(QIODevice::ReadOnly);
    s.open(QIODevice::ReadOnly);
    list.setContent(l.readAll());
    style.setContent(s.readAll());
    content.setContent(QStringLiteral(
        "<slides><slide type='top'><title>Quarterly !!review!!</title></slide>"
        "<slide type='content'><title>Our new office</title><image><path>Pictures/a.png</path>"
        "</image><points><point>Opens in May</point><point>Room for !!forty!!</point></points>"
        "</slide><slide type='content'><title>Sales</title><charts chartType='normalChart' "
        "chartName='chart3Dbar' chartAlign='vertical' chartTitle='Sales' chartSource='Books' "
        "maxChartValue='100' minChartValue='0'><chart value='40' caption='Q1'/><chart "
        "value='70' caption='Q2'/></charts></slide><slide type='content'><title>Hiring</title>"
        "</slide><slide type='content'><title>Questions?</title></slide>"
        "<slide type='end'><title>Thank you</title></slide></slides>"));
    // A given deck replaces the sample parsed above.
    if (!deck.isEmpty())
        content.setContent(deck);
    auto& model = ZorvModel::instance();
    model.isImageExport = true;
    // The model outlives the run, so the last run's snapshots must go for the returned count to
    // cover this run alone.
    model.arrAllSnapShots.clear();
    QGraphicsScene scene;
    auto* controller = new BaseThemesController();
    scene.addItem(controller);
    controller->resize(1024, 768);
    bool done = false;
    // Registered before the start, so that a completion at any later moment is caught. The
    // listener writes to a local variable, which is sound only because the controller is deleted
    // before this function returns.
    EventDispatcher::instance().addEventListener(
        controller, EventConstants::EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE, controller,
        QStringLiteral("bench"), [&](Event&) { done = true; });
    controller->start(style, entryOf(list, module), root + "template/" + module,
                      content.documentElement());
    // Runs the event loop in slices of up to 5 ms until the controller is ready; the clock is not
    // stepped before that.
    while (!controller->isReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The bound ends a run whose completion never arrives; the count returned is then of the
    // snapshots made so far.
    for (int f = 0; f < 100000 && !done; ++f)
        FrameClock::instance().step();
    controller->clear();
    // Deleting a graphics item also takes it out of its scene, so the scene does not delete it a
    // second time.
    delete controller;
    return int(model.arrAllSnapShots.size());
}

void BM_SnapshotRun(benchmark::State& state, const char* module) {
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(QColor(0x3a7bd5));
    // The key is the path that the sample deck's image element names, so the two must change
    // together.
    ZorvModel::instance().arrAllImages.insert(
        "Pictures/a.png", ImageCacheEntry{picture, QStringLiteral("Pictures/a.png"), true});
    int shots = 0;
    for (auto _ : state)
        shots = runOnce(QString::fromLatin1(module));
    state.counters["snapshots"] = shots;
    // The dump comes after the loop, so writing the files is not timed. The names follow the order
    // of the snapshots, from marvel-0.jpg on.
    const QString dump = qEnvironmentVariable("ZORV_BENCH_DUMP");
    if (!dump.isEmpty()) {
        QDir().mkpath(dump);
        const auto& all = ZorvModel::instance().arrAllSnapShots;
        for (int i = 0; i < all.size(); ++i) {
            QFile f(QString("%1/%2-%3.jpg").arg(dump, QString::fromLatin1(module)).arg(i));
            f.open(QIODevice::WriteOnly);
            f.write(all[i]);
        }
    }
}
// The snapshot run of the 100-slide deck; its peak memory is what the whole
// export peaks at (run it alone under /usr/bin/time -v to read it).
void BM_SnapshotRun100Slides(benchmark::State& state, const char* module) {
    for (int i = 0; i < 50; ++i) {
        QImage picture(1600, 1200, QImage::Format_RGB32);
        // As 37 and 360 share no factor, the 50 hues all differ: picture 9 gets 333 and picture 10
        // wraps round to 10.
        picture.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
        const QString path = QStringLiteral("Pictures/p%1.png").arg(i);
        ZorvModel::instance().arrAllImages.insert(path, ImageCacheEntry{picture, path, true});
    }
    int shots = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        shots = runOnce(QString::fromLatin1(module), bench::longDeck(100, QStringLiteral("png")));
        // Reset in each pass, so the counter gives the size of one run's snapshots and not a sum
        // over the runs.
        bytes = 0;
        for (const QByteArray& b : ZorvModel::instance().arrAllSnapShots)
            bytes += b.size();
    }
    state.counters["snapshots"] = shots;
    state.counters["snapshot_MB"] = double(bytes) / (1024 * 1024);
}
// The fixed count keeps the library from repeating the run to settle on a number of iterations.
BENCHMARK_CAPTURE(BM_SnapshotRun100Slides, marvel, "marvel")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_CAPTURE(BM_SnapshotRun, marvel, "marvel")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SnapshotRun, paperPlane, "paperPlane")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SnapshotRun, postitNote, "postitNote")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
    // Whatever is stored during a run goes to the system's temporary folder.
    Paths::instance().setStorageFolder(QDir::tempPath() + "/zorv-bench-player");
    // Manual mode leaves the pace to the step calls in runOnce, so a run is not held to real time.
    FrameClock::instance().setManual(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
