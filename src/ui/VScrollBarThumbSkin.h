#pragma once

#include "ui/ScrollBarThumbSkin.h"

namespace zorv {

// The thumb of the vertical scroll bar.
class VScrollBarThumbSkin : public ScrollBarThumbSkin {
public:
    QString skinClass() const override { return QStringLiteral("VScrollBarThumbSkin"); }
};

} // namespace zorv
