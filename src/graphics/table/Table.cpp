#include "graphics/table/Table.h"

#include "graphics/charts/ChartLabelLook.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/content/ContentText.h"
#include "graphics/content/TableElement.h"
#include "graphics/table/Row.h"
#include "platform/EventDispatcher.h"
#include "ui/FieldTabOrder.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"

#include <QDomDocument>

namespace zorv {

Table::Table(QGraphicsItem* parent) : UIView(parent) {
    // Tab and Shift+Tab from a cell's field, on their way up.
    EventDispatcher::instance().addEventListener(this, PlatformEvents::KEY_DOWN, this,
                                                 QStringLiteral("tab"), [this](Event& e) {
                                                     QList<SpriteTextFeild*> fields;
                                                     for (Row* row : rows())
                                                         for (Cell* cell : row->cells())
                                                             if (cell->isEditable())
                                                                 fields << cell->field();
                                                     FieldTabOrder::step(e, fields);
                                                 });
}

Table::~Table() = default;

void Table::fontStyle(quint32 normal, quint32 highlight, const QString& family) {
    m_normal = normal;
    m_highlight = highlight;
    m_family = family;
}

QList<Row*> Table::rows() const {
    QList<Row*> out;
    for (const auto& r : m_rows)
        out << r.data();
    return out;
}

double Table::drawnWidth() const {
    double w = 0;
    for (const auto& r : m_rows)
        if (r)
            w = std::max(w, r->x() + r->width());
    return w;
}

QList<QDomElement> Table::cellsOfRow(int r) const {
    QList<QDomElement> out;
    const QString row = QString::number(r);
    for (QDomElement e = m_table.firstChildElement(TableElement::STR_CELL); !e.isNull();
         e = e.nextSiblingElement(TableElement::STR_CELL))
        if (e.attribute(TableElement::STR_ROW) == row)
            out << e;
    return out;
}

void Table::addMissingCells(QDomElement& table) {
    TableElement::repairRows(table);
}

void Table::create(int rowCount, int columnCount, double width, double height,
                   const QDomElement& table) {
    Q_UNUSED(rowCount); // the table always starts from four rows
    m_table = table;
    m_columnCount = std::clamp(columnCount, 0, INT_SIZE);
    m_rowCount = INT_SIZE;
    m_tableWidth = std::max(width, INT_MIN_SIDE);
    m_tableHeight = std::max(height, INT_MIN_SIDE);
    setSize(m_tableWidth, m_tableHeight);
    if (m_table.isNull()) {
        deleteRows();
        return;
    }
    if (m_editable) {
        ChartViewUtils::ensurePointerEvents(this);
        m_columnCount = INT_SIZE;
        addMissingCells(m_table);
    } else {
        auto joined = [this](const QString& attribute, int index) {
            QString text;
            for (QDomElement e = m_table.firstChildElement(TableElement::STR_CELL); !e.isNull();
                 e = e.nextSiblingElement(TableElement::STR_CELL))
                if (e.attribute(attribute) == QString::number(index))
                    text += ContentText::text(e);
            return text;
        };
        // Trailing columns and rows without text are left out; inner empty ones stay.
        while (m_columnCount > 0 && joined(TableElement::STR_COLUMN, m_columnCount - 1).isEmpty())
            --m_columnCount;
        while (m_rowCount > 0 && joined(TableElement::STR_ROW, m_rowCount - 1).isEmpty())
            --m_rowCount;
    }
    buildRows();
    if (!m_editable)
        fitViewText();
}

// Presented, the graphic is drawn at a fixed size and scaled with the stage, so
// the cells' text follows the table's size as the charts' labels do, at one size
// at which every cell shows its whole text.
void Table::fitViewText() {
    QList<SpriteTextFeild*> fields;
    for (Row* row : rows())
        for (Cell* cell : row->cells())
            if (cell && cell->field())
                fields << cell->field();
    const double size = ChartLabelLook::fontSizeFor(m_tableHeight);
    for (SpriteTextFeild* f : fields)
        f->setStyle(QStringLiteral("fontSize"), size);
    ChartLabelLook::fitTexts(fields);
}

void Table::buildRows() {
    deleteRows();
    if (m_rowCount <= 0 || m_columnCount <= 0)
        return;
    const double rowHeight = m_tableHeight / m_rowCount;
    const QString layout = TableElement::layout(m_table);
    for (int i = 0; i < m_rowCount; ++i) {
        const QList<QDomElement> cells = cellsOfRow(i);
        // A row of two cells or fewer is content from elsewhere: edit mode has
        // repaired it already, view mode leaves its place empty.
        if (cells.size() <= 2)
            continue;
        auto* row = new Row(this); // owned by the table
        row->fontStyle(m_normal, m_highlight, m_family, layout);
        row->setIsEditable(m_editable);
        row->setRowIndex(i);
        row->setPos(0, rowHeight * i);
        row->create(m_columnCount, m_tableWidth, rowHeight, cells);
        m_rows << row;
    }
}

void Table::deleteRows() {
    for (auto& r : m_rows)
        if (r)
            r->deleteCells();
    m_rows.clear();
    QZDisplayUtils::removeAllItems(this);
}

void Table::clear() {
    deleteRows();
}

} // namespace zorv
