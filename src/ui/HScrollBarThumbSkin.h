#pragma once

#include "ui/ScrollBarThumbSkin.h"

namespace zorv {

// The thumb of the horizontal scroll bar.
class HScrollBarThumbSkin : public ScrollBarThumbSkin {
public:
    QString skinClass() const override { return QStringLiteral("HScrollBarThumbSkin"); }
};

} // namespace zorv
