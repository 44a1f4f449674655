/*
 * Builds the shared device profile in layers, where a later one overwrites an earlier one: the
 * real screen, a ZORV_DEVICE profile, then the single ZORV_ variables.
 */
#include "platform/DeviceProfile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

namespace zorv {

DeviceProfile& DeviceProfile::instance() {
    static DeviceProfile profile;
    return profile;
}

DeviceProfile::DeviceProfile() {
    refresh();
}

void DeviceProfile::refresh() {
    m_os = QSysInfo::kernelType() == QLatin1String("linux")
               ? QStringLiteral("Linux ") + QSysInfo::kernelVersion()
               : QSysInfo::prettyProductName();
    // Without a GUI application or a screen, the sizes and density keep the values they had.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = app->primaryScreen()) {
            m_screen = screen->size();
            m_window = screen->availableSize();
            m_dpi = screen->physicalDotsPerInch();
        }
    }
    const QByteArray device = qgetenv("ZORV_DEVICE");
    if (device == "phone") {
        // An invalid window size makes windowSize() return m_screen, so the desktop's free area
        // does not override the chosen device.
        m_window = QSize();
        m_screen = QSize(480, 800);
        m_dpi = 240;
    } else if (device == "tablet") {
        m_window = QSize();
        m_screen = QSize(1024, 768);
        m_dpi = 132;
    }
    const QByteArray screen = qgetenv("ZORV_SCREEN");
    const auto wh = screen.split('x');
    // "1280x800" gives two positive parts and is used; "1280" and "0x800" are ignored.
    if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) {
        m_screen = QSize(wh[0].toInt(), wh[1].toInt());
        m_window = QSize();
    }
    bool ok = false;
    const double dpi = qgetenv("ZORV_DPI").toDouble(&ok);
    if (ok && dpi > 0)
        m_dpi = dpi;
    if (qEnvironmentVariableIsSet("ZORV_OS"))
        m_os = QString::fromLocal8Bit(qgetenv("ZORV_OS"));
    if (qEnvironmentVariableIsSet("ZORV_GPU"))
        m_gpu = qgetenv("ZORV_GPU") == "1";
}

} // namespace zorv
