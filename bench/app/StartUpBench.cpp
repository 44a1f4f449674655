// In the process, start-up to the first screen: the application object (fonts, style sheet),
// initApp (scaling, the shell) and the document store's chain offline, up to
// the shell having taken the first start-up report and routed it. A first
// start copies the theme resources into an empty storage folder; a later
// start finds them there.
#include "app/AppScreenFactory.h"
#include "app/NewZorv.h"
#include "app/StartUpFlow.h"
#include "app/Zorv.h"
#include "doubles/FakeLaunchRequests.h"
#include "model/AppScaleValue.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "store/server/ManualReachabilityMonitor.h"
#include "store/server/ReachabilityMonitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zorv;

namespace {

// One start; returns false when the first report did not come.
bool startOnce(QGraphicsScene& scene) {
    FakeLaunchRequests::install();
    AppScaleValue::resetMetrics();
    ZorvModel::instance().xmlAppThemes = XmlTree();
    auto* app = new NewZorv;
    scene.addItem(app);
    app->setStageSize(1024, 768);
    app->applicationComplete();
    QElapsedTimer t;
    t.start();
    while (!app->zorv()->startUp().reportTakenUp() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bool ok = app->zorv()->startUp().reportTakenUp();
    delete app;
    PopUpManager::instance().removeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

void BM_FirstStart(benchmark::State& state) {
    QGraphicsScene scene(0, 0, 1024, 768);
    Stage::instance().setScene(&scene);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir storage;
        Paths::instance().setStorageFolder(storage.path());
        state.ResumeTiming();
        if (!startOnce(scene))
            state.SkipWithError("no start-up report");
    }
    Stage::instance().setScene(nullptr);
}

void BM_LaterStart(benchmark::State& state) {
    QGraphicsScene scene(0, 0, 1024, 768);
    Stage::instance().setScene(&scene);
    QTemporaryDir storage;
    Paths::instance().setStorageFolder(storage.path());
    startOnce(scene); // the resources are copied once
    for (auto _ : state) {
        if (!startOnce(scene))
            state.SkipWithError("no start-up report");
    }
    Stage::instance().setScene(nullptr);
}

BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
    QTemporaryDir documents;
    Paths::instance().setDocumentsFolder(documents.path());
    ReachabilityMonitor::setFactory(
        [] { return std::make_unique<ManualReachabilityMonitor>(false); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
