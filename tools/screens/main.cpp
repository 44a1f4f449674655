// zorv_screens [output folder] [--device phone|tablet]: starts the app off
// screen and writes a PNG of every screen and popup it walks through, for
// review by eye. Without --device it renders both sizes, each in a run of its
// own. Exits with 1 when a stop was not reached or Qt reported any warning.
#include "DeviceRun.h"
#include "ScreenSheet.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {
int g_warnings = 0;
QtMessageHandler g_previous = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        ++g_warnings;
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

int main(int argc, char** argv) {
    zorv::screens::DeviceRun::preferOffscreen();
    QApplication app(argc, argv);
    zorv::screens::DeviceRun::preferSourceTree();

    const zorv::screens::DeviceRun run(app.arguments(), QStringLiteral("screens"));
    if (!run.forOneDevice())
        return run.runEachDevice(app.applicationFilePath());
    const QString folder = run.folder();
    const QString device = run.device();
    g_previous = qInstallMessageHandler(countWarnings);
    const QStringList files = zorv::screens::renderScreens(folder, device);
    for (const QString& f : files)
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(f)));
    if (g_warnings > 0) {
        std::fprintf(stderr, "zorv_screens: %d warning(s) while rendering\n", g_warnings);
        return 1;
    }
    return files.size() == zorv::screens::stopNames().size() ? 0 : 1;
}
