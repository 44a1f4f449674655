#pragma once

#include "graphics/table/Cell.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>

namespace zorv {

// One row of the table: its cells side by side, each given the cell
// elements of its column.
class Row : public UIView {
    Q_OBJECT
public:
    explicit Row(QGraphicsItem* parent = nullptr);

    void setIsEditable(bool on) { m_editable = on; }
    // Colours, font family and the table's layout code ("R,C").
    void fontStyle(quint32 normal, quint32 highlight, const QString& family, const QString& layout);
    void setRowIndex(int index) { m_index = index; }
    void create(int columnCount, double width, double height, const QList<QDomElement>& cells);
    void deleteCells();

    QString layoutCode() const { return m_layout; }
    QList<Cell*> cells() const;

    // The two parts of a layout code as whole numbers; a missing part reads 0.
    static int layoutPart(const QString& layout, int part);

private:
    bool m_editable = false;
    quint32 m_normal = 0;
    quint32 m_highlight = 0;
    QString m_family;
    QString m_layout = QStringLiteral("0,0");
    int m_index = 0;
    int m_columns = 0;
    QList<QPointer<Cell>> m_cells;
};

} // namespace zorv
