#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace zorv::test {

// Runs the Qt event loop until the condition holds or the time is up
// (for real I/O: sockets, processes). Returns the condition's last value.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The absolute path of a file under tests/ in the source tree.
inline QString testData(const QString& relative) {
    return QStringLiteral(ZORV_SOURCE_DIR "/tests/") + relative;
}

} // namespace zorv::test
