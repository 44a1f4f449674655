// zorv_screens [output folder] [--device phone|tablet]: starts the app off
// screen and writes a PNG of every screen and popup it walks through, for
// review by eye. Without --device it renders both sizes, each in a run of its
// own. Exits with 1 when a stop was not reached or Qt reported any warning.
#include "ScreenSheet.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        zorv::Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));

    QString folder = QStringLiteral("screens");
    QString device;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--device") && i + 1 < args.size())
            device = args.at(++i);
        else
            folder = args.at(i);
    }
    if (device.isEmpty()) {
        int failed = 0;
        for (const char* d : {"phone", "tablet"})
            failed +=
                QProcess::execute(app.applicationFilePath(),
                                  {folder, QStringLiteral("--device"), QLatin1String(d)}) != 0;
        return failed ? 1 : 0;
    }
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
