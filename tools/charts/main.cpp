// zorv_charts: pictures of the slide graphics drawn by the app's own views.
//   zorv_charts previews [folder]  the picker's preview pictures, <chartName>.jpg
//                                  (400 x 400) and <chartName>@2x.jpg (800 x 800);
//                                  default: the source tree's assets/chartimage
//   zorv_charts review <folder>    every kind in each shipped theme's colours as the
//                                  theme engine builds it (at rest and after the first
//                                  presenting step), PNG, with one contact sheet per theme,
//                                  and in edit mode as the chart editing surface shows it
#include "ChartPictures.h"
#include "ChartSamples.h"
#include "graphics/content/DiagramLibrary.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/StyleRegistry.h"
#include "platform/Xml.h"
#include "ui/AppFonts.h"
#include "ui/ComponentsUtils.h"

#include <QApplication>
#include <QDir>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>

using namespace zorv;

namespace {

// name serves three purposes: the template folder that holds theme.xml, the output subfolder, and
// the prefix of the contact sheet's file name. The colours are the background passed to the stage
// picture.
struct ThemeLook {
    const char* name;
    QColor top;
    QColor bottom;
};

// QSaveFile writes to a temporary file and puts it in place on commit(). If encoding fails, the
// early return drops that temporary file and an existing picture stays as it was. A quality of -1
// leaves the choice to the image format's default.
bool save(const QImage& image, const QString& file, const char* format, int quality) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&out, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return false;
    return out.commit();
}

// The relative path is resolved through Paths, so the app folder must be set first. On a parse
// error the message goes to stderr and target keeps its earlier content.
bool load(XmlTree& target, const QString& relative) {
    const auto parsed = Xml::parseFile(Paths::instance().appFile(relative));
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(relative), qPrintable(parsed.error()));
        return false;
    }
    target = parsed.value().documentElement();
    return true;
}

// The diagrams show their first presenting step: one piece in the accent colour.
int previewSteps(const QString& kind) {
    // Presence in the diagram library decides: a diagram gets one step, a data chart gets none.
    // xmlNonDataChart must already be loaded, or each kind would count as a data chart.
    return DiagramLibrary::entry(ZorvModel::instance().xmlNonDataChart, kind).isNull() ? 0 : 1;
}

// Draws one card of 400 logical pixels a side. The slide is made anew for each call, so blanking
// its title leaves other pictures alone.
QImage previewOf(const QString& kind, double ratio) {
    const QDomElement catalogue = ZorvModel::instance().xmlChartType;
    QDomDocument doc;
    const QDomElement slide =
        ChartSamples::slide(doc, kind, ZorvModel::instance().xmlNonDataChart, false);
    // Element handles share the underlying node, so setting the attribute through this temporary
    // changes the slide itself, although slide is const. The title is cleared because the card
    // gets the display name separately.
    slide.firstChildElement(QStringLiteral("charts"))
        .setAttribute(QStringLiteral("chartTitle"), QString());
    return ChartPictures::preview(slide, ChartSamples::displayName(catalogue, kind),
                                  ChartSamples::entryName(catalogue, kind), previewSteps(kind), 400,
                                  ratio);
}

// Writes two files per kind and stops with 1 at the first that cannot be written; files saved
// before that remain. The style change is made before any card is drawn and is not undone
// afterwards.
int previews(const QString& folder, const QStringList& kinds) {
    QDir().mkpath(folder);
    // Legend and axis text a little larger, so it reads in a small preview.
    StyleRegistry::instance().setStyle(QStringLiteral(".customPlain14"), QStringLiteral("fontSize"),
                                       24);
    for (const QString& kind : kinds) {
        // The ratio scales the pixels and not the layout: 400 logical pixels give 400 at ratio 1
        // and 800 at ratio 2.
        for (const auto& [suffix, ratio] :
             {std::pair{QStringLiteral(".jpg"), 1.0}, std::pair{QStringLiteral("@2x.jpg"), 2.0}}) {
            const QImage image = previewOf(kind, ratio);
            const QString file = QDir(folder).filePath(kind + suffix);
            if (!save(image, file, "jpg", 92)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    return 0;
}

int review(const QString& folder, const QStringList& kinds) {
    const ThemeLook looks[] = {
        {"marvel", QColor(0x7CC653), QColor(0x4E9A2E)},
        {"paperPlane", QColor(0x233A60), QColor(0x172841)},
        {"postitNote", QColor(0xFDEB7C), QColor(0xF6D94A)},
    };
    // The table is not part of the catalogue's names, so it is added here for the themed and edit
    // pictures. The preview cards at the end use kinds and therefore leave it out.
    QStringList all = kinds;
    all << QStringLiteral("table");
    for (const ThemeLook& look : looks) {
        XmlTree theme;
        if (!load(theme, QStringLiteral("projectResources/template/") + look.name +
                             QStringLiteral("/theme.xml")))
            return 1;
        const QDomElement title = theme.firstChildElement(QStringLiteral("title"));
        const QString dir = QDir(folder).filePath(QLatin1String(look.name));
        QDir().mkpath(dir);
        QList<QImage> pictures;
        QStringList captions;
        for (const QString& kind : all) {
            // Each kind gives two neighbouring pictures, at rest and after one step. With six
            // columns, a row of the sheet holds three kinds.
            for (int steps : {0, 1}) {
                // A new document per picture lets the new slide become its root, which happens in
                // an empty document only.
                QDomDocument doc;
                // The mark is set for both pictures, so that they differ in the number of steps
                // and not in their data.
                const QDomElement slide =
                    ChartSamples::slide(doc, kind, ZorvModel::instance().xmlNonDataChart, true);
                const QImage image =
                    ChartPictures::stage(slide, title, 1, look.top, look.bottom, steps);
                const QString file = QDir(dir).filePath(
                    kind + (steps ? QStringLiteral("-step1") : QString()) + QStringLiteral(".png"));
                if (!save(image, file, "png", -1)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    return 1;
                }
                // pictures and captions grow together, because the sheet pairs them by position.
                pictures << image;
                captions << kind + (steps ? QStringLiteral(" (step 1)") : QString());
            }
        }
        const QString sheet =
            QDir(folder).filePath(QLatin1String(look.name) + QStringLiteral("-sheet.png"));
        if (!save(ChartPictures::sheet(pictures, captions, 6, 300, QColor(0x404040)), sheet, "png",
                  -1))
            return 1;
        std::printf("%s\n", qPrintable(sheet));
    }
    // The editing surface's look of each kind.
    const QString editDir = QDir(folder).filePath(QStringLiteral("edit"));
    QDir().mkpath(editDir);
    for (const QString& kind : all) {
        QDomDocument doc;
        const QDomElement slide =
            ChartSamples::slide(doc, kind, ZorvModel::instance().xmlNonDataChart, false);
        const QString file = QDir(editDir).filePath(kind + QStringLiteral(".png"));
        if (!save(ChartPictures::edit(slide, QSize(953, 600)), file, "png", -1))
            return 1;
    }
    // The preview pictures together, as the picker would show them one by one.
    StyleRegistry::instance().setStyle(QStringLiteral(".customPlain14"), QStringLiteral("fontSize"),
                                       24);
    // The larger legend text was switched on just before this point, after the themed and edit
    // pictures were drawn. Set any earlier, it would apply to those as well.
    QList<QImage> cards;
    for (const QString& kind : kinds)
        cards << previewOf(kind, 1);
    const QString sheet = QDir(folder).filePath(QStringLiteral("previews-sheet.png"));
    if (!save(ChartPictures::sheet(cards, kinds, 6, 300, QColor(0xD0D4D8)), sheet, "png", -1))
        return 1;
    std::printf("%s\n", qPrintable(sheet));
    return 0;
}

} // namespace

// Setup runs in a fixed order: platform, application, app folder, clock, fonts and styles, then
// the two XML files that the drawing code reads from the model. The exit code is 0 on success, 1
// when a file cannot be read or written, and 2 for wrong arguments.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the default has to be in
    // the environment before that. A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An app folder given in the environment takes precedence over the source tree. This must come
    // before load(), which resolves its paths from here.
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        Paths::instance().setAppFolder(QStringLiteral(ZORV_SOURCE_DIR));
    FrameClock::instance().setManual(true);
    AppFonts::ensureRegistered();
    ComponentsUtils::ensureStyleSheet();
    if (!load(ZorvModel::instance().xmlChartType, QStringLiteral("assets/xml/charts.xml")) ||
        !load(ZorvModel::instance().xmlNonDataChart,
              QStringLiteral("assets/xml/NonDataChartXml.xml")))
        return 1;
    const QStringList kinds = ChartSamples::chartNames(ZorvModel::instance().xmlChartType);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("previews"))
        return previews(args.size() >= 3 ? args[2] : Paths::instance().appFile("assets/chartimage"),
                        kinds);
    // review has no default folder; without one, control drops through to the usage text.
    if (args.size() >= 3 && args[1] == QLatin1String("review"))
        return review(args[2], kinds);
    std::fprintf(stderr, "usage: zorv_charts previews [folder] | review <folder>\n");
    return 2;
}
