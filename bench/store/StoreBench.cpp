// Opening and saving a presentation of 100 slides with 50 pictures through
// the document store, and building the server's upload batches for it; and
// opening presentations of 500 to 10,000 slides up to their outline laid
// out, whose cost must grow no faster than the slides, with the memory it takes;
// and hostile packages (floods of tiny elements, too many slides) refused, with
// the memory they took at the peak and what stays held after the refusal.
#include "BenchMemory.h"
#include "editor/Slide.h"
#include "model/ContentLimits.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/HeapRelease.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "store/AIRWebConstants.h"
#include "store/AIRWebController.h"
#include "store/package/PackageZip.h"
#include "store/package/ZipBatchArchive.h"
#include "store/server/UpdateDocumentFilesZip.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace zorv;

namespace {

constexpr int kSlides = 100;
constexpr int kPictures = 50;

// A photo-like picture: a gradient with grain, so JPEG cannot squeeze it to nothing.
QImage photo(quint32 seed) {
    QImage image(1024, 768, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 g = rng.generate();
            const int base = (x * 255 / image.width() + y * 255 / image.height()) / 2;
            line[x] = qRgb(qBound(0, base + int(g & 0x1f) - 16, 255),
                           qBound(0, base + int((g >> 8) & 0x1f) - 16, 255),
                           qBound(0, 255 - base + int((g >> 16) & 0x1f) - 16, 255));
        }
    }
    return image;
}

QByteArray jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

struct Deck {
    QTemporaryDir dir;
    std::unique_ptr<AIRWebController> store;
    QList<PackageFileEntry> parts;
    QList<QImage> bitmaps;
    QList<QByteArray> pictureBytes;
    qint64 packageBytes = 0;
    int events = 0;

    Deck() {
        Paths::instance().setStorageFolder(dir.path() + QStringLiteral("/storage"));
        Paths::instance().setDocumentsFolder(dir.path() + QStringLiteral("/documents"));
        QDir().mkpath(dir.path() + QStringLiteral("/storage"));
        auto& model = ManageModel::instance();
        model.strAppType = QStringLiteral("zorv");
        model.arrDocFileExtensions = {QStringLiteral("zorv")};

        store = std::make_unique<AIRWebController>();
        store->setDocumentFile(QStringLiteral("content.xml"), QString());
        store->setDocumentFile(QStringLiteral("manifest.xml"), QStringLiteral("META-INF/"));
        store->setTemporaryFolder(AIRWebController::defaultTemporaryFolder());
        for (const EventName& type :
             {AIRWebConstants::EVENT_DOC_XML_LOADED, AIRWebConstants::EVENT_SAVE_COMPLETE})
            EventDispatcher::instance().addEventListener(store.get(), type, store.get(),
                                                         QStringLiteral("bench"),
                                                         [this](Event&) { ++events; });

        QString content = QStringLiteral("<slides theme=\"marvel\">");
        QString manifest = QStringLiteral("<manifest>");
        const QString working = *store->temporaryFolder();
        for (int i = 0; i < kSlides; ++i) {
            const QString type = i == 0             ? QStringLiteral("top")
                                 : i == kSlides - 1 ? QStringLiteral("end")
                                                    : QStringLiteral("content");
            content += QStringLiteral(
                           "<slide type=\"%1\"><title>Slide %2 with a !!highlight!!</title><points>"
                           "<point>First point of slide %2</point><point>Second point</point>"
                           "<point>Third point</point></points>")
                           .arg(type)
                           .arg(i);
            if (i > 0 && i <= kPictures) {
                const QString path =
                    QStringLiteral("Pictures/_QVRN_%1.png").arg(i, 26, 16, QLatin1Char('0'));
                content += QStringLiteral("<image><path>%1</path></image>").arg(path);
                manifest += QStringLiteral("<file path=\"%1\" type=\"image/jpeg\"/>").arg(path);
                const QImage image = photo(quint32(i));
                bitmaps.append(image);
                pictureBytes.append(jpeg(image));
                QDir().mkpath(working + QStringLiteral("/Pictures"));
                QFile f(working + QLatin1Char('/') + path);
                f.open(QIODevice::WriteOnly);
                f.write(pictureBytes.last());
            }
            content += QStringLiteral("</slide>");
        }
        content += QStringLiteral("</slides>");
        manifest += QStringLiteral("</manifest>");
        parts = {{QStringLiteral("content.xml"), QDomNode(Xml::parse(content).value())},
                 {QStringLiteral("meta.xml"), QDomNode(Xml::parse(QByteArray("<meta/>")).value())},
                 {QStringLiteral("META-INF/manifest.xml"), QDomNode(Xml::parse(manifest).value())}};
        store->initFileSave(false, false, QStringLiteral("Deck"), parts, {});
        packageBytes =
            QFileInfo(model.docsStorageDirectory() + QStringLiteral("/Deck.zorv")).size();
        store->getRecentDocumentsList();
    }
};

Deck& deck() {
    static Deck d;
    return d;
}

void BM_OpenPresentation(benchmark::State& state) {
    Deck& d = deck();
    for (auto _ : state) {
        const int before = d.events;
        d.store->initOpenLocalFile(QStringLiteral("Deck.zorv"));
        if (d.events != before + 1)
            state.SkipWithError("the open did not answer");
    }
    state.SetBytesProcessed(state.iterations() * d.packageBytes);
    state.counters["package_MB"] = double(d.packageBytes) / 1e6;
}
BENCHMARK(BM_OpenPresentation)->Unit(benchmark::kMillisecond);

void BM_SaveLocal(benchmark::State& state) {
    Deck& d = deck();
    for (auto _ : state) {
        const int before = d.events;
        d.store->initFileSave(false, false, QStringLiteral("Deck"), d.parts, {});
        if (d.events != before + 1)
            state.SkipWithError("the save did not answer");
    }
    state.SetBytesProcessed(state.iterations() * d.packageBytes);
}
BENCHMARK(BM_SaveLocal)->Unit(benchmark::kMillisecond);

// The upload batches of a server save: the parts and 50 pictures handed over
// as bitmaps (each encoded as JPEG at quality 100, as the save does).
void BM_ServerBatchesFromBitmaps(benchmark::State& state) {
    Deck& d = deck();
    qint64 sent = 0;
    int batches = 0;
    for (auto _ : state) {
        sent = 0;
        batches = 0;
        ZipBatchArchive archive;
        auto flush = [&] {
            const QByteArray base64 = archive.serialise().toBase64();
            benchmark::DoNotOptimize(base64.data());
            sent += base64.size();
            ++batches;
            archive = ZipBatchArchive();
        };
        QList<PackageFileEntry> entries = d.parts;
        for (int i = 0; i < d.bitmaps.size(); ++i)
            entries.append({QStringLiteral("Pictures/p%1.png").arg(i), d.bitmaps.at(i)});
        for (const PackageFileEntry& e : entries) {
            archive.add(e.fileName, *UpdateDocumentFilesZip::entryBytes(e));
            if (archive.serialisedSize() > UpdateDocumentFilesZip::INT_BATCH_LIMIT)
                flush();
        }
        if (!archive.isEmpty())
            flush();
    }
    state.counters["batches"] = batches;
    state.counters["sent_MB"] = double(sent) / 1e6;
}
BENCHMARK(BM_ServerBatchesFromBitmaps)->Unit(benchmark::kMillisecond);

// A package of n slides, of three points each or of a title alone, saved
// through the store.
void saveSlides(Deck& d, int n, const QString& name, bool withPoints = true) {
    const QString points = withPoints ? QStringLiteral("<points><point>One</point><point>Two"
                                                       "</point><point>Three</point></points>")
                                      : QString();
    QString content = QStringLiteral("<slides theme=\"marvel\">");
    for (int i = 0; i < n; ++i)
        content += QStringLiteral("<slide type=\"%1\"><title>Slide %2</title>%3</slide>")
                       .arg(i == 0       ? QStringLiteral("top")
                            : i == n - 1 ? QStringLiteral("end")
                                         : QStringLiteral("content"))
                       .arg(i)
                       .arg(points);
    content += QStringLiteral("</slides>");
    const QList<PackageFileEntry> parts{
        {QStringLiteral("content.xml"), QDomNode(Xml::parse(content).value())},
        {QStringLiteral("META-INF/manifest.xml"),
         QDomNode(Xml::parse(QByteArray("<manifest/>")).value())}};
    d.store->initFileSave(false, false, name, parts, {});
}

// Each open's content.xml as the store hands it over, into content.
void keepContent(Deck& d, const QString& listener, QString& content) {
    EventDispatcher::instance().addEventListener(
        d.store.get(), AIRWebConstants::EVENT_DOC_XML_LOADED, d.store.get(), listener,
        [&content](Event& e) {
            content = e.data.value(QStringLiteral("xmlData"))
                          .toMap()
                          .value(QStringLiteral("/content.xml"))
                          .toString();
        });
}

// Memory freed before goes back to the system first, so the peak is the
// coming open's own.
void resetPeakMemory() {
    HeapRelease::giveBack();
    bench::resetPeak();
}

// The open as the shell does it: the store's answer, the content parsed and
// checked against its limits, the outline laid out in a view of a phone's
// size. Peak memory is the process's resident peak while it opens.
void openSlides(benchmark::State& state, bool withPoints) {
    Deck& d = deck();
    const int n = int(state.range(0));
    const QString name = QStringLiteral("Slides%1%2").arg(n).arg(withPoints ? "p" : "");
    saveSlides(d, n, name, withPoints);
    d.store->getRecentDocumentsList();
    QString content;
    keepContent(d, QStringLiteral("slides"), content);
    QGraphicsScene scene(0, 0, 800, 600);
    int rows = 0;
    double peak = 0;
    double added = 0;
    for (auto _ : state) {
        const double before = bench::residentMb();
        resetPeakMemory();
        d.store->initOpenLocalFile(name + QStringLiteral(".zorv"));
        const Result<QDomDocument> parsed = Xml::parse(content, true);
        if (!parsed.ok() ||
            !ContentLimits::checkContent(parsed.value().documentElement()).isEmpty()) {
            state.SkipWithError("the presentation did not open");
            break;
        }
        auto* outline = new Slide();
        scene.addItem(outline);
        outline->setMinHeight(600);
        outline->setWidth(600);
        outline->setData(parsed.value().documentElement());
        // What the event loop does before the first frame: the scene indexes the rows.
        QCoreApplication::processEvents();
        rows = int(outline->rows().size());
        peak = std::max(peak, bench::peakMb());
        added = std::max(added, bench::peakMb() - before);
        outline->clear();
        delete outline;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EventDispatcher::instance().removeEventListener(d.store.get(),
                                                    AIRWebConstants::EVENT_DOC_XML_LOADED,
                                                    d.store.get(), QStringLiteral("slides"));
    state.SetComplexityN(n);
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = peak;
    state.counters["open_MB"] = added;
    state.counters["us_per_slide"] =
        benchmark::Counter(double(n) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}

// Slides of a title and three points each.
void BM_OpenSlides(benchmark::State& state) {
    openSlides(state, true);
}
BENCHMARK(BM_OpenSlides)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Slides of one line each, a title alone.
void BM_OpenOneLineSlides(benchmark::State& state) {
    openSlides(state, false);
}
BENCHMARK(BM_OpenOneLineSlides)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A package whose content.xml is the given text, in the documents folder.
void writePackage(Deck& d, const QString& name, const QByteArray& content) {
    QTemporaryDir folder;
    QFile f(folder.path() + QStringLiteral("/content.xml"));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    QDir().mkpath(folder.path() + QStringLiteral("/META-INF"));
    QFile m(folder.path() + QStringLiteral("/META-INF/manifest.xml"));
    m.open(QIODevice::WriteOnly);
    m.write("<manifest/>");
    m.close();
    PackageZip::packToFile(folder.path(), ManageModel::instance().docsStorageDirectory() +
                                              QLatin1Char('/') + name + QStringLiteral(".zorv"));
    d.store->getRecentDocumentsList();
}

// The hostile content of one package: one point of one slide flooded with a
// unit up to the part bound, or too many slides.
QByteArray hostileContent(int kind) {
    const QByteArray head = "<slides><slide type=\"content\"><title>t</title><points><point>";
    const QByteArray tail = "</point></points></slide></slides>";
    const auto flood = [&](const QByteArray& unit) {
        const qint64 room = ContentLimits::kMaxPartBytes - head.size() - tail.size();
        return head + unit.repeated(int(room / unit.size())) + tail;
    };
    switch (kind) {
    case 0:
        return flood("<a/>");
    case 1:
        return flood("<a/>x");
    case 2:
        return flood("<a b=\"\"/>");
    default:
        // Within the tree bounds, past the slide bound: read whole, then refused.
        return "<slides>" + QByteArray("<slide><title>t</title></slide>").repeated(100000) +
               "</slides>";
    }
}

// The open as the shell does it, of a package it must refuse: the peak of
// memory while it is read and what stays held once it is refused.
void BM_RefuseHostilePackage(benchmark::State& state) {
    Deck& d = deck();
    const int kind = int(state.range(0));
    const QString name = QStringLiteral("Hostile%1").arg(kind);
    const QByteArray bytes = hostileContent(kind);
    writePackage(d, name, bytes);
    const qint64 packageBytes = QFileInfo(ManageModel::instance().docsStorageDirectory() +
                                          QLatin1Char('/') + name + QStringLiteral(".zorv"))
                                    .size();
    QString content;
    keepContent(d, QStringLiteral("hostile"), content);
    double peak = 0, held = 0;
    QString message;
    for (auto _ : state) {
        const double before = bench::residentMb();
        resetPeakMemory();
        d.store->initOpenLocalFile(name + QStringLiteral(".zorv"));
        const Result<QDomDocument> parsed = ContentLimits::parseContent(content);
        content.clear();
        content.squeeze();
        if (parsed.ok()) {
            state.SkipWithError("the hostile package opened");
            break;
        }
        message = parsed.error();
        peak = bench::peakMb() - before;
        held = bench::residentMb() - before;
    }
    EventDispatcher::instance().removeEventListener(d.store.get(),
                                                    AIRWebConstants::EVENT_DOC_XML_LOADED,
                                                    d.store.get(), QStringLiteral("hostile"));
    // The goals: a refused package never takes 300 MB, and gives back all
    // but 50 MB of what it took.
    if (peak >= 300 || held >= 50)
        state.SkipWithError("the refused package took or kept too much memory");
    state.SetLabel(message.left(80).toStdString());
    state.counters["package_KB"] = double(packageBytes) / 1024;
    state.counters["peak_MB"] = peak;
    state.counters["held_MB"] = held;
}
BENCHMARK(BM_RefuseHostilePackage)
    ->ArgName("flood")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    deck();
    std::printf("presentation: %d slides, %d pictures, package %.1f MB\n", kSlides, kPictures,
                double(deck().packageBytes) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
