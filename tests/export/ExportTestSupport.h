/*
 * Shared helpers for the export tests: they paint numbered JPEG pictures that stand for slides,
 * run external programs with time limits, and read or write whole files. Failures come back as
 * values, such as false, -1 or empty bytes, so the calling test decides what they mean.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace zorv::test {

// A slide-like 1024 x 768 picture (gradient, panels, text) as JPEG at quality
// 100, the shape of a snapshot of the export run.
inline QByteArray snapshotJpeg(int index, QColor base = {}) {
    // Without a base colour the hue follows the index: 0 gives 0, 1 gives 47, 8 gives 376 % 360 =
    // 16. Together with the number in the text this makes pictures differ, so swapped slides are
    // noticed.
    if (!base.isValid())
        base = QColor::fromHsv((index * 47) % 360, 160, 200);
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1024, 768);
    gradient.setColorAt(0, base.lighter(130));
    gradient.setColorAt(1, base.darker(140));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(112, 84, 800, 600), QColor(255, 255, 255, 60));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(56);
    painter.setFont(font);
    painter.drawText(QRect(112, 120, 800, 120), Qt::AlignCenter,
                     QStringLiteral("Slide %1").arg(index + 1));
    font.setPixelSize(28);
    painter.setFont(font);
    for (int line = 0; line < 4; ++line)
        painter.drawText(QRect(160, 300 + line * 60, 700, 50), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Point %1 of the step %2").arg(line + 1).arg(index + 1));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

inline QList<QByteArray> snapshotList(int count) {
    QList<QByteArray> list;
    for (int i = 0; i < count; ++i)
        list.append(snapshotJpeg(i));
    return list;
}

// exitCode stays -1 for a program that did not start, crashed or was killed, so a check for 0
// covers these cases too.
struct ProcessResult {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ProcessResult runProgram(const QString& program, const QStringList& args,
                                int timeoutMs = 60000) {
    ProcessResult result;
    QProcess process;
    process.start(program, args);
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    if (!process.waitForFinished(timeoutMs)) {
        // After the kill the process is waited for once more, so that its exit status and
        // remaining output can be collected.
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline bool hasProgram(const QString& name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure, not only a file that cannot be opened.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty result means either an empty file or one that could not be opened.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zorv::test
