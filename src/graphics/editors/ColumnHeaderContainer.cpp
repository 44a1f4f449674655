/*
 * Creates the lettered cells once, in the constructor, as children of the container; cell i starts
 * at i * columnW, so "C" starts at 2 * columnW.
 */
#include "graphics/editors/ColumnHeaderContainer.h"

#include "graphics/editors/GridHeaderCell.h"
#include "model/AppScaleValue.h"

namespace zorv {

ColumnHeaderContainer::ColumnHeaderContainer(QGraphicsItem* parent) : UIView(parent) {
    const double columnW = 4 * AppScaleValue::INT_PAD_40;
    for (int i = 0; i < INT_CELLS; ++i)
        GridHeaderCell::create(this, QString(QChar(u'A' + i)), i * columnW, 0, columnW,
                               AppScaleValue::INT_PAD_40);
}

} // namespace zorv
