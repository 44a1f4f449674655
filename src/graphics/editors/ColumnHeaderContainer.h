#pragma once

#include "ui/UIView.h"

namespace zorv {

// The column letters of the value grid: 10 cells "A" to "J" side by side.
class ColumnHeaderContainer : public UIView {
    Q_OBJECT
public:
    static constexpr int INT_CELLS = 10;
    explicit ColumnHeaderContainer(QGraphicsItem* parent = nullptr);
};

} // namespace zorv
