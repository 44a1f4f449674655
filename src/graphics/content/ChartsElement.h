#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <optional>

namespace zorv {

// The chart graphic of a slide: element charts, a data chart (its chart
// children are the data items) or a diagram (one chart child naming the
// library entry, whose text children are the diagram's texts).
class ChartsElement {
public:
    static constexpr int INT_MAX_ITEMS = 8;
    static constexpr int INT_MAX_TITLE = 40;
    static constexpr int INT_MAX_ITEM_NAME = 20;
    static constexpr int INT_MAX_ITEM_VALUE = 8;
    static constexpr int INT_MAX_DIAGRAM_TEXT = 40;
    static constexpr int INT_DEFAULT_INTERVALS = 5;
    static inline const QString STR_DEFAULT_FORMAT = QStringLiteral("1,000");
    static inline const QString STR_ITEM_COLOR = QStringLiteral("0xB8CF36");
    static inline const QString STR_NO_ITEM_CAPTION = QStringLiteral("caption");

    // A new data chart for a catalogue row (charts row of chartTypes) with the
    // six first items; attributes in the order the content has always had.
    static QDomElement createDataChart(QDomDocument& doc, const QDomElement& catalogueRow,
                                       const QString& category);
    // A new diagram for a catalogue row, picker entry name and library entry.
    static QDomElement createDiagram(QDomDocument& doc, const QDomElement& catalogueRow,
                                     const QString& subName, const QString& category,
                                     const QDomElement& libraryEntry);
    // A second choice on a slide that has charts: data charts keep their
    // items; a diagram of another kind gets a new empty chart child.
    static void applyChoice(QDomElement& charts, const QDomElement& catalogueRow,
                            const QString& subName, const QString& category,
                            const QDomElement& libraryEntry);
    // A data item as the picker makes it: value the whole part of n x 20.
    static QDomElement createTemplateItem(QDomDocument& doc, double n);
    // An empty diagram child for a library entry (chartName, width, height).
    static QDomElement createDiagramChild(QDomDocument& doc, const QDomElement& libraryEntry);

    static bool isDiagram(const QDomElement& charts);
    static bool isDataChart(const QDomElement& charts);

    // Axis settings.
    static QString format(const QDomElement& charts); // empty reads "1,000"
    static double maxChartValue(const QDomElement& charts);
    static double minChartValue(const QDomElement& charts);
    // Whole part of intervalCount (empty is 0); none when absent.
    static std::optional<int> intervalCount(const QDomElement& charts);
    // False only when showAxisLine is "false".
    static bool showAxisLine(const QDomElement& charts);
    // Raises maxChartValue to the largest item value and lowers minChartValue
    // to the smallest, where they are present and do not contain the data.
    static void widenAxisLimits(QDomElement& charts);
    // The source line kept from a typed text: the part after its last ":".
    static QString sourceFromTyped(const QString& typed);

    // Data items.
    static QList<QDomElement> items(const QDomElement& charts);
    static double itemValue(const QDomElement& item); // non-numbers show as 0
    static std::optional<double> smallestValue(const QDomElement& charts);
    static std::optional<double> largestValue(const QDomElement& charts);
    // Smallest + (largest - smallest) / 2 of the data; 0 without items.
    static double midpointValue(const QDomElement& charts);
    // Inserts an item after the one at index (-1 or out of range: at the end).
    static QDomElement insertItemAfter(QDomElement& charts, int index, const QString& value,
                                       bool withColor);
    // The value grid's new item: name, caption and value empty, no colour.
    static QDomElement appendGridItem(QDomElement& charts);
    static bool removeItem(QDomElement& charts, int index);
    // Sets every item's highlight to "false", then the chosen one to "true".
    static void setHighlight(QDomElement& charts, int index);
    static int highlightedIndex(const QDomElement& charts); // -1 for none
    static bool hasItemCaption(const QDomElement& item);

    // Diagrams.
    static QDomElement diagramChild(const QDomElement& charts);
    // The editing surface's rule: a chart child for the diagram charts names,
    // keeping the texts of an old child; returns the child.
    static QDomElement ensureDiagramChild(QDomElement& charts, const QDomElement& libraryEntry);
    // Brings the texts of a diagram child in line with its library entry:
    // positions from the library, missing texts added, surplus removed; the
    // typed content is never replaced.
    static void syncDiagramTexts(QDomElement& chart, const QDomElement& libraryEntry);
    static void setDiagramText(QDomElement& chart, int index, const QString& text);
};

} // namespace zorv
