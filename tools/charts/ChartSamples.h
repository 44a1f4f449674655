#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

// The sample content the chart pictures and the benchmark draw: a content
// slide per graphic kind, with believable names and values.
class ChartSamples {
public:
    // Every chartName of the catalogue, in file order (charts, then diagrams).
    static QStringList chartNames(const QDomElement& catalogue);
    // A content slide carrying the sample graphic of the kind ("table" for
    // the table); highlighted marks one data item for the presenting step.
    static QDomElement slide(QDomDocument& doc, const QString& kind, const QDomElement& library,
                             bool highlighted = false);
    // The display name and the first picker entry of a kind.
    static QString displayName(const QDomElement& catalogue, const QString& kind);
    static QString entryName(const QDomElement& catalogue, const QString& kind);
};
