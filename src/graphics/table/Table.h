#pragma once

#include "graphics/table/Row.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>

namespace zorv {

// The 4 x 4 table graphic: a grid of coloured cells, emphasised after the
// element's layout code. View mode leaves out trailing empty columns and
// rows; edit mode always shows all 16 cells and types into them.
class Table : public UIView {
    Q_OBJECT
public:
    static constexpr int INT_SIZE = 4;
    static constexpr double INT_MIN_SIDE = 200;

    explicit Table(QGraphicsItem* parent = nullptr);
    ~Table() override;

    void setIsEditable(bool on) { m_editable = on; }
    bool isEditable() const { return m_editable; }
    void fontStyle(quint32 normal, quint32 highlight, const QString& family);
    void create(int rowCount, int columnCount, double width = 400, double height = 300,
                const QDomElement& table = QDomElement());
    void clear();
    void deleteRows();

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    double tableWidth() const { return m_tableWidth; }
    double tableHeight() const { return m_tableHeight; }
    // The width the rows cover (0 when nothing is shown).
    double drawnWidth() const;
    QList<Row*> rows() const;
    QDomElement element() const { return m_table; }

    // Edit mode's repair: every row 0-3 gets the cells of the columns it
    // lacks, never a second cell at a place that has one.
    static void addMissingCells(QDomElement& table);

private:
    void buildRows();
    void fitViewText();
    QList<QDomElement> cellsOfRow(int r) const;

    bool m_editable = false;
    quint32 m_normal = 0;
    quint32 m_highlight = 0;
    QString m_family;
    int m_rowCount = INT_SIZE;
    int m_columnCount = INT_SIZE;
    double m_tableWidth = 400;
    double m_tableHeight = 300;
    QDomElement m_table;
    QList<QPointer<Row>> m_rows;
};

} // namespace zorv
