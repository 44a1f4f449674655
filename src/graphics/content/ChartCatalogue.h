#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

namespace zorv {

// Reads the chart catalogue (root appChartData: chartTypes rows, then
// chartSelection with the picker categories and entries).
class ChartCatalogue {
public:
    static QDomElement chartTypes(const QDomElement& catalogue); // first child
    static QDomElement chartSelection(const QDomElement& catalogue);

    // The rows of one chartType, in file order.
    static QList<QDomElement> rows(const QDomElement& catalogue, const QString& chartType);
    static QDomElement row(const QDomElement& catalogue, const QString& chartName);
    // The picker categories (mainData) of one chartType, and a category's entries.
    static QList<QDomElement> categories(const QDomElement& catalogue, const QString& chartType);
    static QList<QDomElement> entries(const QDomElement& category);

    struct Entry {
        QDomElement entry;    // subData
        QDomElement category; // its mainData
    };
    // The first picker entry, in file order, that names the kind.
    static Entry firstEntryFor(const QDomElement& catalogue, const QString& chartName);
    // The points a picker entry counts: "(3 points)" 3, "(3+1 points)" 4, "(1 point)" 1.
    static int pointCount(const QString& entryName);
};

} // namespace zorv
