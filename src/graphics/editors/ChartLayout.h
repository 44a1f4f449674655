#pragma once

#include "graphics/charts/Chart.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>

namespace zorv {

class Chart;
class Event;

// The editing surface of a slide's data chart, diagram or table: brings the
// graphic element into the shape its kind needs, shows it as an editable
// chart filling the surface and builds that chart anew after every value
// change the chart reports.
class ChartLayout : public UIView {
    Q_OBJECT
public:
    explicit ChartLayout(const QString& kind, QGraphicsItem* parent = nullptr);

    QString kind() const { return m_kind; }
    using QGraphicsItem::data;
    void data(const QDomElement& slide);
    QDomElement slide() const { return m_slide; }
    Chart* chart() const { return m_chart; }

    void updateChartData(Event& e);
    void clear();

protected:
    void sizeChanged() override { resize(); }

private:
    void prepareElement();
    void buildChart();
    void disposeChart();
    void resize();

    QString m_kind;
    QDomElement m_slide;
    QDomElement m_library;
    QPointer<Chart> m_chart;
};

} // namespace zorv
