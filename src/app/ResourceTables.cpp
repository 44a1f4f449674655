/*
 * Fills the app's XML table fields from files at start. Each file is paired with a setter, and one
 * loop checks, parses and assigns, so a bad file does not stop the ones after it. The tooltips go
 * to a static field of DataHelper, the other tables to ZorvModel.
 */
#include "app/ResourceTables.h"

#include "app/AppLog.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QFileInfo>
#include <functional>

namespace zorv {

QString ResourceTables::themeListFile() {
    // The parts are joined as they are; no separator is added between them.
    return ManageModel::instance().appStorageDirectory.path() +
           Constants::LOCAL_RESOURCES_FOLDER_NAME + QStringLiteral("ThemeList.xml");
}

QStringList ResourceTables::load() {
    ZorvModel& model = ZorvModel::instance();
    const Paths& paths = Paths::instance();
    // A setter runs after the loop has found a parsed document with a root element, so it reads
    // r.value() without a check of its own. A new table needs just another pair here.
    const std::pair<QString, std::function<void(const Result<QDomDocument>&)>> tables[] = {
        {paths.appFile(QStringLiteral("assets/xml/en.xml")),
         [](const Result<QDomDocument>& r) {
             DataHelper::xmlTooltips = r.value().documentElement();
         }},
        {paths.appFile(QStringLiteral("assets/xml/labels.xml")),
         [&model](const Result<QDomDocument>& r) { model.xmlLabel = r.value().documentElement(); }},
        {paths.appFile(QStringLiteral("assets/xml/useralerts.xml")),
         [&model](const Result<QDomDocument>& r) {
             model.xmlUserAlert = r.value().documentElement();
         }},
        {paths.appFile(QStringLiteral("assets/xml/NonDataChartXml.xml")),
         [&model](const Result<QDomDocument>& r) {
             model.xmlNonDataChart = r.value().documentElement();
         }},
        {paths.appFile(QStringLiteral("assets/xml/charts.xml")),
         [&model](const Result<QDomDocument>& r) {
             model.xmlChartType = r.value().documentElement();
         }},
        {themeListFile(),
         [&model](const Result<QDomDocument>& r) {
             model.xmlAppThemes = r.value().documentElement();
         }},
    };
    QStringList missing;
    for (const auto& [file, assign] : tables) {
        // An absent file is reported to the caller alone; a damaged one is logged as well.
        if (!QFileInfo(file).isFile()) {
            missing << file;
            continue;
        }
        const Result<QDomDocument> parsed = Xml::parseFile(file, true);
        if (!parsed.ok() || parsed.value().documentElement().isNull()) {
            // A damaged table counts as missing: the field keeps what it had.
            qCWarning(lcApp, "resource table %s: %s", qPrintable(QFileInfo(file).fileName()),
                      qPrintable(parsed.error()));
            missing << file;
            continue;
        }
        assign(parsed);
    }
    // Empty when all six were read. If just labels.xml is absent, the list holds its path,
    // xmlLabel is unchanged and the other five are set.
    return missing;
}

} // namespace zorv
