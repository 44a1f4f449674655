// The whole presentation of a fixed deck through each shipped theme, drawn
// frame by frame at 1024 x 768 and at 1920 x 1080 as the presenting screen
// draws it: every frame is one clock step plus a render of the whole stage.
// What a user feels is the slowest frames, so the report gives the median,
// the 99th percentile, the worst frame and how many frames miss the 41.7 ms
// budget of 24 fps. Each is given by wall time and by the CPU time the
// process spent on the frame (its workers' too): on a loaded machine the wall
// time grows with the wait for a core, the CPU time does not.
//
// It also prints a hash over the pixels of every frame ("frames-hash"), so a
// change that must not move a pixel can be checked against the build before
// it. With ZORV_BENCH_FRAMES=<folder> each frame's hash goes to
// <folder>/<theme>.hashes; when <folder>/<theme>.reference holds the hashes of
// another build, frames that differ are written as PNGs beside them, or, when
// ZORV_BENCH_COMPARE=<folder> holds that build's PNG of the frame, compared
// with it (largest channel difference and share of pixels that moved).
//
// ZORV_BENCH_SLOW=<ms> lists the frames slower than that, with the
// CLOCK_MONOTONIC time each began, to find them in `perf record -k
// CLOCK_MONOTONIC`.
#include "BenchDecks.h"
#include "model/EventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "player/engine/BaseThemesController.h"
#include "render/filters/ScaleAnimation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSize>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zorv;

namespace {

constexpr double kBudgetMs = 1000.0 / 24;

// Builds the inner XML of a content slide with a picture. Title and path are placed as raw XML, so
// they must hold no markup characters such as & or <. The two-argument arg() fills both places in
// one pass, so a %2 inside a title would stay as text.
QString pictureSlide(const QString& title, const QString& path, int points) {
    QString xml =
        QStringLiteral("<title>%1</title><image><path>%2</path></image>").arg(title, path);
    xml += QStringLiteral("<points>");
    // Points are numbered from 1: "The team" with points = 1 gives the single line "Point 1 of
    // !!The team!!". Zero leaves an empty points element.
    for (int p = 1; p <= points; ++p)
        xml += QStringLiteral("<point>Point %1 of !!%2!!</point>").arg(p).arg(title);
    return xml + QStringLiteral("</points>");
}

// Returns a ten-slide show: a top slide, the eight content slides below and an end slide. The text
// is fixed apart from the module name, so two runs of a theme get the same input. Editing a
// caption here changes the drawn frames, and hashes kept from an earlier build no longer serve as
// a reference.
QString deck(const QString& module) {
    const QString slides[] = {
        pictureSlide(QStringLiteral("Our new office"), QStringLiteral("Pictures/a.png"), 2),
        QStringLiteral("<title>Sales by quarter</title><charts chartType='normalChart' "
                       "chartName='chart3Dbar' chartAlign='vertical' chartTitle='Sales' "
                       "chartSource='Books' maxChartValue='100' minChartValue='0'>"
                       "<chart value='40' caption='Q1'/><chart value='70' caption='Q2'/>"
                       "<chart value='55' caption='Q3'/><chart value='90' caption='Q4'/>"
                       "</charts><points><point>Best year yet</point></points>"),
        pictureSlide(QStringLiteral("The team"), QStringLiteral("Pictures/b.png"), 1),
        QStringLiteral("<title>Where revenue comes from</title><charts "
                       "chartType='normalChart' chartName='pieChart' chartAlign='vertical' "
                       "chartTitle='Revenue' chartSource='Books' maxChartValue='100' "
                       "minChartValue='0'><chart value='10' caption='Web'/><chart value='20' "
                       "highlight='true' caption='Shops'/><chart value='30' caption='Trade'/>"
                       "</charts>"),
        QStringLiteral("<title>How we grow</title><charts chartType='nonDataChart' "
                       "chartName='chart3dTriangle'><chart chartName='chart3dTriangle' "
                       "width='600' height='320'/></charts>"),
        // Three columns: the show leaves rows of two cells or fewer empty.
        QStringLiteral("<title>Plan for next year</title><table chartType='table'>"
                       "<cell r='0' c='0'>Quarter</cell><cell r='0' c='1'>Goal</cell>"
                       "<cell r='0' c='2'>Owner</cell>"
                       "<cell r='1' c='0'>Q1</cell><cell r='1' c='1'>Hire</cell>"
                       "<cell r='1' c='2'>Ana</cell>"
                       "<cell r='2' c='0'>Q2</cell><cell r='2' c='1'>Open</cell>"
                       "<cell r='2' c='2'>Ben</cell></table>"),
        pictureSlide(QStringLiteral("Opening day"), QStringLiteral("Pictures/c.png"), 2),
        QStringLiteral("<title>Questions?</title><points><point>Ask away</point></points>"),
    };
    QString xml = QStringLiteral("<slides theme='%1'><slide type='top'><title>Quarterly "
                                 "!!review!!</title></slide>")
                      .arg(module);
    for (const QString& s : slides)
        xml += QStringLiteral("<slide type='content'>") + s + QStringLiteral("</slide>");
    return xml + QStringLiteral("<slide type='end'><title>Thank you</title></slide></slides>");
}

// Searches two levels down: the children of the list are taken as categories whatever their tag,
// and the theme elements inside them are compared by module, case-sensitively. The first match in
// document order wins; without one the result is a null element.
QDomElement entryOf(const QDomElement& list, const QString& module) {
    for (QDomElement c = list.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        for (QDomElement t = c.firstChildElement("theme"); !t.isNull();
             t = t.nextSiblingElement("theme"))
            if (t.attribute("module") == module)
                return t;
    return {};
}

struct Run {
    // ms, cpuMs and frameHashes grow together, one entry a frame, so the same index means the same
    // frame in each.
    std::vector<double> ms;
    std::vector<double> cpuMs; // the process's CPU time over the frame
    // The first 16 hex digits of a SHA-1 over the frame digests in playing order, so an extra,
    // missing or swapped frame changes it too.
    QByteArray hash;
    std::vector<QByteArray> frameHashes;
    quint64 filterRenders = 0; // filter effects drawn afresh
};

// Compares the frames of one run with the reference hashes as they are drawn, and gathers the
// totals that present() prints at the end. Without a folder or a reference, frame() does nothing
// and the totals stay zero.
struct FrameCheck {
    // Here module is the label given by present(), which carries the screen size for screens other
    // than 1024 x 768. It names the reference file and the PNGs.
    QString folder, compare, module;
    QStringList reference;
    // worstDiff, movedPixels and pixels cover only frames whose hash differed and whose
    // counterpart picture had the same size. Frames with equal hashes add nothing to them, so the
    // printed share is not a share of the whole show.
    double worstDiff = 0;
    qint64 movedPixels = 0, pixels = 0;
    int differing = 0;

    explicit FrameCheck(const QString& m) : module(m) {
        folder = qEnvironmentVariable("ZORV_BENCH_FRAMES");
        compare = qEnvironmentVariable("ZORV_BENCH_COMPARE");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QFile ref(folder + "/" + module + ".reference");
        // One hash a line, the line number being the frame index. Skipping empty parts drops the
        // piece after the final newline, which would otherwise count as one more frame.
        if (ref.open(QIODevice::ReadOnly))
            reference = QString::fromLatin1(ref.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void frame(int index, const QImage& img, const QByteArray& hex) {
        if (folder.isEmpty() || reference.isEmpty())
            return;
        // A frame past the end of the reference has nothing to match and counts as differing.
        if (index < reference.size() && reference[index].toLatin1() == hex)
            return;
        ++differing;
        // The index is padded to five digits, so frame 42 of marvel becomes marvel-00042.png. The
        // comparison folder must use the same names to be found.
        const QString name = QStringLiteral("%1-%2.png").arg(module).arg(index, 5, 10, QChar('0'));
        if (compare.isEmpty()) {
            img.save(folder + "/" + name);
            return;
        }
        QImage other(compare + "/" + name);
        // A picture that is missing or can't be read loads as a null image of size 0 x 0 and
        // leaves here too. Such a frame is in differing but not in the pixel totals.
        if (other.size() != img.size())
            return;
        // Both images must have the same 32-bit layout before their lines are read as QRgb, and
        // the frame is premultiplied while a loaded PNG need not be.
        other = other.convertToFormat(img.format());
        for (int y = 0; y < img.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                // The difference of a pixel is its largest one among red, green and blue; alpha is
                // left out. (250, 120, 30) against (255, 108, 30) gives 12 and counts as moved,
                // while a difference of exactly 8 does not.
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])),
                                        std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                worstDiff = std::max(worstDiff, double(d));
                movedPixels += d > 8;
            }
        }
        pixels += qint64(img.width()) * img.height();
    }
};

// The sum over the threads of the process, so a frame that keeps two cores busy can show more CPU
// time than wall time. Only the difference between two calls is used.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Plays the whole deck once in one theme: it loads the theme, waits until the controller is ready,
// then steps, draws and hashes frame by frame until the end is reached. The order matters, as
// loading must be over before the first frame is timed.
Run present(const QString& module, const QSize& screen) {
    const QString root = QStringLiteral(ZORV_SOURCE_DIR "/projectResources/");
    // Static, so the theme list is parsed on the first run only and shared by the later ones.
    static const Result<QDomDocument> list = Xml::parseFile(root + "ThemeList.xml", true);
    QDomDocument style, content;
    QFile s(root + "template/" + module + "/theme.xml");
    s.open(QIODevice::ReadOnly);
    style.setContent(s.readAll());
    content.setContent(deck(module));
    auto& model = ZorvModel::instance();
    model.isImageExport = false;
    // The clock is a single instance shared by the runs, so it is reset and given its rate before
    // this run's controller exists. The rate of 24 matches kBudgetMs.
    FrameClock::instance().reset();
    FrameClock::instance().setFrameRate(24);
    const QRectF stage(QPointF(0, 0), QSizeF(screen));
    // The scene rectangle has the pixel size of the image, so render() below maps one scene unit
    // to one pixel without scaling.
    QGraphicsScene scene(stage);
    auto* controller = new BaseThemesController();
    scene.addItem(controller);
    controller->resize(screen.width(), screen.height());
    controller->setAutoPlayTimer(1000);
    controller->start(style, entryOf(list.value().documentElement(), module),
                      root + "template/" + module, content.documentElement());
    // Loading goes on through the event loop while the frame clock is not stepped from here. Each
    // pass handles events for at most about 5 ms before asking again.
    while (!controller->isReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    controller->setAutoPlay(true);

    Run run;
    // Frame hashes and pictures are kept per screen size.
    FrameCheck check(
        screen == QSize(1024, 768)
            ? module
            : QStringLiteral("%1-%2x%3").arg(module).arg(screen.width()).arg(screen.height()));
    // The counter runs on across presentations, so this run's share is the difference taken at the
    // end.
    const quint64 rendersBefore = ScaleAnimation::renders();
    QCryptographicHash all(QCryptographicHash::Sha1);
    QImage img(screen, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    // An unset variable or one that is not a number converts to 0, which turns the listing off.
    const double slowMs = qEnvironmentVariable("ZORV_BENCH_SLOW").toDouble();
    // The cap ends a show that does not reach its end by itself: 20000 frames at 24 a second are
    // about 14 minutes of show.
    for (int f = 0; f < 20000 && !controller->endReached(); ++f) {
        timespec began{};
        clock_gettime(CLOCK_MONOTONIC, &began);
        clock.start();
        const double cpuBefore = processCpuMs();
        // The step comes first, then the events it may have queued, so their effects are in the
        // picture drawn next. tickMs covers both.
        FrameClock::instance().step();
        QCoreApplication::processEvents();
        const double tickMs = double(clock.nsecsElapsed()) / 1e6;
        // The image is reused, so the previous frame must be wiped or it would show through
        // wherever the scene is not opaque.
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&p, stage, stage);
        p.end();
        // Both times are read before hashing and checking, which therefore don't count towards the
        // frame.
        run.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        run.cpuMs.push_back(processCpuMs() - cpuBefore);
        if (slowMs > 0 && run.ms.back() > slowMs)
            std::fprintf(stderr,
                         "%s frame %d: %.1f ms (clock %.1f, drawing %.1f), slide %d, "
                         "sequence %d, zoomed %d, scale animating %d, began %ld.%09ld\n",
                         qPrintable(module), f, run.ms.back(), tickMs, run.ms.back() - tickMs,
                         controller->currentSlideIndex(), controller->currentSequence(),
                         int(controller->isZoomed()), int(ScaleAnimation::isRunning()),
                         long(began.tv_sec), long(began.tv_nsec));
        // With four bytes a pixel the lines have no padding, so the hash covers pixel bytes only:
        // 1024 x 768 gives 3145728 bytes.
        const QByteArray frame = QCryptographicHash::hash(
            QByteArrayView(img.constBits(), img.sizeInBytes()), QCryptographicHash::Sha1);
        all.addData(frame);
        // Cut to 16 digits, the form that frame() expects in a reference file. The running hash
        // above takes the full digest.
        const QByteArray hex = frame.toHex().left(16);
        run.frameHashes.push_back(hex);
        check.frame(f, img, hex);
    }
    run.hash = all.result().toHex().left(16);
    run.filterRenders = ScaleAnimation::renders() - rendersBefore;
    controller->clear();
    // Deleting the item also takes it out of the scene, which is still alive here and would
    // otherwise delete it itself.
    delete controller;
    if (!check.folder.isEmpty()) {
        QFile out(check.folder + "/" + module + ".hashes");
        out.open(QIODevice::WriteOnly);
        for (const QByteArray& h : run.frameHashes)
            out.write(h + '\n');
        if (!check.reference.isEmpty())
            std::fprintf(stderr,
                         "%s: %d frames differ; worst channel difference %.0f, %.3f%% "
                         "of compared pixels moved by more than 8\n",
                         qPrintable(module), check.differing, check.worstDiff,
                         check.pixels ? 100.0 * check.movedPixels / check.pixels : 0.0);
    }
    return run;
}

// Nearest-rank percentile without interpolation; q runs from 0 to 1. Four values at q = 0.5 give
// index 0.5 * 3 + 0.5 = 2, the upper of the two middle ones, and q = 1 gives the largest. The
// vector is taken by value because sorting must not disturb the caller's frame order.
double percentile(std::vector<double> v, double q) {
    // Must come before the index is worked out, since size() - 1 would wrap round on an empty
    // vector.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

double overBudget(const std::vector<double>& v) {
    return double(std::count_if(v.begin(), v.end(), [](double ms) { return ms > kBudgetMs; }));
}

// The time the library reports spans the whole of present(), loading and hashing included. The
// figures for single frames are in the counters, taken from the last run.
void BM_WholePresentation(benchmark::State& state, const char* module, QSize screen) {
    Run run;
    for (auto _ : state)
        run = present(QString::fromLatin1(module), screen);
    state.counters["frames"] = double(run.ms.size());
    state.counters["median_ms"] = percentile(run.ms, 0.5);
    state.counters["p99_ms"] = percentile(run.ms, 0.99);
    state.counters["worst_ms"] = percentile(run.ms, 1.0);
    state.counters["over_budget"] = overBudget(run.ms);
    state.counters["cpu_median_ms"] = percentile(run.cpuMs, 0.5);
    state.counters["cpu_p99_ms"] = percentile(run.cpuMs, 0.99);
    state.counters["cpu_worst_ms"] = percentile(run.cpuMs, 1.0);
    state.counters["cpu_over_budget"] = overBudget(run.cpuMs);
    std::fprintf(stderr, "frames-hash %s %dx%d %s\n", module, screen.width(), screen.height(),
                 run.hash.constData());
    std::fprintf(stderr, "filter-renders %s %llu\n", module,
                 static_cast<unsigned long long>(run.filterRenders));
}
// The theme argument is both pasted into the benchmark name and turned into the module string, so
// it must be a valid identifier and equal the theme's folder name under template. One iteration is
// one full show.
#define ZORV_PRESENTATION(theme)                                                                   \
    BENCHMARK_CAPTURE(BM_WholePresentation, theme##_1024x768, #theme, QSize(1024, 768))            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1);                                                                           \
    BENCHMARK_CAPTURE(BM_WholePresentation, theme##_1920x1080, #theme, QSize(1920, 1080))          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)
ZORV_PRESENTATION(marvel);
ZORV_PRESENTATION(paperPlane);
ZORV_PRESENTATION(postitNote);

} // namespace

// The deck's pictures and the diagram library, as the presenting screen has them.
void setUpPresentationDeck() {
    auto& model = ZorvModel::instance();
    // These keys must equal the path texts in deck(), as the pictures are entered in the model
    // under them.
    const char* names[] = {"Pictures/a.png", "Pictures/b.png", "Pictures/c.png"};
    for (int i = 0; i < 3; ++i)
        model.arrAllImages.insert(
            QString::fromLatin1(names[i]),
            ImageCacheEntry{bench::photo(i + 1), QString::fromLatin1(names[i]), true});
    static const Result<QDomDocument> diagrams =
        Xml::parseFile(QStringLiteral(ZORV_SOURCE_DIR "/assets/xml/NonDataChartXml.xml"), true);
    model.xmlNonDataChart = diagrams.value().documentElement();
}
