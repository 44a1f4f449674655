// zorv_gallery [output folder] [--ratio N] [--factor F]: renders every widget
// of the UI toolkit and the editor's menus and panes in their states to PNG files, off screen,
// optionally with the metrics and style font sizes scaled by F as on a larger device. Exits with 1
// when Qt reported any warning while rendering.
#include "EditorGallery.h"
#include "Gallery.h"
#include "QtWarnings.h"
#include "model/AppScaleValue.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "ui/ComponentsUtils.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        zorv::Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
    zorv::FrameClock::instance().setManual(true);

    QString folder = QStringLiteral("gallery");
    double ratio = 2;
    double factor = 1;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--ratio") && i + 1 < args.size())
            ratio = args.at(++i).toDouble();
        else if (args.at(i) == QLatin1String("--factor") && i + 1 < args.size())
            factor = args.at(++i).toDouble();
        else
            folder = args.at(i);
    }
    if (factor > 0 && factor != 1) {
        zorv::ComponentsUtils::ensureStyleSheet();
        zorv::AppScaleValue::scale(factor, factor);
    }
    // Only what rendering reports counts, not the set-up of the platform.
    const zorv::test::QtWarnings warnings;
    QStringList files = zorv::gallery::renderAll(folder, ratio > 0 ? ratio : 2);
    files += zorv::gallery::renderEditor(folder, ratio > 0 ? ratio : 2);
    for (const QString& f : files)
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(f)));
    if (warnings.count() > 0) {
        std::fprintf(stderr, "%s\nzorv_gallery: %d warning(s) while rendering\n",
                     warnings.text().c_str(), warnings.count());
        return 1;
    }
    return files.isEmpty() ? 1 : 0;
}
