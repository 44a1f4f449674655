/*
 * Prints a line for the first painted frame and one for the first frame asked for after the
 * document list appeared. An event filter on the viewport notices paints, and a frame listener
 * watches for the list and requests the paint that shows it. The flags only go from false to true,
 * in the order m_painted, m_docListPainting, m_done.
 */
#include "app/StartUpProbe.h"

#include "platform/FrameClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>

namespace zorv {

namespace {
// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 where unknown.
long statusKb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   5120 kB" loses its name and colon, is trimmed, and its first word
    // gives 5120.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}
} // namespace

void StartUpProbe::attachIfAsked(QWidget* viewport, std::function<bool()> docListShown) {
    const QByteArray asked = qgetenv("ZORV_STARTUP_PROBE");
    if (asked.isEmpty())
        return;
    // The viewport is the probe's parent and deletes it.
    viewport->installEventFilter(
        new StartUpProbe(viewport, std::move(docListShown), asked == "exit"));
}

StartUpProbe::StartUpProbe(QWidget* viewport, std::function<bool()> docListShown, bool exitAfter)
    : QObject(viewport), m_viewport(viewport), m_docListShown(std::move(docListShown)),
      m_exitAfter(exitAfter) {
    // The list may come while nothing moves: a frame is asked for then.
    m_frameListener = FrameClock::instance().addFrameListener(this, [this] {
        if (m_painted && !m_docListPainting && m_docListShown()) {
            m_docListPainting = true;
            m_viewport->update();
        }
    });
}

void StartUpProbe::report(const char* what) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time together: 1 s 200000 us plus 0 s 50000 us gives 1250.0 ms.
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%s cpu_ms=%.1f rss_kb=%ld hwm_kb=%ld\n", what, cpuMs, statusKb("VmRSS"),
                statusKb("VmHWM"));
    std::fflush(stdout);
}

bool StartUpProbe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewport && event->type() == QEvent::Paint && !m_done)
        // Reported once the paint is over.
        QMetaObject::invokeMethod(this, &StartUpProbe::afterPaint, Qt::QueuedConnection);
    // False lets the paint go on to the viewport.
    return false;
}

void StartUpProbe::afterPaint() {
    // Several paints can queue this call before the first one runs; the late ones end here.
    if (m_done)
        return;
    if (!m_painted) {
        m_painted = true;
        report("firstFrame");
    }
    // The list flag is set only after m_painted, so the second line needs a later paint.
    if (!m_docListPainting)
        return;
    m_done = true;
    FrameClock::instance().removeFrameListener(m_frameListener);
    report("docList");
    if (m_exitAfter)
        QCoreApplication::exit(0);
}

} // namespace zorv
