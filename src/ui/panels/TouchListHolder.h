#pragma once

#include "ui/UIView.h"

namespace zorv {

// The content holder of a TouchList: the items' parent, moved as a whole to
// scroll. It carries an all but invisible rectangle of the list's area.
class TouchListHolder : public UIView {
    Q_OBJECT
public:
    explicit TouchListHolder(QGraphicsItem* parent = nullptr);

    void setArea(qreal width, qreal height);
};

} // namespace zorv
