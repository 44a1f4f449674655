#pragma once

#include "graphics/charts/ChartLabelLook.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>

namespace zorv {

class Event;

// One bar of the bar view: the bar in its slot, a name label and a value
// label; in edit mode a drag handle at the bar's end while selected. Upright
// ("vertical") bars grow from the base up, sideways ones from the left.
class BarChartItem : public UIView {
    Q_OBJECT
public:
    explicit BarChartItem(bool isEditable = false, QGraphicsItem* parent = nullptr);
    ~BarChartItem() override;

    QString align = QStringLiteral("vertical");
    double barSize = 0;
    QString prefix;
    QString suffix;
    QString format;
    double maxvalue = 0;
    double minValue = 0;
    // View mode: the look of the name and value labels (set before data).
    ChartLabelLook labelLook;

    void fontStyle(quint32 normal, quint32 highlight, const QString& family);
    // Stores the item and draws the bar.
    void data(const QDomElement& item);
    QDomElement data() const { return m_item; }
    // True paints the bar in the normal colour, false in the highlight colour.
    void highLight(bool on);
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    void clear();
    // After the chart fitted the labels' sizes: a presented sideways value
    // takes its text's width, and the value label stands at its bar's end.
    void settleLabels();

    bool isUpright() const;
    double barLength() const { return m_length; }
    double barSpan() const;
    double barGap() const { return m_gap; }
    QRectF barRect() const;
    SpriteTextFeild* nameLabel() const { return m_name; }
    SpriteTextFeild* valueLabel() const { return m_value; }
    UIView* dragHandle() const { return m_handle; }

private:
    void draw();
    void paintBar(quint32 color);
    void placeValueLabel();
    double lengthFor(double value) const;
    void startDrag(Event& e);
    void onDragMove(Event& e);
    void onDragEnd(Event& e);
    void stopDrag();
    void placeHandle();
    void notifyDrag();

    bool m_editable = false;
    QDomElement m_item;
    quint32 m_normal = 0;
    quint32 m_highlight = 0;
    QString m_family;
    double m_gap = 15;
    double m_length = 0;
    bool m_selected = false;
    QPointer<UIView> m_bar;
    QPointer<SpriteTextFeild> m_name;
    QPointer<SpriteTextFeild> m_value;
    QPointer<UIView> m_handle;
    QPointer<QObject> m_dragSurface;
};

} // namespace zorv
