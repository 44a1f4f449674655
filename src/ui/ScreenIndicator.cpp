#include "ui/ScreenIndicator.h"

#include "model/AppScaleValue.h"

namespace zorv {

ScreenIndicator::ScreenIndicator(QGraphicsItem* parent) : UIView(parent) {}

void ScreenIndicator::setCount(int count) {
    m_count = count;
    redraw();
}

void ScreenIndicator::setSelected(int selected) {
    m_selected = selected;
    redraw();
}

void ScreenIndicator::redraw() {
    Graphics& g = graphics();
    g.clear();
    for (int i = 0; i < m_count; ++i) {
        const bool filled = i == m_selected;
        g.lineStyle(AppScaleValue::INT_PAD_1, filled ? 0x252525 : 0xA1A1A1, 1);
        if (filled)
            g.beginFill(0x252525, 1);
        g.drawCircle(i * AppScaleValue::INT_PAD_20, 0, AppScaleValue::INT_PAD_4);
        if (filled)
            g.endFill();
    }
}

} // namespace zorv
