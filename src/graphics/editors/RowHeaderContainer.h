#pragma once

#include "ui/UIView.h"

namespace zorv {

// The row numbers of the value grid, "1", "2", ... one below the other: at
// least 15, and as many as the grid beside it draws rows in this height.
class RowHeaderContainer : public UIView {
    Q_OBJECT
public:
    static constexpr int INT_CELLS = 15;
    explicit RowHeaderContainer(QGraphicsItem* parent = nullptr);

    int count() const { return m_count; }

protected:
    void sizeChanged() override;

private:
    void fill();

    int m_count = 0;
};

} // namespace zorv
