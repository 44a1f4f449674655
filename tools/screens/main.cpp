// zorv_screens [output folder] [--device phone|tablet]: starts the app off
// screen and writes a PNG of every screen and popup it walks through, for
// review by eye. Without --device it renders both sizes, each in a run of its
// own. Exits with 1 when a stop was not reached or Qt reported any warning.
#include "DeviceRun.h"
#include "QtWarnings.h"
#include "ScreenSheet.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    zorv::screens::DeviceRun::preferOffscreen();
    QApplication app(argc, argv);
    zorv::screens::DeviceRun::preferSourceTree();

    const zorv::screens::DeviceRun run(app.arguments(), QStringLiteral("screens"));
    if (!run.forOneDevice())
        return run.runEachDevice(app.applicationFilePath());
    const QString folder = run.folder();
    const QString device = run.device();
    const zorv::test::QtWarnings warnings;
    const QStringList files = zorv::screens::renderScreens(folder, device);
    for (const QString& f : files)
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(f)));
    if (warnings.count() > 0) {
        std::fprintf(stderr, "%s\nzorv_screens: %d warning(s) while rendering\n",
                     warnings.text().c_str(), warnings.count());
        return 1;
    }
    return files.size() == zorv::screens::stopNames().size() ? 0 : 1;
}
