/*
 * Splits a tool's command line into folder and device, sets environment defaults, and starts the
 * program again for each device when none was named.
 */
#include "DeviceRun.h"

#include "platform/Paths.h"

#include <QProcess>

namespace zorv::screens {

DeviceRun::DeviceRun(const QStringList& arguments, const QString& defaultFolder)
    : m_folder(defaultFolder) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--device") && i + 1 < arguments.size())
            m_device = arguments.at(++i);
        else
            m_folder = arguments.at(i);
    }
}

void DeviceRun::preferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void DeviceRun::preferSourceTree() {
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
}

int DeviceRun::runEachDevice(const QString& program) const {
    int failed = 0;
    // Each child gets "--device", so its forOneDevice() is true. The tablet still runs after a
    // phone failure, and a program that cannot start counts as failed too.
    for (const char* device : {"phone", "tablet"})
        failed += QProcess::execute(
                      program, {m_folder, QStringLiteral("--device"), QLatin1String(device)}) != 0;
    return failed ? 1 : 0;
}

} // namespace zorv::screens
