#pragma once

#include "ui/ScrollBarSkin.h"

namespace zorv {

// The vertical scroll bar: 10 wide, at least 35 high; its track draws
// nothing, so the thumb floats over the content.
class VScrollBarSkin : public ScrollBarSkin {
public:
    QString skinClass() const override { return QStringLiteral("VScrollBarSkin"); }
    double minWidth() const override { return 10; }
    double minHeight() const override { return 35; }
    double barWidth() const { return 10; }
    QString trackSkin() const override { return QString(); }
    QString thumbSkin() const override { return QStringLiteral("VScrollBarThumbSkin"); }
};

} // namespace zorv
