/*
 * Looks up chart kinds and picker entries in the catalogue XML by exact attribute comparison.
 * Searches start from one of two branches: the root's first child holds the rows, and
 * chartSelection holds mainData categories with their subData entries. A null or missing branch
 * simply ends the loops, so callers get an empty list or a null element.
 */
#include "graphics/content/ChartCatalogue.h"

#include <QRegularExpression>

namespace zorv {

QDomElement ChartCatalogue::chartTypes(const QDomElement& catalogue) {
    // Taken by position, whatever its tag, so the rows must stay in the root's first child
    // element.
    return catalogue.firstChildElement();
}

QDomElement ChartCatalogue::chartSelection(const QDomElement& catalogue) {
    return catalogue.firstChildElement(QStringLiteral("chartSelection"));
}

QList<QDomElement> ChartCatalogue::rows(const QDomElement& catalogue, const QString& chartType) {
    QList<QDomElement> list;
    for (QDomElement r = chartTypes(catalogue).firstChildElement(); !r.isNull();
         r = r.nextSiblingElement())
        if (r.attribute(QStringLiteral("chartType")) == chartType)
            list.append(r);
    return list;
}

QDomElement ChartCatalogue::row(const QDomElement& catalogue, const QString& chartName) {
    // With duplicate names the first row in file order wins.
    for (QDomElement r = chartTypes(catalogue).firstChildElement(); !r.isNull();
         r = r.nextSiblingElement())
        if (r.attribute(QStringLiteral("chartName")) == chartName)
            return r;
    return {};
}

QList<QDomElement> ChartCatalogue::categories(const QDomElement& catalogue,
                                              const QString& chartType) {
    QList<QDomElement> list;
    const QDomElement sel = chartSelection(catalogue);
    for (QDomElement m = sel.firstChildElement(QStringLiteral("mainData")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("mainData")))
        if (m.attribute(QStringLiteral("chartType")) == chartType)
            list.append(m);
    return list;
}

QList<QDomElement> ChartCatalogue::entries(const QDomElement& category) {
    QList<QDomElement> list;
    for (QDomElement s = category.firstChildElement(QStringLiteral("subData")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("subData")))
        list.append(s);
    return list;
}

ChartCatalogue::Entry ChartCatalogue::firstEntryFor(const QDomElement& catalogue,
                                                    const QString& chartName) {
    const QDomElement sel = chartSelection(catalogue);
    // Searches the categories of all chart types, not of one as categories() does.
    for (QDomElement m = sel.firstChildElement(QStringLiteral("mainData")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("mainData")))
        for (const QDomElement& s : entries(m))
            if (s.attribute(QStringLiteral("chartName")) == chartName)
                return {s, m};
    return {};
}

int ChartCatalogue::pointCount(const QString& entryName) {
    // Needs the round brackets and a single space before the word; other names count as 0 points.
    static const QRegularExpression re(QStringLiteral("\\(([0-9+]+) points?\\)"));
    const auto m = re.match(entryName);
    if (!m.hasMatch())
        return 0;
    int total = 0;
    // Empty parts are skipped, so "(3++1 points)" still gives 4.
    for (const QString& part : m.captured(1).split(QLatin1Char('+'), Qt::SkipEmptyParts))
        total += part.toInt();
    return total;
}

} // namespace zorv
