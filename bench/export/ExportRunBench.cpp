// The whole export run as the user starts it from the popup: the show played
// off screen through a shipped theme (50 steps, one snapshot each), the PDF
// writer and the save into the documents folder. Beside it, where LibreOffice
// is installed, LibreOffice turning the equivalent PPTX (the same 50 pictures)
// into a PDF; its counter "vs_export_run" is its time over the export run's.
//
// The 100-slide deck with 50 photos (1600 x 1200 JPEG files in the working
// folder, decoded by the run as the app decodes them) is exported as PDF and
// as PPTX; its peak memory is the process's: run one of them alone under
// /usr/bin/time -v (--benchmark_filter=ExportRun100Slides/pdf).
//
// The same deck goes through every shipped theme as PDF (ExportTheme100Slides),
// each against its encoding floor: the time to JPEG-encode that run's own
// snapshots alone (taken back out of its PDF with pdfimages), on one thread.
// Beside the wall time it gives the CPU time and the run's peak memory.
#include "ExportRunBench.h"

#include "BenchDecks.h"
#include "BenchMemory.h"
#include "export/ExportLocation.h"
#include "export/ExportType.h"
#include "export/ZorvExport.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "player/engine/SnapshotEncoder.h"
#include "store/server/DocPermissionEnforcer.h"
#include "ui/panels/CallBack.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <map>
#include <sys/resource.h>

namespace {

using namespace zorv;

constexpr int kContentSlides = 48; // with the intro and the end: 50 steps

QString root() {
    return QStringLiteral(ZORV_SOURCE_DIR "/projectResources/");
}

QDomElement themeEntry(const QString& module) {
    static const Result<QDomDocument> list = Xml::parseFile(root() + "ThemeList.xml", true);
    for (QDomElement c = list.value().documentElement().firstChildElement(); !c.isNull();
         c = c.nextSiblingElement())
        for (QDomElement t = c.firstChildElement("theme"); !t.isNull();
             t = t.nextSiblingElement("theme"))
            if (t.attribute("module") == module)
                return t;
    return {};
}

constexpr int kLongDeckSlides = 100;
constexpr int kLongDeckPictures = kLongDeckSlides / 2;

QByteArray photoJpeg(int seed) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bench::photo(seed, 60, quint32(seed + 1)).save(&buffer, "JPEG", 85);
    return bytes;
}

// The long deck's photos as files of the open presentation's working folder.
void writeLongDeckPictures() {
    const QString folder = DocPermissionEnforcer::workingFolder() + QStringLiteral("/Pictures");
    QDir().mkpath(folder);
    for (int i = 0; i < kLongDeckPictures; ++i) {
        QFile file(folder + QStringLiteral("/p%1.jpg").arg(i));
        if (file.exists())
            continue;
        file.open(QIODevice::WriteOnly);
        file.write(photoJpeg(i));
    }
}

void loadLongDeck(const QString& module = QStringLiteral("marvel")) {
    static QHash<QString, Result<QDomDocument>> decks;
    if (!decks.contains(module))
        decks.insert(module, Xml::parse(bench::longDeck(kLongDeckSlides, QStringLiteral("jpg"),
                                                        QStringLiteral(" theme='%1'").arg(module))
                                            .toUtf8(),
                                        true));
    writeLongDeckPictures();
    ZorvModel::instance().xmlDocContent = decks[module].value().documentElement();
}

void loadPresentation() {
    static Result<QDomDocument> content = [] {
        QString xml = QStringLiteral("<slides theme='marvel'><slide type='top'>"
                                     "<title>Quarterly !!review!!</title></slide>");
        for (int i = 0; i < kContentSlides; ++i)
            xml += QStringLiteral("<slide type='content'><title>Step %1: growth in region "
                                  "%2</title></slide>")
                       .arg(i + 1)
                       .arg(i % 7 + 1);
        xml += QStringLiteral("<slide type='end'><title>Thank you</title></slide></slides>");
        return Xml::parse(xml.toUtf8(), true);
    }();
    ZorvModel::instance().xmlDocContent = content.value().documentElement();
}

// One export from the popup's choices to the file; false when it did not end well.
bool g_picturesMissing = false;

bool exportOnce(const QString& type = Constants::STR_EXPORT_TYPE_PDF,
                const QString& module = QStringLiteral("marvel")) {
    ZorvModel::instance().isImageExport = false;
    ZorvExport popup;
    popup.setWidth(600);
    popup.setThemeSource(themeEntry(module), root() + "template/" + module);
    CallBack queued;
    bool closed = false;
    auto& d = EventDispatcher::instance();
    d.addEventListener(&popup, EventConstants::EVENT_PROGRESS_BAR_UPDATE, &popup,
                       QStringLiteral("bench"), [&queued](Event& e) {
                           const CallBack work = e.data.value("funCall").value<CallBack>();
                           if (work)
                               queued = work;
                       });
    d.addEventListener(&popup, QZEventConstants::EVENT_CLOSE, &popup, QStringLiteral("bench"),
                       [&closed](Event&) { closed = true; });
    popup.locationView()->choose(Constants::STR_EXPORT_LOC_DOCUMENT);
    popup.typeView()->choose(type);
    if (!queued)
        return false;
    queued({});
    for (int f = 0; f < 400000 && !closed; ++f) {
        QCoreApplication::processEvents();
        FrameClock::instance().step();
    }
    g_picturesMissing = popup.notices().contains(QStringLiteral("exportpicturemissing"));
    return closed && popup.lastNotice() == type + QStringLiteral(" export success");
}

QString exportedFile(const QString& type) {
    return ManageModel::instance().docsStorageDirectory() + QLatin1Char('/') +
           ZorvExport::exportFileName(type);
}

double g_exportRunMs = 0;

void BM_ExportRunPdf50Steps(benchmark::State& state) {
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        loadPresentation();
        timer.start();
        if (!exportOnce())
            state.SkipWithError("the export did not end with its file");
        total += timer.elapsed();
    }
    if (state.iterations() > 0)
        g_exportRunMs = double(total) / double(state.iterations());
}

void BM_LibreOfficePptxToPdf50Steps(benchmark::State& state) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        state.SkipWithError("LibreOffice is not installed");
        return;
    }
    // The same snapshots, exported as PowerPoint.
    loadPresentation();
    QTemporaryDir dir;
    QFile pptx(dir.filePath("steps.pptx"));
    if (!exportOnce(Constants::STR_EXPORT_TYPE_PPTX) ||
        !QFile::copy(exportedFile(Constants::STR_EXPORT_TYPE_PPTX), pptx.fileName())) {
        state.SkipWithError("no PPTX to convert");
        return;
    }
    // A profile of its own, so that parallel runs and a user's LibreOffice stay apart.
    const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        const int rc = QProcess::execute(office, {"-env:UserInstallation=" + profile, "--headless",
                                                  "--convert-to", "pdf", "--outdir", dir.path(),
                                                  pptx.fileName()});
        total += timer.elapsed();
        if (rc != 0 || !QFile::exists(dir.filePath("steps.pdf")))
            state.SkipWithError("LibreOffice made no PDF");
    }
    if (state.iterations() > 0 && g_exportRunMs > 0)
        state.counters["vs_export_run"] =
            double(total) / double(state.iterations()) / g_exportRunMs;
}

void BM_ExportRun100Slides(benchmark::State& state, const char* type) {
    const QString kind = QString::fromLatin1(type).toUpper();
    for (auto _ : state) {
        state.PauseTiming();
        loadLongDeck();
        state.ResumeTiming();
        if (!exportOnce(kind))
            state.SkipWithError("the export did not end with its file");
    }
    state.counters["pictures_missing"] = g_picturesMissing ? 1 : 0;
    state.counters["file_MB"] = double(QFileInfo(exportedFile(kind)).size()) / (1 << 20);
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The JPEG snapshots of a PDF, decoded.
QList<QImage> snapshotsOf(const QString& pdf) {
    QTemporaryDir dir;
    QList<QImage> out;
    if (QProcess::execute(QStringLiteral("pdfimages"),
                          {QStringLiteral("-j"), pdf, dir.filePath(QStringLiteral("s"))}) != 0)
        return out;
    QDir folder(dir.path());
    for (const QString& name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        out << QImage(folder.filePath(name));
    return out;
}

std::map<QString, double>& exportSeconds() {
    static std::map<QString, double> seconds;
    return seconds;
}

void BM_ExportTheme100Slides(benchmark::State& state, const char* theme) {
    const QString module = QString::fromLatin1(theme);
    QElapsedTimer clock;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loadLongDeck(module);
        // The peak from here on is this run's own.
        bench::resetPeak();
        state.ResumeTiming();
        clock.start();
        const double cpuBefore = processCpuSeconds();
        if (!exportOnce(Constants::STR_EXPORT_TYPE_PDF, module))
            state.SkipWithError("the export did not end with its file");
        wall = double(clock.nsecsElapsed()) / 1e9;
        cpu = processCpuSeconds() - cpuBefore;
    }
    state.counters["peak_MB"] = bench::peakMb();
    state.counters["cpu_s"] = cpu;
    const QList<QImage> snapshots = snapshotsOf(exportedFile(Constants::STR_EXPORT_TYPE_PDF));
    if (snapshots.isEmpty()) {
        state.SkipWithError("no snapshots read back (pdfimages)");
        return;
    }
    const double floorBefore = processCpuSeconds();
    for (const QImage& picture : snapshots)
        benchmark::DoNotOptimize(SnapshotEncoder::encode(picture).size());
    const double floor = processCpuSeconds() - floorBefore;
    state.counters["snapshots"] = double(snapshots.size());
    state.counters["floor_s"] = floor;
    state.counters["x_floor"] = wall / floor;
    state.counters["cpu_x_floor"] = cpu / floor;
    exportSeconds()[module] = wall;
    if (exportSeconds().count(QStringLiteral("marvel")))
        state.counters["x_marvel"] = wall / exportSeconds()[QStringLiteral("marvel")];
}

BENCHMARK_CAPTURE(BM_ExportTheme100Slides, marvel, "marvel")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ExportTheme100Slides, paperPlane, "paperPlane")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ExportTheme100Slides, postitNote, "postitNote")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ExportRun100Slides, pdf, "pdf")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ExportRun100Slides, pptx, "pptx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ExportRunPdf50Steps)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibreOfficePptxToPdf50Steps)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

namespace zorv::bench {

// The run needs folders of its own and the hand-driven clock.
void prepareExportRun(const QString& folder) {
    Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
    Paths::instance().setStorageFolder(folder + QStringLiteral("/storage"));
    Paths::instance().setDocumentsFolder(folder + QStringLiteral("/documents"));
    QDir().mkpath(folder + QStringLiteral("/storage"));
    QDir().mkpath(folder + QStringLiteral("/documents"));
    ManageModel::instance().strDocName = QStringLiteral("Review.zorv");
    ManageModel::instance().arrDocFileExtensions = QStringList{QStringLiteral("zorv")};
    ManageModel::instance().objTheme.setUniversalMode(false);
    FrameClock::instance().setManual(true);
}

} // namespace zorv::bench
