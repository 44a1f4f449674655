#pragma once

#include "graphics/ZorvChartBase.h"
#include "graphics/charts/PieChartItem.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QList>
#include <QPointF>
#include <QPointer>

namespace zorv {

class Event;

// A data chart drawn as a donut, one slice per item sized by its share of
// the total, with a legend of dots, names and values to its right. In edit
// mode the user renames items, types values, adds and deletes slices and
// drags the boundary between two neighbouring slices; every edit goes
// straight into the chart element.
class PieChart : public ZorvChartBase {
    Q_OBJECT
public:
    static constexpr int INT_MAX_ITEMS = 8;
    static constexpr int INT_MIN_ITEMS = 2;

    explicit PieChart(bool isEditable = false, QGraphicsItem* parent = nullptr);
    ~PieChart() override;

    void setHighLight(bool value) override;
    void addItem(int index);
    void delItem(int index);
    void clear();

    // Layout, for the host and for tests.
    int diameter() const { return m_diameter; }
    QPointF centre() const { return m_centre; }
    // Total of the drawn values at the last build (angles convert with it).
    double total() const { return m_total; }
    int selectedIndex() const { return m_selected; }
    QList<PieChartItem*> slices() const;
    SpriteTextFeild* nameField(int i) const;
    SpriteTextFeild* valueField(int i) const;
    SpriteButton* deleteButton(int i) const;
    SpriteButton* addButton() const;
    // The knob of the start (0) or end (1) handle of the selected slice.
    UIView* handleKnob(int which) const;
    UIView* handle(int which) const;

protected:
    void setData() override;

private:
    struct Row {
        QPointer<UIView> dot;
        QPointer<SpriteTextFeild> name;
        QPointer<SpriteTextFeild> value;
        QPointer<SpriteButton> remove;
        double y = 0;
    };

    void build();
    void buildRow(int i, const QDomElement& item, int n);
    void keepLegendInside();
    double legendOverrun() const;
    void select(int i);
    void removeSelectionParts();
    UIView* makeHandle(double angle, int which);
    void drawKnob(UIView* knob, bool dragged);
    void startDrag(int which);
    void onDragMove(Event& e);
    void onDragEnd(Event& e);
    void stopDrag();
    void markRow(int i);
    void clearMarks();
    void writeValue(int i, double sweep);
    QObject* dragSurface() const;

    QList<QDomElement> m_items;
    QList<QPointer<PieChartItem>> m_slices;
    QList<Row> m_rows;
    QList<QPointer<UIView>> m_marks;
    QPointer<UIView> m_handles[2];
    QPointer<UIView> m_knobs[2];
    QPointer<UIView> m_disc;
    QPointer<SpriteButton> m_add;
    int m_diameter = 0;
    double m_radius = 0;
    QPointF m_centre;
    double m_total = 0;
    int m_selected = -1;
    int m_highlighted = -1;
    int m_coloured = -1;
    quint32 m_rememberedColor = 0;
    // The drag in progress: which handle, the adjacent slice, the allowed span.
    int m_dragHandle = -1;
    int m_adjacent = -1;
    double m_allowedSpan = 0;
    QPointer<QObject> m_dragSurface;
};

} // namespace zorv
