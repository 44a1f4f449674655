// One frame of the paperPlane header module at 1024 x 768, with a slide view
// (title and picture) in slot 1, rendered into a QImage. The budget at 24
// frames per second is 41.7 ms.
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleLoader.h"
#include "render/module/ModuleTextField.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace zorv;

namespace {

// Holds the loaded header module with its slide view. The constructor returns only once the module
// has loaded, so root can be used straight away.
struct Theme {
    QGraphicsScene scene{0, 0, 1024, 768};
    // Handed to the scene by addItem(), which then owns it; the same goes for the items hung below
    // it.
    ModuleLoader* loader = new ModuleLoader;
    ModuleClip* root = nullptr;

    Theme() {
        for (const QFileInfo& f : QDir(QStringLiteral(ZORV_SOURCE_DIR "/assets/fonts/faces"))
                                      .entryInfoList({QStringLiteral("*.ttf")}))
            QFontDatabase::addApplicationFont(f.absoluteFilePath());
        FrameClock::instance().setManual(true);
        scene.addItem(loader);
        bool done = false;
        QObject owner;
        // Registered before load(), so a completion raised during that call is caught as well. The
        // handler writes to a local by reference, which the loop below keeps alive until the event
        // has come.
        EventDispatcher::instance().addEventListener(loader, ModuleLoader::EVENT_COMPLETE, &owner,
                                                     QStringLiteral("c"),
                                                     [&](Event&) { done = true; });
        loader->load(
            QStringLiteral(ZORV_SOURCE_DIR "/projectResources/template/paperPlane/header.zam"));
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        root = loader->content();
        // The slide view: a title field and a picture below it, as a slide with a graphic.
        auto* slot = root->findDescendant(QStringLiteral("referenceBg01"));
        auto* view = new QGraphicsRectItem(0, 0, 791, 500, slot);
        view->setPen(Qt::NoPen);
        auto* title = new ModuleTextField(view);
        ModuleTextFormat f;
        f.font = QStringLiteral("Walkway SemiBold");
        f.size = 45;
        f.color = QColor(0xff8400);
        f.align = Qt::AlignHCenter;
        title->setDefaultTextFormat(f);
        title->setWidth(791);
        title->setText(QStringLiteral("Quarterly results beat every forecast we made"));
        title->setY(10);
        QImage picture(600, 300, QImage::Format_RGB32);
        QPainter p(&picture);
        // Covers the whole picture, which matters because a new QImage starts with undefined
        // pixels.
        p.fillRect(picture.rect(), QLinearGradient(0, 0, 600, 300));
        p.setBrush(QColor(0xffcc66));
        p.drawEllipse(200, 50, 200, 200);
        p.end();
        auto* pic = new QGraphicsPixmapItem(QPixmap::fromImage(picture), view);
        // Nearly centred: (791 - 600) / 2 is 95.5. The bottom edge at 450 stays inside the view's
        // height of 500.
        pic->setPos(95, 150);
        // One before the first measured frame, so the first iteration also moves by a single
        // frame.
        root->gotoAndStop(189);
    }
};

void BM_PaperPlaneFrame(benchmark::State& state) {
    // Static, because the library calls this function several times; the module is loaded once, on
    // the first call, when the application object already exists.
    static Theme theme;
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    int frame = 190;
    for (auto _ : state) {
        theme.root->gotoAndStop(frame); // the sheet unfolds and the plane moves
        // Cycles through the 66 frames from 190 to 255, then starts over.
        frame = frame >= 255 ? 190 : frame + 1;
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        theme.scene.render(&p, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PaperPlaneFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

void setUpPresentationDeck(); // PresentationBench.cpp

int main(int argc, char** argv) {
    // Must be set before QApplication is built, which picks its platform plugin then. Offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
    Paths::instance().setStorageFolder(QDir::tempPath() + "/zorv-bench-themes");
    FrameClock::instance().setManual(true);
    // Fills the shared model, so it has to run before the benchmarks that present the deck.
    setUpPresentationDeck();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
