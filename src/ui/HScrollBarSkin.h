#pragma once

#include "ui/ScrollBarSkin.h"

namespace zorv {

// The horizontal scroll bar: a track and a thumb, at least 35 by 11.
class HScrollBarSkin : public ScrollBarSkin {
public:
    QString skinClass() const override { return QStringLiteral("HScrollBarSkin"); }
    double minWidth() const override { return 35; }
    double minHeight() const override { return 11; }
    // How far below the content its host places the bar.
    double topOffset() const { return 20; }
    QString trackSkin() const override { return QStringLiteral("HScrollBarTrackSkin"); }
    QString thumbSkin() const override { return QStringLiteral("HScrollBarThumbSkin"); }
};

} // namespace zorv
