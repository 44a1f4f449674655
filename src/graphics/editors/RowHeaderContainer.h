#pragma once

#include "ui/UIView.h"

namespace zorv {

// The row numbers of the value grid: 15 cells "1" to "15" one below the other.
class RowHeaderContainer : public UIView {
    Q_OBJECT
public:
    static constexpr int INT_CELLS = 15;
    explicit RowHeaderContainer(QGraphicsItem* parent = nullptr);
};

} // namespace zorv
