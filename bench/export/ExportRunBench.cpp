// The whole export run as the user starts it from the popup: the show played
// off screen through a shipped theme (50 steps, one snapshot each), the PDF
// writer and the save into the documents folder. Beside it, where LibreOffice
// is installed, LibreOffice turning the equivalent PPTX (the same 50 pictures)
// into a PDF; its counter "vs_export_run" is its time over the export run's.
#include "ExportRunBench.h"

#include "export/ExportLocation.h"
#include "export/ExportType.h"
#include "export/ImageExportManager.h"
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
#include "ui/panels/CallBack.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

using namespace zorv;

constexpr int kContentSlides = 48; // with the intro and the end: 50 steps

QString root() {
    return QStringLiteral(ZORV_SOURCE_DIR "/projectResources/");
}

QDomElement marvelEntry() {
    static const Result<QDomDocument> list = Xml::parseFile(root() + "ThemeList.xml", true);
    for (QDomElement c = list.value().documentElement().firstChildElement(); !c.isNull();
         c = c.nextSiblingElement())
        for (QDomElement t = c.firstChildElement("theme"); !t.isNull();
             t = t.nextSiblingElement("theme"))
            if (t.attribute("module") == QLatin1String("marvel"))
                return t;
    return {};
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
bool exportOnce() {
    loadPresentation();
    ZorvModel::instance().isImageExport = false;
    ZorvExport popup;
    popup.setWidth(600);
    popup.setThemeSource(marvelEntry(), root() + "template/marvel");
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
    popup.typeView()->choose(Constants::STR_EXPORT_TYPE_PDF);
    if (!queued)
        return false;
    queued({});
    for (int f = 0; f < 200000 && !closed; ++f) {
        QCoreApplication::processEvents();
        FrameClock::instance().step();
    }
    return closed && popup.lastNotice() == QLatin1String("PDF export success");
}

double g_exportRunMs = 0;

void BM_ExportRunPdf50Steps(benchmark::State& state) {
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        if (!exportOnce())
            state.SkipWithError("the export did not end with its file");
        total += timer.elapsed();
    }
    state.counters["snapshots"] = double(ZorvModel::instance().arrAllSnapShots.size());
    if (state.iterations() > 0)
        g_exportRunMs = double(total) / double(state.iterations());
}

void BM_LibreOfficePptxToPdf50Steps(benchmark::State& state) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        state.SkipWithError("LibreOffice is not installed");
        return;
    }
    if (ZorvModel::instance().arrAllSnapShots.size() < 50 && !exportOnce()) {
        state.SkipWithError("no snapshots to convert");
        return;
    }
    QTemporaryDir dir;
    ImageExportManager writer;
    writer.init(ZorvModel::instance().arrAllSnapShots);
    QFile pptx(dir.filePath("steps.pptx"));
    if (!pptx.open(QIODevice::WriteOnly) || pptx.write(writer.bytes()) != writer.bytes().size()) {
        state.SkipWithError("cannot write the PPTX");
        return;
    }
    pptx.close();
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
