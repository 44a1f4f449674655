// The app's own start as a user meets it, against a bare Qt app in the same
// run: a new process each time (shared libraries loaded, fonts read), up to
// the first painted frame and up to the first frame of the document list,
// with the CPU time and the memory each process held then. The two programs
// take turns, so a load on the machine falls on both alike.
// ZORV_BENCH_APP names another build's app to measure in its place.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

struct Start {
    double firstFrameMs = 0, docListMs = 0, cpuFirstMs = 0, cpuDocListMs = 0, rssMb = 0, hwmMb = 0;
    bool ok = false;
};

double field(const QByteArray& line, const QByteArray& name) {
    for (const QByteArray& part : line.split(' '))
        if (part.startsWith(name + '='))
            return part.mid(name.size() + 1).toDouble();
    return 0;
}

Start launch(const QString& program, const QString& storage, const QString& documents) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZORV_STARTUP_PROBE", "exit");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZORV_APP_DIR", ZORV_SOURCE_DIR);
    env.insert("ZORV_STORAGE_DIR", storage);
    env.insert("ZORV_DOCUMENTS_DIR", documents);
    env.insert("ZORV_APP_URL", "http://127.0.0.1:9/");
    // A channel of its own: no other running app takes the start over.
    env.insert("ZORV_INSTANCE_CHANNEL", storage + "/channel");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    Start s;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    while (clock.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("firstFrame")) {
                s.firstFrameMs = clock.nsecsElapsed() / 1e6;
                s.cpuFirstMs = field(line, "cpu_ms");
            } else if (line.startsWith("docList")) {
                s.docListMs = clock.nsecsElapsed() / 1e6;
                s.cpuDocListMs = field(line, "cpu_ms");
                s.rssMb = field(line, "rss_kb") / 1024;
                s.hwmMb = field(line, "hwm_kb") / 1024;
                s.ok = s.firstFrameMs > 0;
            }
        }
        if (s.ok)
            break;
    }
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_FirstFrameAgainstBareQt(benchmark::State& state) {
    const QString app = qEnvironmentVariableIsEmpty("ZORV_BENCH_APP")
                            ? QStringLiteral(ZORV_APP_BINARY)
                            : qEnvironmentVariable("ZORV_BENCH_APP");
    const QString bare = QStringLiteral(ZORV_BARE_QT_BINARY);
    QTemporaryDir storage, documents;
    // A later start: the first one copies the theme resources.
    launch(app, storage.path(), documents.path());
    std::vector<double> appFirst, appList, appCpuFirst, appCpuList, appRss, appHwm;
    std::vector<double> bareFirst, bareCpu, bareRss;
    for (auto _ : state) {
        const Start a = launch(app, storage.path(), documents.path());
        const Start b = launch(bare, storage.path(), documents.path());
        if (!a.ok || !b.ok) {
            state.SkipWithError("a start did not report its frames");
            return;
        }
        appFirst.push_back(a.firstFrameMs);
        appList.push_back(a.docListMs);
        appCpuFirst.push_back(a.cpuFirstMs);
        appCpuList.push_back(a.cpuDocListMs);
        appRss.push_back(a.rssMb);
        appHwm.push_back(a.hwmMb);
        bareFirst.push_back(b.firstFrameMs);
        bareCpu.push_back(b.cpuFirstMs);
        bareRss.push_back(b.rssMb);
        state.SetIterationTime(a.firstFrameMs / 1e3);
    }
    auto& c = state.counters;
    c["app_first_frame_ms"] = median(appFirst);
    c["app_first_frame_cpu_ms"] = median(appCpuFirst);
    c["app_doclist_ms"] = median(appList);
    c["app_doclist_cpu_ms"] = median(appCpuList);
    c["app_doclist_rss_MB"] = median(appRss);
    c["app_doclist_peak_MB"] = median(appHwm);
    c["bare_first_frame_ms"] = median(bareFirst);
    c["bare_first_frame_cpu_ms"] = median(bareCpu);
    c["bare_rss_MB"] = median(bareRss);
    c["first_frame_x_bare"] = median(appFirst) / std::max(1.0, median(bareFirst));
}
BENCHMARK(BM_FirstFrameAgainstBareQt)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

} // namespace
