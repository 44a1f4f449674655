#pragma once

#include "platform/EventName.h"
#include "ui/UIView.h"

#include <QPointer>

namespace zorv {

class Event;

// A row of page dots, INT_PAD_20 apart, the one at selected filled. The first
// dot is centred on the origin, so the drawing reaches INT_PAD_4 to the left
// of it and above it; owners centre the row by its drawn bounds. A tappable
// row takes taps near its dots (the pointer's form of choosing a page) and
// tells which dot was hit.
class ScreenIndicator : public UIView, private EventNameTable {
    Q_OBJECT
public:
    // A tap on a tappable row; data: index (the nearest dot).
    inline static const EventName EVENT_DOT_TAP = name(u"screenIndicatorDotTap");

    explicit ScreenIndicator(QGraphicsItem* parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    int selected() const { return m_selected; }
    void setSelected(int selected);
    // The current dot's colour (dark by default, for a light ground).
    void setSelectedColor(uint rgb);
    // The area the dots cover.
    QRectF drawnBounds() const { return graphics().bounds(); }

    void setTappable(bool tappable);
    bool isTappable() const { return m_hitArea != nullptr; }
    // The dot nearest to the x in the row's own coordinates.
    int dotAt(double x) const;

private:
    void redraw();
    void onTap(Event& e);
    int m_count = 0;
    int m_selected = 0;
    uint m_selectedColor = 0x252525;
    QPointer<UIView> m_hitArea;
};

} // namespace zorv
