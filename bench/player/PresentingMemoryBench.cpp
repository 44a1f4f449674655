// Presenting the 100-slide deck (50 photos of 1600 x 1200, JPEG files in the
// working folder) on a screen of 1024 x 768 through each shipped theme, as
// the presenting screen does it: the show decodes its pictures as it starts,
// then plays and draws its first slides. It reports the pictures the image
// cache holds and the process's peak memory over the run (reset before it).
#include "BenchDecks.h"
#include "BenchMemory.h"
#include "model/ImageCacheBudget.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "player/ZorvPlay.h"
#include "player/engine/BaseThemesController.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zorv;

namespace {

void prepareStorage(const QString& storage) {
    const QString from = Paths::instance().appFolder() + QStringLiteral("/projectResources");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target =
            storage + QStringLiteral("/projectResources/") + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    const QString pictures = storage + QStringLiteral("/veskTemp/Pictures/");
    QDir().mkpath(pictures);
    for (int i = 0; i < 50; ++i)
        bench::photo(i, 60, quint32(i + 1))
            .save(pictures + QStringLiteral("p%1.jpg").arg(i), "JPEG", 85);
}

void BM_PresentingMemory100Slides(benchmark::State& state, const char* module) {
    static QTemporaryDir storage;
    static bool prepared = false;
    Paths::instance().setStorageFolder(storage.path());
    if (!prepared) {
        prepareStorage(storage.path());
        prepared = true;
    }
    auto& model = ZorvModel::instance();
    static const Result<QDomDocument> list =
        Xml::parseFile(storage.path() + QStringLiteral("/projectResources/ThemeList.xml"), true);
    model.xmlAppThemes = list.value().documentElement();
    const Result<QDomDocument> content = Xml::parse(
        bench::longDeck(100, QStringLiteral("jpg"), QStringLiteral(" theme='%1'").arg(module))
            .toUtf8(),
        true);
    model.xmlDocContent = content.value().documentElement();
    model.isImageExport = false;
    double cacheMb = 0, peak = 0;
    for (auto _ : state) {
        model.arrAllImages.clear();
        bench::resetPeak();
        QGraphicsScene scene(0, 0, 1024, 768);
        QGraphicsView view(&scene); // the screen: the stage at its own size
        auto* play = new ZorvPlay();
        scene.addItem(play);
        play->setSize(1024, 768);
        play->init();
        for (int i = 0;
             i < 2000 && play->baseThemeController() && !play->baseThemeController()->isReady();
             ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        cacheMb = double(ImageCacheBudget::bytesHeld(model.arrAllImages)) / (1 << 20);
        // The first slides played forward and drawn, as the screen draws them.
        QImage frame(1024, 768, QImage::Format_ARGB32_Premultiplied);
        for (int step = 0; step < 12 && play->baseThemeController(); ++step) {
            play->baseThemeController()->doForwardPlay();
            for (int f = 0; f < 48; ++f) {
                FrameClock::instance().step();
                QCoreApplication::processEvents();
                QPainter p(&frame);
                scene.render(&p);
            }
        }
        peak = bench::peakMb();
        play->clear();
        delete play;
        model.arrAllImages.clear();
    }
    state.counters["pictures_MB"] = cacheMb;
    state.counters["peak_MB"] = peak;
}

BENCHMARK_CAPTURE(BM_PresentingMemory100Slides, marvel, "marvel")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_PresentingMemory100Slides, paperPlane, "paperPlane")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_PresentingMemory100Slides, postitNote, "postitNote")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
