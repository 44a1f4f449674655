#pragma once

#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>

namespace zorv {

// One cell of the table: a rounded box, emphasised or plain after the
// table's layout code, holding a text field. In edit mode every keystroke
// goes into the cell element.
class Cell : public UIView {
    Q_OBJECT
public:
    explicit Cell(QGraphicsItem* parent = nullptr);
    ~Cell() override;

    void setIsEditable(bool on) { m_editable = on; }
    bool isEditable() const { return m_editable; }
    // Colours, font family and the emphasised row R and column C.
    void fontStyle(quint32 normal, quint32 highlight, const QString& family, int R, int C);
    // The cell's place in the grid, for the emphasis when it has no element.
    void setGridPosition(int row, int column);
    // Builds the field for the cells of this column of the row (normally one).
    void create(double width, double height, const QList<QDomElement>& cells);
    void clear();

    bool isEmphasised() const;
    SpriteTextFeild* field() const { return m_field; }
    quint32 fillColor() const;
    quint32 textColor() const;
    bool hasFocusBox() const { return m_focused; }

private:
    void drawBox();

    bool m_editable = false;
    quint32 m_normal = 0;
    quint32 m_highlight = 0;
    QString m_family;
    int m_R = 0;
    int m_C = 0;
    int m_row = 0;
    int m_column = 0;
    bool m_focused = false;
    QList<QDomElement> m_cells;
    QPointer<SpriteTextFeild> m_field;
};

} // namespace zorv
