#pragma once

#include "graphics/charts/ChartLabelLook.h"

#include <QDomElement>
#include <QGraphicsObject>
#include <QPointer>

namespace zorv {

class SpriteTextFeild;

// Base of the pie, line and bar views: their shared state and the spacing of
// the two modes. The host sets width and height, then fontStyle, then data;
// the views build in setData(), when sizes and colours are known.
class ZorvChartBase : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ZorvChartBase(bool isEditable = false, QGraphicsItem* parent = nullptr);

    using QGraphicsItem::data;
    using QGraphicsItem::setData;

    virtual void data(const QDomElement& value);
    virtual QDomElement data() const { return xmlChart; }
    virtual void setWidth(double value) { m_width = value; }
    virtual double width() const { return m_width; }
    virtual void setHeight(double value) { m_height = value; }
    virtual double height() const { return m_height; }
    virtual void fontStyle(quint32 normal, quint32 highlight, const QString& family);
    // View mode: the colour of the name, value and axis labels (the normal
    // colour until set). Set after fontStyle, before data.
    void setLabelColor(quint32 color);
    virtual void setHighLight(bool value) { Q_UNUSED(value); }
    // The axis labels at the top (upper limit) and at the bottom (lower limit).
    SpriteTextFeild* startLimit() const;
    SpriteTextFeild* endLimit() const;

    QRectF boundingRect() const override { return QRectF(0, 0, m_width, m_height); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    bool isEditable = false;
    QDomElement xmlChart;
    quint32 highLightColor = 0;
    quint32 normalColor = 0;
    bool isHighLight = false;
    double maxValue = 0;
    double minValue = 0;
    QString fontFamily;
    int intervalCount = 5;
    bool showAxis = true;
    int columnCount = 0;
    // View mode: the labels' size and colour (off in edit mode, where the
    // style's size in the device's units holds).
    ChartLabelLook labelLook;
    // Spacing: scaled units cut to whole numbers in edit mode, plain in view mode.
    int pad10 = 10;
    int pad20 = 20;
    int pad30 = 30;
    int pad40 = 40;
    int pad60 = 60;

protected:
    // Builds the view from xmlChart; the views override it.
    virtual void setData() {}
    // Before a build: false without data; otherwise takes presses in edit
    // mode and reads the extremes.
    bool prepareBuild();
    // Reads the highest and lowest item values into maxValue and minValue.
    void refreshExtremes();
    // Tells the host that the chart's values changed.
    void notifyUpdate();
    // Makes the two labels the axis limits: named, and in edit mode a limit
    // typed into one is taken when it loses focus.
    void setLimitFields(SpriteTextFeild* start, SpriteTextFeild* end);

private:
    // Takes a typed axis limit (upper or lower) when it still holds every
    // item's value; otherwise tips the user and shows the stored limit again.
    void limitEntered(bool upper);

    QPointer<SpriteTextFeild> m_startLimit;
    QPointer<SpriteTextFeild> m_endLimit;
    double m_width = 0;
    double m_height = 0;
};

} // namespace zorv
