#pragma once

#include "ui/UIView.h"

#include <optional>

namespace zorv {

// One slice of the pie: a wedge from its start angle to its end angle
// (degrees from 3 o'clock, clockwise on screen) around its own origin, the
// rim drawn in whole-degree steps, filled in its colour with a white outline.
class PieChartItem : public UIView {
    Q_OBJECT
public:
    explicit PieChartItem(QGraphicsItem* parent = nullptr);

    // Stores the angles and radius, takes the colour when one is given, redraws.
    void drawChart(double startAngle, double endAngle, double radius,
                   std::optional<quint32> color = std::nullopt);
    // Redraws in the given colour without changing the slice's own one.
    void drawInColor(quint32 color);

    double chartStartValue() const { return m_start; }
    double chartEndValue() const { return m_end; }
    double radius() const { return m_radius; }
    quint32 color() const { return m_color; }

private:
    void draw(quint32 color);

    double m_start = 0;
    double m_end = 0;
    double m_radius = 0;
    quint32 m_color = 0;
};

} // namespace zorv
