/*
 * Draws one pie slice as a wedge around the item's own origin. drawChart stores geometry and
 * colour, drawInColor borrows a colour for one drawing, and both repaint through draw.
 */
#include "graphics/charts/PieChartItem.h"

#include <QPainterPath>
#include <cmath>

namespace zorv {

PieChartItem::PieChartItem(QGraphicsItem* parent) : UIView(parent) {}

void PieChartItem::drawChart(double startAngle, double endAngle, double radius,
                             std::optional<quint32> color) {
    m_start = startAngle;
    m_end = endAngle;
    m_radius = radius;
    if (color)
        m_color = *color;
    draw(m_color);
}

void PieChartItem::drawInColor(quint32 color) {
    draw(color);
}

void PieChartItem::draw(quint32 color) {
    Graphics& g = graphics();
    g.clear();
    // The old wedge is already cleared, so non-finite geometry leaves the slice blank; an infinite
    // end would keep the loop below running.
    if (!std::isfinite(m_start) || !std::isfinite(m_end) || !std::isfinite(m_radius))
        return;
    // A wedge may cross 0 degrees: 350 to 20 is walked as 350 to 380.
    const double end = m_end < m_start ? m_end + 360 : m_end;
    QPainterPath path;
    path.moveTo(0, 0);
    // Whole degrees from the start (cut towards zero) while not past the end.
    for (double k = std::trunc(m_start); k <= end; k += 1) {
        const double a = k * M_PI / 180.0;
        path.lineTo(m_radius * std::cos(a), m_radius * std::sin(a));
    }
    path.closeSubpath();
    g.lineStyle(2, 0xFFFFFF, 1);
    g.beginFill(color, 1);
    g.drawPath(path);
    g.endFill();
}

} // namespace zorv
