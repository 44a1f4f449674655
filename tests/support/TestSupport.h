#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// Copies every file under `from` to the same place under `to`.
inline void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

} // namespace zorv::test
