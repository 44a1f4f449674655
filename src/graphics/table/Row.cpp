/*
 * Divides a table row evenly into cells and hands each one the elements of its column. The style,
 * the edit flag and the row index must be set before create(), which copies them into the new
 * cells. The cells are child items of the row, and m_cells only watches them.
 */
#include "graphics/table/Row.h"

#include "graphics/content/ContentText.h"
#include "graphics/content/TableElement.h"
#include "graphics/table/Cell.h"
#include "ui/QZDisplayUtils.h"

namespace zorv {

Row::Row(QGraphicsItem* parent) : UIView(parent) {}

void Row::fontStyle(quint32 normal, quint32 highlight, const QString& family,
                    const QString& layout) {
    m_normal = normal;
    m_highlight = highlight;
    m_family = family;
    // An empty code keeps the layout already stored, at first "0,0".
    if (!layout.isEmpty())
        m_layout = layout;
}

int Row::layoutPart(const QString& layout, int part) {
    const QStringList parts = layout.split(QLatin1Char(','));
    // For "1, 2", part 1 is trimmed to "2" and gives 2; for "3" it is missing and gives 0.
    return part < parts.size() ? ContentText::wholeNumber(parts[part].trimmed()) : 0;
}

QList<Cell*> Row::cells() const {
    QList<Cell*> out;
    for (const auto& c : m_cells)
        out << c.data();
    return out;
}

void Row::create(int columnCount, double width, double height, const QList<QDomElement>& cells) {
    deleteCells();
    m_columns = std::max(0, columnCount);
    setSize(int(width), int(height));
    // Without columns the division below would be by zero.
    if (m_columns == 0)
        return;
    const double cellWidth = width / m_columns;
    const int R = layoutPart(m_layout, 0);
    const int C = layoutPart(m_layout, 1);
    for (int k = 0; k < m_columns; ++k) {
        // Columns are matched as text, so "01" does not belong to column 1. Several matches all go
        // to the same cell.
        QList<QDomElement> column;
        for (const QDomElement& cell : cells)
            if (cell.attribute(TableElement::STR_COLUMN) == QString::number(k))
                column << cell;
        auto* cell = new Cell(this); // owned by the row
        cell->fontStyle(m_normal, m_highlight, m_family, R, C);
        cell->setIsEditable(m_editable);
        cell->setGridPosition(m_index, k);
        cell->setPos(cellWidth * k, 0);
        cell->create(cellWidth, height, column);
        m_cells << cell;
    }
}

void Row::deleteCells() {
    // Each cell drops its listeners and field before the row lets go of it.
    for (auto& c : m_cells)
        if (c)
            c->clear();
    m_cells.clear();
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
