#pragma once

#include <QDomElement>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zorv {

// The 4 x 4 table graphic: element table with chartType, layout, title,
// source and 16 cell children found by r and c.
class TableElement {
public:
    static constexpr int INT_SIZE = 4;
    static inline const QString STR_DEFAULT_LAYOUT = QStringLiteral("0,0");
    // A cell's element and its row and column attributes.
    static inline const QString STR_CELL = QStringLiteral("cell");
    static inline const QString STR_ROW = QStringLiteral("r");
    static inline const QString STR_COLUMN = QStringLiteral("c");
    // The five layouts offered: plain, header row and column, header row,
    // header and footer rows, header and footer rows and header column.
    static const QStringList& layouts();

    // A new table: chartType "table" and 16 empty cells.
    static QDomElement create(QDomDocument& doc);
    // 16 empty cells, r = 3..0 and within each row c = 3..0 (attributes c, r).
    static QList<QDomElement> emptyCells(QDomDocument& doc);

    static QDomElement cell(const QDomElement& table, int row, int column);
    static QString cellText(const QDomElement& table, int row, int column);
    static void setCellText(QDomElement& table, int row, int column, const QString& text);

    // The layout text; absent or empty reads "0,0".
    static QString layout(const QDomElement& table);
    // Highlighted rows and columns of a layout: 0 is the first, -3 the first
    // and last, -1 none.
    static QSet<int> highlightedRows(const QString& layout);
    static QSet<int> highlightedColumns(const QString& layout);

    // Edit mode's repair: a row with at most 2 cells gets its four cells appended.
    static void repairRows(QDomElement& table);
    // What view mode shows: rows and columns up to the last one with any text.
    static int shownRows(const QDomElement& table);
    static int shownColumns(const QDomElement& table);

private:
    static QSet<int> highlighted(const QString& part);
};

} // namespace zorv
