#pragma once

#include "ui/UIView.h"

namespace zorv {

// The thin scroll bar of a TouchList: a rounded bar at the right edge whose
// opacity and y the list changes on every tick. It takes no touches.
class TouchListScrollBar : public UIView {
    Q_OBJECT
public:
    static constexpr double BAR_WIDTH = 4;
    static constexpr double RIGHT_OFFSET = 5;
    static constexpr double CORNER = 6;

    explicit TouchListScrollBar(QGraphicsItem* parent = nullptr);

    // Draws a bar of that length at x = areaWidth - 5.
    void draw(qreal areaWidth, qreal length);
    void clear();
    bool isDrawn() const { return m_drawn; }
    qreal length() const { return m_drawn ? m_length : 0; }

private:
    bool m_drawn = false;
    qreal m_length = 0;
};

} // namespace zorv
