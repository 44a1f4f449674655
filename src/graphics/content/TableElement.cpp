/*
 * Builds, reads and repairs a fixed grid of text cells, kept as flat children of one DOM element
 * with each cell carrying its own row and column number. Text is read and written through a single
 * lookup on those attributes, so the cells may stand in any order. The layout text is parsed apart
 * from the cells into sets of row and column indexes to highlight, and the shown size is worked
 * out from which cells hold text.
 */
#include "graphics/content/TableElement.h"

#include "graphics/ChartConstants.h"
#include "graphics/content/ContentText.h"

#include <QDomDocument>

namespace zorv {

namespace {
// Attributes c then r, as stored files have them.
QDomElement newCell(QDomDocument& doc, int r, int c) {
    QDomElement cell = doc.createElement(TableElement::STR_CELL);
    cell.setAttribute(TableElement::STR_COLUMN, QString::number(c));
    cell.setAttribute(TableElement::STR_ROW, QString::number(r));
    return cell;
}
} // namespace

const QStringList& TableElement::layouts() {
    static const QStringList list{QStringLiteral("-1,-1"), QStringLiteral("0,0"),
                                  QStringLiteral("0,-1"), QStringLiteral("-3,-1"),
                                  QStringLiteral("-3,0")};
    return list;
}

QList<QDomElement> TableElement::emptyCells(QDomDocument& doc) {
    QList<QDomElement> cells;
    for (int r = INT_SIZE - 1; r >= 0; --r) {
        for (int c = INT_SIZE - 1; c >= 0; --c)
            cells.append(newCell(doc, r, c));
    }
    return cells;
}

QDomElement TableElement::create(QDomDocument& doc) {
    QDomElement table = doc.createElement(QStringLiteral("table"));
    table.setAttribute(QStringLiteral("chartType"), ChartConstants::DATA_TABLE);
    for (const QDomElement& cell : emptyCells(doc))
        table.appendChild(cell);
    return table;
}

QDomElement TableElement::cell(const QDomElement& table, int row, int column) {
    const QString r = QString::number(row);
    const QString c = QString::number(column);
    // Positions are compared as text, so an attribute "01" does not match 1. Among duplicates the
    // first in document order wins, and a missing cell gives a null element.
    for (QDomElement e = table.firstChildElement(STR_CELL); !e.isNull();
         e = e.nextSiblingElement(STR_CELL))
        if (e.attribute(STR_ROW) == r && e.attribute(STR_COLUMN) == c)
            return e;
    return {};
}

QString TableElement::cellText(const QDomElement& table, int row, int column) {
    return ContentText::text(cell(table, row, column));
}

void TableElement::setCellText(QDomElement& table, int row, int column, const QString& text) {
    QDomElement e = cell(table, row, column);
    ContentText::setText(e, text);
}

QString TableElement::layout(const QDomElement& table) {
    const QString l = table.attribute(QStringLiteral("layout"));
    return l.isEmpty() ? STR_DEFAULT_LAYOUT : l;
}

// Turns one half of a layout into indexes: for "-3,0" the row half gives {0, 3} and the column
// half {0}. Values outside the known ones, such as -2 or 4, and text that is not a number
// highlight nothing, just like -1.
QSet<int> TableElement::highlighted(const QString& part) {
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    if (!ok || v == -1)
        return {};
    if (v == -3)
        return {0, INT_SIZE - 1};
    if (v >= 0 && v < INT_SIZE)
        return {v};
    return {};
}

QSet<int> TableElement::highlightedRows(const QString& layout) {
    return highlighted(layout.section(QLatin1Char(','), 0, 0));
}

QSet<int> TableElement::highlightedColumns(const QString& layout) {
    return highlighted(layout.section(QLatin1Char(','), 1, 1));
}

void TableElement::repairRows(QDomElement& table) {
    if (table.isNull())
        return;
    // Only the cells a row lacks are added: a second cell at one place would
    // make the reader and the editor disagree about which one holds the text.
    QDomDocument doc = table.ownerDocument();
    // Each of the 16 places is looked up first, so a complete table stays untouched and a second
    // call adds nothing.
    for (int r = 0; r < INT_SIZE; ++r) {
        for (int c = INT_SIZE - 1; c >= 0; --c) {
            if (cell(table, r, c).isNull())
                table.appendChild(newCell(doc, r, c));
        }
    }
}

// Scans upward from the last row and stops at the first text: text only in row 1 gives 2, which
// keeps the empty row 0 above it in view. A table without text gives 0.
int TableElement::shownRows(const QDomElement& table) {
    for (int r = INT_SIZE - 1; r >= 0; --r)
        for (int c = 0; c < INT_SIZE; ++c)
            if (!cellText(table, r, c).isEmpty())
                return r + 1;
    return 0;
}

int TableElement::shownColumns(const QDomElement& table) {
    for (int c = INT_SIZE - 1; c >= 0; --c)
        for (int r = 0; r < INT_SIZE; ++r)
            if (!cellText(table, r, c).isEmpty())
                return c + 1;
    return 0;
}

} // namespace zorv
