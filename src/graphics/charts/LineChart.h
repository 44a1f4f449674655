#pragma once

#include "graphics/ZorvChartBase.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QList>
#include <QPointer>

namespace zorv {

class Event;

// A data chart drawn as a line through one node per item over a value axis
// with grid lines and two end labels. In edit mode the user selects a node
// and drags it up or down, renames items, adds and deletes items and types
// new axis limits into the end labels.
class LineChart : public ZorvChartBase {
    Q_OBJECT
public:
    static constexpr int INT_MAX_ITEMS = 8;
    // The most grid intervals drawn, whatever the content asks for.
    static constexpr int INT_MAX_INTERVALS = 100;

    explicit LineChart(bool isEditable = false, QGraphicsItem* parent = nullptr);
    ~LineChart() override;

    void setHighLight(bool value) override;
    void addItem(int index);
    void delItem(int index);
    void clear();

    // Layout, for the host and for tests.
    double axisMax() const { return m_max; }
    double axisMin() const { return m_min; }
    int decimals() const { return m_decimals; }
    int labelColumn() const { return m_labelColumn; }
    int plotHeight() const { return m_plotHeight; }
    double columnWidth() const { return m_column; }
    int selectedIndex() const { return m_selected; }
    QList<UIView*> nodes() const;
    SpriteTextFeild* nameLabel(int i) const;
    SpriteTextFeild* valueLabel(int i) const;
    SpriteButton* addButton() const { return m_add; }
    SpriteButton* deleteButton() const { return m_delete; }
    QList<double> gridLines() const { return m_gridLines; }

protected:
    void setData() override;

private:
    void build();
    void drawAxis();
    void fitNames();
    void drawNode(UIView* node, bool selected);
    void drawLine(double thickness);
    void select(int i);
    void startDrag(int i);
    void onDragMove(Event& e);
    void onDragEnd(Event& e);
    void stopDrag();
    void dragTo(double y, bool moveLabel);
    double valueAt(double y) const;
    double nodeY(double value) const;

    QList<QDomElement> m_items;
    QList<QPointer<UIView>> m_nodes;
    QList<QPointer<SpriteTextFeild>> m_names;
    QList<QPointer<SpriteTextFeild>> m_values;
    QPointer<UIView> m_line;
    QPointer<UIView> m_axis;
    QPointer<SpriteButton> m_add;
    QPointer<SpriteButton> m_delete;
    QList<double> m_gridLines;
    double m_max = 0;
    double m_min = 0;
    int m_decimals = 0;
    int m_labelColumn = 80;
    int m_plotHeight = 0;
    double m_column = 0;
    double m_outer = 25;
    double m_dot = 10;
    double m_stroke = 2;
    int m_selected = -1;
    int m_highlighted = -1;
    int m_tinted = -1;
    int m_dragged = -1;
    QPointer<QObject> m_dragSurface;
};

} // namespace zorv
