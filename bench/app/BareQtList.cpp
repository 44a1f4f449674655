// The reference for the start-up benchmark: a bare Qt Widgets app showing a
// list of documents, with the same probe lines as the app's StartUpProbe.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
// Gives the figure in kB, as the kernel prints it, or 0 when no line matches. The colon is added
// here, so callers pass the bare name: "VmRSS:   51234 kB" loses its first six characters, is
// trimmed to "51234 kB" and yields 51234.
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

class PaintProbe : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // The filter runs before the viewport handles the paint event, so the zero timer puts
            // the reading off until the event loop comes round again, with the frame painted.
            QTimer::singleShot(0, [] {
                rusage u{};
                getrusage(RUSAGE_SELF, &u);
                const double cpu = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                                   (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
                // The list is already in the first frame, so both lines carry the same CPU time;
                // FirstFrameBench needs both to accept a start.
                for (const char* what : {"firstFrame", "docList"})
                    std::printf("%s cpu_ms=%.1f rss_kb=%ld hwm_kb=%ld\n", what, cpu,
                                statusKb("VmRSS"), statusKb("VmHWM"));
                // Into a pipe stdout is block-buffered, and the reader takes its time when a line
                // arrives.
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QListWidget list;
    for (int i = 1; i <= 20; ++i)
        list.addItem(QStringLiteral("Presentation %1").arg(i));
    PaintProbe probe;
    list.viewport()->installEventFilter(&probe);
    list.resize(1024, 768);
    list.show();
    return app.exec();
}
