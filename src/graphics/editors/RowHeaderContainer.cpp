#include "graphics/editors/RowHeaderContainer.h"

#include "graphics/editors/ChartGridPage.h"
#include "graphics/editors/GridHeaderCell.h"
#include "model/AppScaleValue.h"

#include <algorithm>
#include <cmath>

namespace zorv {

RowHeaderContainer::RowHeaderContainer(QGraphicsItem* parent) : UIView(parent) {
    fill();
}

void RowHeaderContainer::sizeChanged() {
    fill();
}

void RowHeaderContainer::fill() {
    const double rowH = ChartGridPage::rowHeight();
    // The sheet draws a row for every started row height: each has its number.
    const int wanted =
        std::max(INT_CELLS, rowH > 0 ? int(std::floor(height() / rowH)) + 1 : INT_CELLS);
    for (int i = m_count; i < wanted; ++i)
        GridHeaderCell::create(this, QString::number(i + 1), 0, i * rowH, AppScaleValue::INT_PAD_40,
                               rowH);
    m_count = std::max(m_count, wanted);
}

} // namespace zorv
