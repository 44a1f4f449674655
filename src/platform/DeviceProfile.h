#pragma once

#include <QSize>
#include <QString>

namespace zorv {

// What the device says about itself: screen size in pixels, density and the
// system description text. ZORV_SCREEN ("1280x800"), ZORV_DPI and ZORV_OS set
// them for tests; ZORV_DEVICE=phone|tablet picks a typical profile so the phone
// layout can be tried on a desktop.
class DeviceProfile {
public:
    static DeviceProfile& instance();

    // The screen's resolution, which classifies the device.
    QSize screenSize() const { return m_screen; }
    // The part of the screen a window may take (without panels and docks);
    // the screen size when set by hand.
    QSize windowSize() const { return m_window.isValid() ? m_window : m_screen; }
    // The window size is the screen's available area (not a size set by hand).
    bool windowFitsScreen() const { return m_window.isValid(); }
    double dpi() const { return m_dpi; }
    QString osText() const { return m_os; }
    bool gpuComposited() const { return m_gpu; }

    void setScreenSize(QSize size) {
        m_screen = size;
        m_window = QSize();
    }
    void setDpi(double dpi) { m_dpi = dpi; }
    void setOsText(const QString& os) { m_os = os; }
    void setGpuComposited(bool gpu) { m_gpu = gpu; }

    // Reads the screen and the system, then the environment over them.
    void refresh();

private:
    DeviceProfile();
    QSize m_screen{1024, 768};
    QSize m_window;
    double m_dpi = 132;
    QString m_os;
    bool m_gpu = false;
};

} // namespace zorv
