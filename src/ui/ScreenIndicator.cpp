/*
 * Draws a row of page dots and, when tappable, turns clicks into dot tap events. Changes of count,
 * selection or colour go through redraw(), which draws the dots and also fits the hit band to
 * their number. A click passes from onTap() through dotAt(), which picks the dot, to the
 * dispatched event; the selection itself stays as it was until setSelected() is called.
 */
#include "ui/ScreenIndicator.h"

#include "model/AppScaleValue.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"

#include <algorithm>
#include <cmath>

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

void ScreenIndicator::setTappable(bool tappable) {
    if (tappable == isTappable())
        return;
    auto& d = EventDispatcher::instance();
    if (!tappable) {
        d.removeEventListener(this, PlatformEvents::CLICK, this, &ScreenIndicator::onTap);
        // Deleting the band clears its QPointer, which is what makes isTappable() false again.
        delete m_hitArea.data();
        return;
    }
    // An all but invisible band around the dots: the dots alone are too small to hit.
    m_hitArea = new UIView(this); // a child: owned by the row
    m_hitArea->setZValue(-1);
    d.addEventListener(this, PlatformEvents::CLICK, this, &ScreenIndicator::onTap);
    redraw();
}

int ScreenIndicator::dotAt(double x) const {
    if (m_count <= 0)
        return -1;
    // With 5 dots, an x of 1.4 spacings gives dot 1, and 6.2 spacings rounds to 6 and is clamped
    // to 4. A negative x gives dot 0.
    const int nearest = int(std::lround(x / AppScaleValue::INT_PAD_20));
    return std::clamp(nearest, 0, m_count - 1);
}

void ScreenIndicator::onTap(Event& e) {
    const QPointF scenePos(e.data.value(QStringLiteral("stageX")).toDouble(),
                           e.data.value(QStringLiteral("stageY")).toDouble());
    const int index = dotAt(mapFromScene(scenePos).x());
    if (index < 0)
        return;
    Event tap(EVENT_DOT_TAP, false, false, {{QStringLiteral("index"), index}});
    EventDispatcher::instance().dispatchEvent(this, tap);
}

void ScreenIndicator::setSelectedColor(uint rgb) {
    m_selectedColor = rgb;
    redraw();
}

void ScreenIndicator::redraw() {
    Graphics& g = graphics();
    g.clear();
    for (int i = 0; i < m_count; ++i) {
        const bool filled = i == m_selected;
        g.lineStyle(AppScaleValue::INT_PAD_1, filled ? m_selectedColor : 0xA1A1A1, 1);
        if (filled)
            g.beginFill(m_selectedColor, 1);
        g.drawCircle(i * AppScaleValue::INT_PAD_20, 0, AppScaleValue::INT_PAD_4);
        if (filled)
            g.endFill();
    }
    if (m_hitArea) {
        const double pad = AppScaleValue::INT_PAD_10;
        Graphics& hit = m_hitArea->graphics();
        hit.clear();
        hit.beginFill(0xFFFFFF, 0.001);
        // The band reaches one pad beyond the first and last dot centres: 5 dots make it 4
        // spacings plus 2 pads wide.
        hit.drawRect(-pad, -pad, std::max(0, m_count - 1) * AppScaleValue::INT_PAD_20 + 2 * pad,
                     2 * pad);
        hit.endFill();
    }
}

} // namespace zorv
