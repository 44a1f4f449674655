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
    return ManageModel::instance().appStorageDirectory.path() +
           Constants::LOCAL_RESOURCES_FOLDER_NAME + QStringLiteral("ThemeList.xml");
}

QStringList ResourceTables::load() {
    ZorvModel& model = ZorvModel::instance();
    const Paths& paths = Paths::instance();
    const std::pair<QString, std::function<void(const Xml::ParseResult&)>> tables[] = {
        {paths.appFile(QStringLiteral("assets/xml/en.xml")),
         [](const Xml::ParseResult& r) { DataHelper::xmlTooltips = r.root(); }},
        {paths.appFile(QStringLiteral("assets/xml/labels.xml")),
         [&model](const Xml::ParseResult& r) { model.xmlLabel = r.root(); }},
        {paths.appFile(QStringLiteral("assets/xml/useralerts.xml")),
         [&model](const Xml::ParseResult& r) { model.xmlUserAlert = r.root(); }},
        {paths.appFile(QStringLiteral("assets/xml/NonDataChartXml.xml")),
         [&model](const Xml::ParseResult& r) { model.xmlNonDataChart = r.root(); }},
        {paths.appFile(QStringLiteral("assets/xml/charts.xml")),
         [&model](const Xml::ParseResult& r) { model.xmlChartType = r.root(); }},
        {themeListFile(), [&model](const Xml::ParseResult& r) { model.xmlAppThemes = r.root(); }},
    };
    QStringList missing;
    for (const auto& [file, assign] : tables) {
        if (!QFileInfo(file).isFile()) {
            missing << file;
            continue;
        }
        const Xml::ParseResult parsed = Xml::parseFile(file, true);
        if (!parsed.ok() || parsed.root().isNull()) {
            // A damaged table counts as missing: the field keeps what it had.
            qCWarning(lcApp, "resource table %s: %s", qPrintable(QFileInfo(file).fileName()),
                      qPrintable(parsed.error));
            missing << file;
            continue;
        }
        assign(parsed);
    }
    return missing;
}

} // namespace zorv
