// Opening and saving a package of 20 pictures (about 25 MB), against the zip
// and unzip tools on the same folder and the same package.
#include "store/package/AIRWebUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace zorv;

namespace {

// Camera-like noise: a smooth gradient with strong per-pixel grain, which
// JPEG and PNG cannot squeeze much and deflate cannot squeeze further.
QByteArray picture(int w, int h, const char* format, quint32 seed) {
    QImage image(w, h, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on each run, so sizes and times can be compared between
    // runs.
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint32 g = rng.generate();
            // The mean of a horizontal and a vertical ramp, from 0 to 254. In a picture of 1680 x
            // 1260, the pixel at 840, 315 gets (127 + 63) / 2 = 95.
            const int base = (x * 255 / w + y * 255 / h) / 2;
            // One random number serves all three channels: seven bits each give 0 to 127, and less
            // 64 a grain of -64 to 63. A base of 95 thus gives red values from 31 to 158, while
            // blue runs against the ramp from 255 - 95 = 160. The bounds matter at the ends, where
            // a base of 10 with a grain of -64 becomes 0.
            line[x] = qRgb(qBound(0, base + int(g & 0x7f) - 64, 255),
                           qBound(0, base + int((g >> 8) & 0x7f) - 64, 255),
                           qBound(0, 255 - base + int((g >> 16) & 0x7f) - 64, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The view compares the text of the format and not its pointer. The quality of -1 tells Qt to
    // use the format's default.
    image.save(&buffer, format, QByteArrayView(format) == "JPG" ? 92 : -1);
    return bytes;
}

// Creates the parent folders first, so callers can name nested paths in any order. A file that
// cannot be opened or is written short is reported on stderr, and the run goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Holds the folder and the package that the four benchmarks share. Their outputs go under the same
// temporary folder, which is deleted with the fixture.
struct Fixture {
    QTemporaryDir dir;
    QString source;  // the working folder to pack
    QString package; // a package of it, for the unpack runs
    // Size of the files before packing. All four benchmarks base their throughput on it, unpacking
    // included, so their figures can be compared.
    qint64 bytes = 0;

    Fixture() {
        source = dir.path() + "/veskTemp";
        writeFile(source + "/content.xml",
                  QByteArray("<slides>") +
                      QByteArray("<slide title=\"Quarterly plan\"/>").repeated(40) + "</slides>");
        writeFile(source + "/meta.xml", "<meta><generator>zorv</generator></meta>");
        writeFile(source + "/META-INF/manifest.xml", "<manifest/>");
        writeFile(source + "/docInfo.xml", "");
        for (int i = 0; i < 20; ++i) {
            // Even numbers give large JPEG pictures and odd ones small PNG pictures, ten of each.
            // Both get names ending in .png, so 1000.png holds JPEG data.
            const bool jpeg = i % 2 == 0;
            const QByteArray data = jpeg ? picture(1680, 1260, "JPG", quint32(i))
                                         : picture(680, 510, "PNG", quint32(i));
            writeFile(QStringLiteral("%1/Pictures/%2.png").arg(source).arg(1000 + i), data);
        }
        // The package is written beside the source folder and not inside it, so it is neither
        // counted here nor packed into itself.
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            bytes += QFileInfo(it.next()).size();
        package = dir.path() + "/Bench.zorv";
        AIRWebUtils::writePackage(source, package);
        std::fprintf(stderr, "fixture: %lld bytes in the folder, package %lld bytes\n",
                     static_cast<long long>(bytes),
                     static_cast<long long>(QFileInfo(package).size()));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// True only if the tool started, finished within two minutes and exited normally with code 0. The
// time of starting the process counts in the benchmarks that call this.
bool runTool(const QString& tool, const QStringList& args, const QString& cwd = {}) {
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    p.start(tool, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void BM_PackLibzip(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = f.dir.path() + "/out.zorv";
    for (auto _ : state) {
        const auto r = AIRWebUtils::writePackage(f.source, out);
        if (!r.hasValue())
            state.SkipWithError(qPrintable(r.error()));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

void BM_PackZipTool(benchmark::State& state) {
    Fixture& f = fixture();
    if (QStandardPaths::findExecutable("zip").isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString out = f.dir.path() + "/tool.zip";
    // The argument becomes zip's compression level, -6 or -1. Running in the source folder with
    // "." keeps the names in the archive relative to it.
    const QString level = QStringLiteral("-%1").arg(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(out); // zip would otherwise update the old archive
        state.ResumeTiming();
        if (!runTool("zip", {"-q", level, "-r", out, "."}, f.source))
            state.SkipWithError("zip failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

void BM_UnpackLibzip(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = f.dir.path() + "/opened";
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing the last pass's folder is kept out of the time, and each pass then unpacks into
        // a folder that does not exist yet.
        QDir(out).removeRecursively();
        state.ResumeTiming();
        const auto r = AIRWebUtils::doFileUnzip(f.package, out);
        if (!r.hasValue())
            state.SkipWithError(qPrintable(r.error()));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

void BM_UnzipTool(benchmark::State& state) {
    Fixture& f = fixture();
    if (QStandardPaths::findExecutable("unzip").isEmpty()) {
        state.SkipWithError("unzip is not installed");
        return;
    }
    const QString out = f.dir.path() + "/tool-opened";
    for (auto _ : state) {
        state.PauseTiming();
        // With the old files still there, unzip would ask before overwriting them.
        QDir(out).removeRecursively();
        state.ResumeTiming();
        if (!runTool("unzip", {"-q", f.package, "-d", out}))
            state.SkipWithError("unzip failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

} // namespace

// Wall time is used because the tools work in child processes, whose effort this process's own CPU
// time would not show.
BENCHMARK(BM_PackLibzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackZipTool)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackLibzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnzipTool)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the run before the costly fixture is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Built here so that the work and its line on stderr come before the first benchmark, not
    // within it.
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
