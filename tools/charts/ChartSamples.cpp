/*
 * Builds the sample slides that the chart tools draw and looks up the names shown with them. A
 * kind is a chartName string, and slide() sorts it into three cases: the fixed table, a diagram
 * found in the library, or a data chart filled from dataSample(). The result is plain slide XML
 * made with nodes of the caller's document. The name lookups read the catalogue passed in, so it
 * has to be loaded beforehand, and the table is answered with literals ahead of any lookup.
 */
#include "ChartSamples.h"

#include "graphics/content/ChartCatalogue.h"
#include "graphics/content/DiagramLibrary.h"

#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<const char*, const char*>>;

// Numbers are kept as text because they go straight into XML attributes. highlight is a zero-based
// index into items, so reordering the items means adjusting it along with the caption that
// describes that item.
struct DataSample {
    const char* title;
    const char* source;
    const char* prefix;
    const char* suffix;
    const char* max;
    Items items;
    int highlight;
    const char* caption;
};

// Three kinds have their own data; any other name falls through to the sales sample, so the
// function has a result even for an unknown kind. In all four samples max is at least as large as
// the largest item value, for example 80 over a top value of 69.
DataSample dataSample(const QString& kind) {
    if (kind == QLatin1String("pieChart"))
        return {"Where the budget goes",
                "Source: finance plan 2024",
                "",
                "%",
                "35",
                {{"Staff", "35"},
                 {"Rent", "20"},
                 {"Marketing", "18"},
                 {"Travel", "12"},
                 {"Tools", "9"},
                 {"Other", "6"}},
                0,
                "Staff is our largest cost"};
    if (kind == QLatin1String("lineChart"))
        return {"Monthly active users",
                "Source: product analytics",
                "",
                "k",
                "80",
                {{"Jan", "22"},
                 {"Feb", "31"},
                 {"Mar", "28"},
                 {"Apr", "44"},
                 {"May", "52"},
                 {"Jun", "69"}},
                5,
                "June: a record month"};
    if (kind == QLatin1String("chart3Dbar"))
        return {"Revenue by year",
                "Source: annual reports",
                "$",
                "M",
                "100",
                {{"2019", "38"},
                 {"2020", "46"},
                 {"2021", "41"},
                 {"2022", "63"},
                 {"2023", "72"},
                 {"2024", "88"}},
                5,
                "2024 beat every forecast"};
    return {"Sales by region",
            "Source: CRM export",
            "",
            "",
            "100",
            {{"North", "64"}, {"South", "48"}, {"East", "37"}, {"West", "55"}, {"Online", "86"}},
            4,
            "Online leads the way"};
}

} // namespace

// Walks the direct children named "charts" under the types element and keeps their order. If there
// are none, the list is empty.
QStringList ChartSamples::chartNames(const QDomElement& catalogue) {
    QStringList names;
    const QDomElement types = zorv::ChartCatalogue::chartTypes(catalogue);
    for (QDomElement row = types.firstChildElement(QStringLiteral("charts")); !row.isNull();
         row = row.nextSiblingElement(QStringLiteral("charts")))
        names << row.attribute(QStringLiteral("chartName"));
    return names;
}

// The table is named here and not looked up, so callers can treat it like the other kinds.
QString ChartSamples::displayName(const QDomElement& catalogue, const QString& kind) {
    if (kind == QLatin1String("table"))
        return QStringLiteral("Table");
    return zorv::ChartCatalogue::row(catalogue, kind).attribute(QStringLiteral("name"));
}

QString ChartSamples::entryName(const QDomElement& catalogue, const QString& kind) {
    if (kind == QLatin1String("table"))
        return QStringLiteral("4 x 4 grid");
    return zorv::ChartCatalogue::firstEntryFor(catalogue, kind)
        .entry.attribute(QStringLiteral("name"));
}

// The order of the tests matters: "table" is handled first, then a library hit makes a diagram,
// and what remains becomes a data chart. The highlighted flag affects data charts only; the table
// and diagram branches return before it is read.
QDomElement ChartSamples::slide(QDomDocument& doc, const QString& kind, const QDomElement& library,
                                bool highlighted) {
    QDomElement slide = doc.createElement(QStringLiteral("slide"));
    slide.setAttribute(QStringLiteral("type"), QStringLiteral("content"));
    QDomElement title = doc.createElement(QStringLiteral("title"));
    title.appendChild(doc.createTextNode(QStringLiteral("Sample")));
    slide.appendChild(title);
    // The slide becomes the root just when the document is empty, since an XML document has one
    // root element. With a document already in use, the slide is returned without being attached,
    // so callers take a new document per slide.
    if (doc.documentElement().isNull())
        doc.appendChild(slide);

    if (kind == QLatin1String("table")) {
        QDomElement table = doc.createElement(QStringLiteral("table"));
        table.setAttribute(QStringLiteral("chartType"), QStringLiteral("table"));
        table.setAttribute(QStringLiteral("layout"), QStringLiteral("0,0"));
        table.setAttribute(QStringLiteral("chartTitle"), QStringLiteral("Plans compared"));
        const char* texts[4][4] = {{"", "Basic", "Team", "Business"},
                                   {"Price", "$9", "$29", "$79"},
                                   {"Users", "1", "10", "Unlimited"},
                                   {"Support", "Email", "Chat", "24/7 phone"}};
        // Cells are written from the bottom right (r 3, c 3) back to the top left (0, 0). The c
        // and r attributes carry the position, while the order of the elements in the table is
        // reversed.
        for (int r = 3; r >= 0; --r)
            for (int c = 3; c >= 0; --c) {
                QDomElement cell = doc.createElement(QStringLiteral("cell"));
                cell.setAttribute(QStringLiteral("c"), QString::number(c));
                cell.setAttribute(QStringLiteral("r"), QString::number(r));
                // The top left text is empty. Its cell is still appended, without a text node, so
                // the table has all 16 cells.
                if (*texts[r][c])
                    cell.appendChild(doc.createTextNode(QString::fromUtf8(texts[r][c])));
                table.appendChild(cell);
            }
        slide.appendChild(table);
        return slide;
    }

    QDomElement charts = doc.createElement(QStringLiteral("charts"));
    charts.setAttribute(QStringLiteral("format"), QStringLiteral("1,000"));
    charts.setAttribute(QStringLiteral("chartName"), kind);
    // A null entry means the library does not know this kind, and the code goes on to the data
    // chart below.
    const QDomElement entry = zorv::DiagramLibrary::entry(library, kind);
    if (!entry.isNull()) {
        charts.setAttribute(QStringLiteral("chartType"), QStringLiteral("nonDataChart"));
        charts.setAttribute(QStringLiteral("chartAlign"), QStringLiteral("vertical"));
        QDomElement chart = doc.createElement(QStringLiteral("chart"));
        // The diagram's art is not copied, just its name and size, so whoever draws the slide
        // needs the library too.
        for (const char* a : {"chartName", "width", "height"})
            chart.setAttribute(QLatin1String(a), entry.attribute(QLatin1String(a)));
        charts.appendChild(chart);
        slide.appendChild(charts);
        return slide;
    }
    const DataSample s = dataSample(kind);
    charts.setAttribute(QStringLiteral("chartType"), QStringLiteral("normalChart"));
    charts.setAttribute(QStringLiteral("chartAlign"), kind == QLatin1String("chart3Dbarhorizontal")
                                                          ? QStringLiteral("horizontal")
                                                          : QStringLiteral("vertical"));
    charts.setAttribute(QStringLiteral("chartTitle"), QString::fromUtf8(s.title));
    charts.setAttribute(QStringLiteral("chartSource"), QString::fromUtf8(s.source));
    charts.setAttribute(QStringLiteral("prefix"), QString::fromUtf8(s.prefix));
    charts.setAttribute(QStringLiteral("suffix"), QString::fromUtf8(s.suffix));
    charts.setAttribute(QStringLiteral("maxChartValue"), QString::fromUtf8(s.max));
    charts.setAttribute(QStringLiteral("minChartValue"), QStringLiteral("0"));
    charts.setAttribute(QStringLiteral("intervalCount"), QStringLiteral("4"));
    for (int i = 0; i < int(s.items.size()); ++i) {
        QDomElement item = doc.createElement(QStringLiteral("chart"));
        item.setAttribute(QStringLiteral("name"), QString::fromUtf8(s.items[i].first));
        item.setAttribute(QStringLiteral("value"), QString::fromUtf8(s.items[i].second));
        // At most one item is marked. With lineChart and highlighted set, index 5 (Jun) gets
        // "June: a record month", and the other items get the plain word "caption".
        const bool marked = highlighted && i == s.highlight;
        item.setAttribute(QStringLiteral("highlight"), marked ? "true" : "false");
        item.setAttribute(QStringLiteral("caption"),
                          marked ? QString::fromUtf8(s.caption) : QStringLiteral("caption"));
        charts.appendChild(item);
    }
    slide.appendChild(charts);
    return slide;
}
