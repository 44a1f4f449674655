#pragma once

#include <QString>
#include <QStringList>

namespace zorv::screens {

// The command line of a tool that renders the app for a device: an output
// folder and "--device phone|tablet". Without a device the tool runs itself
// once per device, each in a process of its own, since the app's models and
// metrics are fixed for a run.
class DeviceRun {
public:
    DeviceRun(const QStringList& arguments, const QString& defaultFolder);

    // Before the application object: the offscreen platform unless one is named.
    static void preferOffscreen();
    // After it: the source tree as the app folder unless ZORV_APP_DIR names one.
    static void preferSourceTree();

    QString folder() const { return m_folder; }
    QString device() const { return m_device; }
    bool forOneDevice() const { return !m_device.isEmpty(); }

    // Runs the program for the phone and then the tablet; 0 when both succeeded.
    int runEachDevice(const QString& program) const;

private:
    QString m_folder;
    QString m_device;
};

} // namespace zorv::screens
