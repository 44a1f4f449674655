// Building the PDF and the PPTX of an export from 50 snapshots of 1024 x 768
// (JPEG, quality 100) and saving them, against copying the same bytes into
// one file.
#include "ExportRunBench.h"
#include "export/ImageExportManager.h"
#include "export/PdfExport.h"
#include "platform/AtomicFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSnapshots = 50;

// A theme-like step: gradient stage, a photo-like panel, a title and points.
QByteArray snapshot(int index) {
    // The picture depends on the index alone: it sets the hue (index 10 gives 370 % 360 = 10), the
    // random seed and the texts, so runs encode the same content.
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = QColor::fromHsv((index * 37) % 360, 150, 190);
    QLinearGradient stage(0, 0, 1024, 768);
    stage.setColorAt(0, base.lighter(140));
    stage.setColorAt(1, base.darker(160));
    p.fillRect(image.rect(), stage);
    QRandomGenerator random(static_cast<quint32>(index + 1));
    const QRect photo(560, 200, 400, 300);
    // Blobs are centred inside the panel but reach up to 43 pixels further; the clip cuts them at
    // its edge. It has to be lifted again before the texts, which lie outside the panel.
    p.setClipRect(photo);
    p.fillRect(photo, QColor(70, 110, 150));
    for (int i = 0; i < 400; ++i) {
        const QPointF centre(photo.x() + random.bounded(photo.width()),
                             photo.y() + random.bounded(photo.height()));
        const qreal radius = 4 + random.bounded(40);
        QRadialGradient blob(centre, radius);
        blob.setColorAt(0, QColor::fromHsv(random.bounded(360), 120 + random.bounded(100),
                                           120 + random.bounded(130), 180));
        blob.setColorAt(1, Qt::transparent);
        p.setBrush(blob);
        p.setPen(Qt::NoPen);
        p.drawEllipse(centre, radius, radius);
    }
    p.setClipping(false);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(60);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(60, 60, 900, 110), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quarterly review, step %1").arg(index + 1));
    font.setPixelSize(30);
    font.setBold(false);
    p.setFont(font);
    // Rows start 64 pixels apart and are 56 high, so the last spans 476 to 532. They end at x =
    // 540, left of the panel at 560.
    for (int line = 0; line < 5; ++line)
        p.drawText(QRect(70, 220 + line * 64, 470, 56), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("\u2022 Point %1: growth in region %2").arg(line + 1).arg(index));
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

// Drawn and encoded once, on the first call, then shared by reference. Drawing text needs the
// application object, so the first call must come after main has made it.
const QList<QByteArray>& snapshots() {
    static const QList<QByteArray> list = [] {
        QList<QByteArray> l;
        for (int i = 0; i < kSnapshots; ++i)
            l.append(snapshot(i));
        return l;
    }();
    return list;
}

qint64 totalBytes() {
    qint64 total = 0;
    for (const QByteArray& b : snapshots())
        total += b.size();
    return total;
}

// One temporary folder serves all targets and is removed at process exit. Names are fixed, so each
// iteration replaces the file of the one before.
QString target(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void BM_CopyIntoOneFile(benchmark::State& state) {
    const QString path = target("copy.bin");
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("cannot write");
        for (const QByteArray& b : snapshots())
            file.write(b);
        file.close();
    }
    // All four benchmarks count the JPEG input, not the size of the file written, so their rates
    // compare directly.
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

// The write takes the whole content at once, so joining the snapshots in memory is part of the
// measured time. It saves the same way as the PDF and PPTX benchmarks, which makes it their closer
// baseline.
void BM_CopyIntoOneFileAtomically(benchmark::State& state) {
    const QString path = target("copy-atomic.bin");
    for (auto _ : state) {
        QByteArray all;
        all.reserve(totalBytes());
        for (const QByteArray& b : snapshots())
            all += b;
        if (zorv::AtomicFile::write(path, all).failed())
            state.SkipWithError("cannot write");
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void BM_PdfBuildAndSave(benchmark::State& state) {
    const QString path = target("export.pdf");
    for (auto _ : state) {
        // Built anew in each iteration; an empty result counts as a failure, just like a failed
        // save.
        const QByteArray pdf = zorv::PdfExport::build(snapshots(), 160);
        if (pdf.isEmpty() || zorv::AtomicFile::write(path, pdf).failed())
            state.SkipWithError("PDF failed");
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void BM_PptxBuildAndSave(benchmark::State& state) {
    const QString path = target("export.pptx");
    for (auto _ : state) {
        // A fresh writer each time, so no iteration starts with the slides of the last one.
        zorv::ImageExportManager writer;
        writer.init(snapshots());
        if (writer.bytes().isEmpty() || zorv::AtomicFile::write(path, writer.bytes()).failed())
            state.SkipWithError("PPTX failed");
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

BENCHMARK(BM_CopyIntoOneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyIntoOneFileAtomically)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfBuildAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PptxBuildAndSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be set before. A value given by the user stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folders;
    // Sets up the export run benchmarks linked into this same program, so it must precede the run.
    // The temporary folder outlives them, as it is removed only when main returns.
    zorv::bench::prepareExportRun(folders.path());
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("snapshots", std::to_string(kSnapshots));
    // This call also builds the snapshots, which keeps their drawing and encoding out of the first
    // benchmark's time.
    benchmark::AddCustomContext("snapshot_bytes", std::to_string(totalBytes()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
