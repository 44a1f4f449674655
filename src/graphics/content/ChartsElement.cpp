/*
 * Creates, reads and edits the charts element that stores one chart. It has two shapes, told apart
 * by chartType: a data chart has one chart child per item, while a diagram has a chart child that
 * names its kind and carries text children. All state lives in the DOM, and a copied QDomElement
 * still refers to the same node, so edits through a copy reach the document. Item functions take
 * positions in the list that items() rebuilds on each call, so an index held across an insertion
 * or removal may point at another item.
 */
#include "graphics/content/ChartsElement.h"

#include "graphics/ChartConstants.h"
#include "graphics/content/ContentText.h"
#include "model/DataHelper.h"

#include <QDomDocument>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace zorv {

namespace {
const QString kChart = QStringLiteral("chart");
const QString kChartType = QStringLiteral("chartType");
const QString kChartName = QStringLiteral("chartName");
const QString kValue = QStringLiteral("value");
const QString kMax = QStringLiteral("maxChartValue");
const QString kMin = QStringLiteral("minChartValue");
const QString kHighlight = QStringLiteral("highlight");
const QString kText = QStringLiteral("text");

// Builds the attributes common to both shapes, with axis limits 0 to 100. The element comes back
// without children or a parent: the caller appends the former and places the result in the
// document.
QDomElement templateCharts(QDomDocument& doc, const QString& chartName, const QString& chartType,
                           const QString& chartAlign, const QString& textAlign,
                           const QString& category) {
    QDomElement c = doc.createElement(QStringLiteral("charts"));
    c.setAttribute(QStringLiteral("prefix"), QString());
    c.setAttribute(QStringLiteral("suffix"), QString());
    c.setAttribute(QStringLiteral("format"), ChartsElement::STR_DEFAULT_FORMAT);
    for (const char* name : {"chartTitle", "chartXAxis", "chartYAxis", "chartSource", "caption"})
        c.setAttribute(QLatin1String(name), QString());
    c.setAttribute(kMax, QStringLiteral("100"));
    c.setAttribute(kMin, QStringLiteral("0"));
    c.setAttribute(kChartName, chartName);
    c.setAttribute(kChartType, chartType);
    c.setAttribute(QStringLiteral("chartAlign"), chartAlign);
    c.setAttribute(QStringLiteral("chartTextAlign"), textAlign);
    c.setAttribute(QStringLiteral("chartCategory"), category);
    return c;
}
} // namespace

QDomElement ChartsElement::createTemplateItem(QDomDocument& doc, double n) {
    return DataHelper::instance().getXmlCharts(n, doc);
}

QDomElement ChartsElement::createDataChart(QDomDocument& doc, const QDomElement& row,
                                           const QString& category) {
    QDomElement c =
        templateCharts(doc, row.attribute(kChartName), ChartConstants::CHART_TYPE_NORMAL,
                       row.attribute(QStringLiteral("chartAlign")),
                       row.attribute(QStringLiteral("valueAlignment")), category);
    // The order of these six starter values is the item order, since items() follows document
    // order.
    for (double n : {2.0, 1.5, 3.0, 2.5, 4.0, 3.5})
        c.appendChild(createTemplateItem(doc, n));
    return c;
}

// Copies kind and size from the entry but no texts. The child therefore starts without nodes,
// which syncDiagramTexts takes as the sign to import the entry's whole set of texts.
QDomElement ChartsElement::createDiagramChild(QDomDocument& doc, const QDomElement& entry) {
    QDomElement chart = doc.createElement(kChart);
    chart.setAttribute(kChartName, entry.attribute(kChartName));
    chart.setAttribute(QStringLiteral("width"), entry.attribute(QStringLiteral("width")));
    chart.setAttribute(QStringLiteral("height"), entry.attribute(QStringLiteral("height")));
    return chart;
}

QDomElement ChartsElement::createDiagram(QDomDocument& doc, const QDomElement& row,
                                         const QString& subName, const QString& category,
                                         const QDomElement& entry) {
    QDomElement c =
        templateCharts(doc, row.attribute(kChartName), ChartConstants::CHART_TYPE_NON_DATA,
                       ChartConstants::CHART_VERTICAL_ALIGN, QStringLiteral("center"), category);
    c.setAttribute(QStringLiteral("subName"), subName);
    c.appendChild(createDiagramChild(doc, entry));
    return c;
}

// Switches an existing element to another kind in place, so titles, format and axis limits
// survive. For a data kind only attributes change and the children stay, which keeps the items
// when moving from one data chart to another.
void ChartsElement::applyChoice(QDomElement& charts, const QDomElement& row, const QString& subName,
                                const QString& category, const QDomElement& entry) {
    const bool diagram = row.attribute(kChartType) == ChartConstants::CHART_TYPE_NON_DATA;
    charts.setAttribute(QStringLiteral("chartCategory"), category);
    charts.setAttribute(kChartName, row.attribute(kChartName));
    charts.setAttribute(kChartType, row.attribute(kChartType));
    if (!diagram) {
        charts.setAttribute(QStringLiteral("chartAlign"),
                            row.attribute(QStringLiteral("chartAlign")));
        charts.setAttribute(QStringLiteral("chartTextAlign"),
                            row.attribute(QStringLiteral("valueAlignment")));
        return;
    }
    charts.setAttribute(QStringLiteral("chartAlign"), ChartConstants::CHART_VERTICAL_ALIGN);
    charts.setAttribute(QStringLiteral("chartTextAlign"), QStringLiteral("center"));
    charts.setAttribute(QStringLiteral("subName"), subName);
    const QDomElement child = charts.firstChildElement(kChart);
    // A child already naming this kind stays, together with its texts. The hasAttribute test
    // matters because items made by insertItemAfter have no chartName, and a missing attribute
    // would compare equal to an empty row name.
    if (child.isNull() || !child.hasAttribute(kChartName) ||
        child.attribute(kChartName) != row.attribute(kChartName)) {
        if (QDomNode first = charts.firstChild(); !first.isNull())
            charts.removeChild(first);
        QDomDocument doc = charts.ownerDocument();
        charts.appendChild(createDiagramChild(doc, entry));
    }
}

bool ChartsElement::isDiagram(const QDomElement& charts) {
    return charts.attribute(kChartType) == ChartConstants::CHART_TYPE_NON_DATA;
}

// Not the negation of isDiagram: a chartType that equals neither constant makes both false.
bool ChartsElement::isDataChart(const QDomElement& charts) {
    return charts.attribute(kChartType) == ChartConstants::CHART_TYPE_NORMAL;
}

QString ChartsElement::format(const QDomElement& charts) {
    const QString f = charts.attribute(QStringLiteral("format"));
    return f.isEmpty() ? STR_DEFAULT_FORMAT : f;
}

double ChartsElement::maxChartValue(const QDomElement& charts) {
    return ContentText::numberOrZero(charts.attribute(kMax));
}

double ChartsElement::minChartValue(const QDomElement& charts) {
    return ContentText::numberOrZero(charts.attribute(kMin));
}

std::optional<int> ChartsElement::intervalCount(const QDomElement& charts) {
    // Lets callers tell an absent setting from one that is present, whose text goes through
    // wholeNumber.
    if (!charts.hasAttribute(QStringLiteral("intervalCount")))
        return std::nullopt;
    return ContentText::wholeNumber(charts.attribute(QStringLiteral("intervalCount")));
}

bool ChartsElement::showAxisLine(const QDomElement& charts) {
    // Only the exact text "false" hides the line; a missing or empty attribute, or "False", shows
    // it.
    return charts.attribute(QStringLiteral("showAxisLine")) != QLatin1String("false");
}

// Collects direct chart children only, skipping other nodes. The list is a snapshot, but its
// handles refer to the live nodes, so callers can edit or remove items through it.
QList<QDomElement> ChartsElement::items(const QDomElement& charts) {
    QList<QDomElement> list;
    for (QDomElement e = charts.firstChildElement(kChart); !e.isNull();
         e = e.nextSiblingElement(kChart))
        list.append(e);
    return list;
}

double ChartsElement::itemValue(const QDomElement& item) {
    return ContentText::numberOrZero(item.attribute(kValue));
}

// The first number found seeds the result, so values 2, 5 and 3 give 2 and not 0. Items without a
// usable number are skipped, and nullopt means that none had one.
std::optional<double> ChartsElement::smallestValue(const QDomElement& charts) {
    std::optional<double> r;
    for (const QDomElement& item : items(charts))
        if (const auto v = ContentText::numberEmptyZero(item.attribute(kValue)))
            r = r ? std::min(*r, *v) : *v;
    return r;
}

std::optional<double> ChartsElement::largestValue(const QDomElement& charts) {
    std::optional<double> r;
    for (const QDomElement& item : items(charts))
        if (const auto v = ContentText::numberEmptyZero(item.attribute(kValue)))
            r = r ? std::max(*r, *v) : *v;
    return r;
}

double ChartsElement::midpointValue(const QDomElement& charts) {
    const auto lo = smallestValue(charts);
    const auto hi = largestValue(charts);
    if (!lo || !hi)
        return 0;
    // Halfway between the extremes, not the average: values 2, 3 and 10 give 2 + 8 / 2 = 6, where
    // the mean would be 5.
    return *lo + (*hi - *lo) / 2;
}

// Limits only move outwards, and a missing limit attribute is not created. With limits 0 and 100,
// values -5 and 120 widen them to -5 and 120, while values 20 and 30 leave them alone.
void ChartsElement::widenAxisLimits(QDomElement& charts) {
    // The largest value is searched from 0, so the top never falls below 0.
    const double highest = std::max(0.0, largestValue(charts).value_or(0));
    if (charts.hasAttribute(kMax) && highest > maxChartValue(charts))
        charts.setAttribute(kMax, ContentText::fromNumber(highest));
    const auto lowest = smallestValue(charts);
    if (lowest && charts.hasAttribute(kMin) && *lowest < minChartValue(charts))
        charts.setAttribute(kMin, ContentText::fromNumber(*lowest));
}

// Keeps what follows the last colon, so a typed label is dropped: "Source: survey" gives "
// survey", with its leading space. Text ending in a colon gives an empty string.
QString ChartsElement::sourceFromTyped(const QString& typed) {
    const int colon = typed.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? typed : typed.mid(colon + 1);
}

QDomElement ChartsElement::insertItemAfter(QDomElement& charts, int index, const QString& value,
                                           bool withColor) {
    QDomDocument doc = charts.ownerDocument();
    QDomElement item = doc.createElement(kChart);
    item.setAttribute(QStringLiteral("name"), QString());
    item.setAttribute(kValue, value);
    if (withColor)
        item.setAttribute(QStringLiteral("color"), STR_ITEM_COLOR);
    const QList<QDomElement> list = items(charts);
    // An index outside the list, such as -1, or any index on an empty chart, puts the item last.
    if (index >= 0 && index < list.size())
        charts.insertAfter(item, list[index]);
    else
        charts.appendChild(item);
    return item;
}

// Unlike insertItemAfter, this always adds at the end, gives the item an empty caption and sets no
// colour.
QDomElement ChartsElement::appendGridItem(QDomElement& charts) {
    QDomDocument doc = charts.ownerDocument();
    QDomElement item = doc.createElement(kChart);
    item.setAttribute(QStringLiteral("name"), QString());
    item.setAttribute(QStringLiteral("caption"), QString());
    item.setAttribute(kValue, QString());
    charts.appendChild(item);
    return item;
}

// The index counts chart elements, not child nodes, and later items move down by one. No minimum
// number of items is kept here; a caller that needs one must check before calling.
bool ChartsElement::removeItem(QDomElement& charts, int index) {
    const QList<QDomElement> list = items(charts);
    if (index < 0 || index >= list.size())
        return false;
    charts.removeChild(list[index]);
    return true;
}

void ChartsElement::setHighlight(QDomElement& charts, int index) {
    const QList<QDomElement> list = items(charts);
    // Clearing every item first leaves at most one highlighted, and lets an out-of-range index
    // such as -1 serve as "highlight none".
    for (QDomElement item : list)
        item.setAttribute(kHighlight, QStringLiteral("false"));
    if (index >= 0 && index < list.size()) {
        QDomElement chosen = list[index];
        chosen.setAttribute(kHighlight, QStringLiteral("true"));
    }
}

// The first item marked "true" wins. The -1 for no highlight can be passed straight back to
// setHighlight.
int ChartsElement::highlightedIndex(const QDomElement& charts) {
    const QList<QDomElement> list = items(charts);
    for (int i = 0; i < list.size(); ++i)
        if (list[i].attribute(kHighlight) == QLatin1String("true"))
            return i;
    return -1;
}

// The STR_NO_ITEM_CAPTION text counts as no caption, just like an empty or missing attribute.
bool ChartsElement::hasItemCaption(const QDomElement& item) {
    const QString c = item.attribute(QStringLiteral("caption"));
    return !c.isEmpty() && c != STR_NO_ITEM_CAPTION;
}

QDomElement ChartsElement::diagramChild(const QDomElement& charts) {
    return charts.firstChildElement(kChart);
}

// Returns a chart child that matches the current kind: a missing one is created from the entry, a
// matching one is returned untouched, and one of another kind gives way to a new child that takes
// over its texts.
QDomElement ChartsElement::ensureDiagramChild(QDomElement& charts, const QDomElement& entry) {
    QDomDocument doc = charts.ownerDocument();
    QDomElement old = charts.firstChildElement(kChart);
    if (old.isNull()) {
        QDomElement fresh = createDiagramChild(doc, entry);
        charts.appendChild(fresh);
        return fresh;
    }
    if (old.hasAttribute(kChartName) && old.attribute(kChartName) == charts.attribute(kChartName))
        return old;
    QDomElement fresh = createDiagramChild(doc, entry);
    // The name on the charts element overrides the entry's, so the next call finds a match and
    // returns early.
    fresh.setAttribute(kChartName, charts.attribute(kChartName));
    // Clones are needed because appending t itself would move it to the new child, and the walk
    // along the old siblings would stop after the first text.
    for (QDomElement t = old.firstChildElement(kText); !t.isNull(); t = t.nextSiblingElement(kText))
        fresh.appendChild(t.cloneNode(true));
    charts.removeChild(charts.firstChild());
    charts.appendChild(fresh);
    return fresh;
}

// Fits the number and placement of the texts to the entry while keeping the wording already there.
// With three library texts and two own ones, the two are repositioned and the third is imported;
// with five own ones, the last two are removed.
void ChartsElement::syncDiagramTexts(QDomElement& chart, const QDomElement& entry) {
    if (chart.isNull() || entry.isNull())
        return;
    QList<QDomElement> libraryTexts;
    for (QDomElement t = entry.firstChildElement(kText); !t.isNull();
         t = t.nextSiblingElement(kText))
        libraryTexts.append(t);
    QDomDocument doc = chart.ownerDocument();
    if (!chart.hasChildNodes()) {
        // importNode makes a deep copy owned by this document, so the entry keeps its own texts
        // for later use.
        for (const QDomElement& t : libraryTexts)
            chart.appendChild(doc.importNode(t, true));
        return;
    }
    QList<QDomElement> own;
    for (QDomElement t = chart.firstChildElement(kText); !t.isNull();
         t = t.nextSiblingElement(kText))
        own.append(t);
    for (int i = 0; i < libraryTexts.size(); ++i) {
        if (i < own.size()) {
            // Only placement is copied. An attribute that the library text lacks is still written,
            // as an empty value.
            for (const char* a : {"x", "y", "width"})
                own[i].setAttribute(QLatin1String(a), libraryTexts[i].attribute(QLatin1String(a)));
        } else {
            chart.appendChild(doc.importNode(libraryTexts[i], true));
        }
    }
    // Does nothing unless there are more own texts than library ones; the extra ones go along with
    // their wording.
    for (int i = int(own.size()) - 1; i >= int(libraryTexts.size()); --i)
        chart.removeChild(own[i]);
}

// Replaces the wording of one text after passing it through limited with INT_MAX_DIAGRAM_TEXT. A
// negative index, or one past the last text, changes nothing, and no text is created for it.
void ChartsElement::setDiagramText(QDomElement& chart, int index, const QString& text) {
    int i = 0;
    for (QDomElement t = chart.firstChildElement(kText); !t.isNull();
         t = t.nextSiblingElement(kText), ++i) {
        if (i == index) {
            ContentText::setText(t, ContentText::limited(text, INT_MAX_DIAGRAM_TEXT));
            return;
        }
    }
}

} // namespace zorv
