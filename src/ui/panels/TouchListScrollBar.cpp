/*
 * Draws and erases the bar, with a flag that makes length() read 0 after clear() though the last
 * length stays stored.
 */
#include "ui/panels/TouchListScrollBar.h"

namespace zorv {

TouchListScrollBar::TouchListScrollBar(QGraphicsItem* parent) : UIView(parent) {
    // Presses go on to the items beneath the bar.
    setAcceptedMouseButtons(Qt::NoButton);
}

void TouchListScrollBar::draw(qreal areaWidth, qreal length) {
    m_drawn = true;
    m_length = length;
    Graphics& g = graphics();
    g.clear();
    g.lineStyle(1, 0x5C5C5C, 0.8);
    g.beginFill(0x505050, 0.8);
    // An areaWidth of 300 puts the bar from x 295 to 299.
    g.drawRoundRect(areaWidth - RIGHT_OFFSET, 0, BAR_WIDTH, length, CORNER, CORNER);
    g.endFill();
}

void TouchListScrollBar::clear() {
    m_drawn = false;
    graphics().clear();
}

} // namespace zorv
