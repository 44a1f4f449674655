#pragma once

#include "ui/UIView.h"

namespace zorv {

// A row of page dots, INT_PAD_20 apart, the one at selected filled. The first
// dot is centred on the origin, so the drawing reaches INT_PAD_4 to the left
// of it and above it; owners centre the row by its drawn bounds.
class ScreenIndicator : public UIView {
    Q_OBJECT
public:
    explicit ScreenIndicator(QGraphicsItem* parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    int selected() const { return m_selected; }
    void setSelected(int selected);
    // The area the dots cover.
    QRectF drawnBounds() const { return graphics().bounds(); }

private:
    void redraw();
    int m_count = 0;
    int m_selected = 0;
};

} // namespace zorv
