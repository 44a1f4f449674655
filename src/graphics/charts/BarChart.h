#pragma once

#include "graphics/ZorvChartBase.h"
#include "graphics/charts/BarChartItem.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QList>
#include <QPointer>

namespace zorv {

// A data chart drawn as bars, upright ("chart3Dbar") or sideways
// ("chart3Dbarhorizontal") after the element's chartAlign, over optional
// axis lines with value labels. In edit mode the user selects a bar, drags
// its end, renames it, adds and deletes items and types new axis limits.
class BarChart : public ZorvChartBase {
    Q_OBJECT
public:
    static constexpr int INT_SLOTS = 8;
    static constexpr int INT_MAX_ITEMS = 8;
    // The add button shows below this many items.
    static constexpr int INT_ADD_BELOW = 7;
    static constexpr int INT_MIN_ITEMS = 2;
    static constexpr int INT_MAX_INTERVALS = 100;

    explicit BarChart(bool isEditable = false, QGraphicsItem* parent = nullptr);
    ~BarChart() override;

    void setHighLight(bool value) override;
    void clear();
    void addItem();
    void delItem();

    bool isUpright() const;
    int slotSize() const { return m_slot; }
    int selectedIndex() const { return m_selected; }
    QList<BarChartItem*> bars() const;
    SpriteButton* addButton() const { return m_add; }
    SpriteButton* deleteButton() const { return m_delete; }
    QList<SpriteTextFeild*> axisLabels() const;
    QList<double> gridLines() const { return m_gridLines; }

protected:
    void setData() override;

private:
    void build();
    void drawAxis();
    // The name labels share one size, the value labels another, each whole.
    void fitBarLabels();
    void select(int k);

    QList<QDomElement> m_items;
    QList<QPointer<BarChartItem>> m_bars;
    QList<QPointer<SpriteTextFeild>> m_axisLabels;
    QList<double> m_gridLines;
    QPointer<SpriteButton> m_add;
    QPointer<SpriteButton> m_delete;
    QPointer<UIView> m_axis;
    int m_slot = 0;
    int m_selected = -1;
    QString m_highlightedName;
    QPointer<BarChartItem> m_remembered;
};

} // namespace zorv
