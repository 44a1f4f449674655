#include "graphics/editors/RowHeaderContainer.h"

#include "graphics/editors/GridHeaderCell.h"
#include "model/AppScaleValue.h"

namespace zorv {

RowHeaderContainer::RowHeaderContainer(QGraphicsItem* parent) : UIView(parent) {
    const double rowH = AppScaleValue::INT_PAD_40 + AppScaleValue::INT_PAD_5;
    for (int i = 0; i < INT_CELLS; ++i)
        GridHeaderCell::create(this, QString::number(i + 1), 0, i * rowH, AppScaleValue::INT_PAD_40,
                               rowH);
}

} // namespace zorv
