#pragma once

#include <QFile>

namespace zorv::bench {

// A memory line of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
inline double statusMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The process's peak resident memory (VmHWM) in MiB.
inline double peakMb() {
    return statusMb("VmHWM:");
}

// The process's resident memory now (VmRSS) in MiB.
inline double residentMb() {
    return statusMb("VmRSS:");
}

// From here on the peak is the coming run's own.
inline void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace zorv::bench
