#pragma once

#include "ui/ButtonSkin.h"

namespace zorv {

// The thumb of a scroll bar, either way round: one rectangle of one fill
// colour, lighter while over or pressed; nothing while disabled. The
// horizontal and vertical skins differ only in their class name.
class ScrollBarThumbSkin : public ButtonSkin {
public:
    bool dimsWhenDisabled() const override { return false; }
    void layoutContents(UIButton&, double, double) override {}
    void drawBackground(UIButton& button, const QString& state, double w, double h) override;

    inline static const uint FILL_COLOR = 0x7D838C;
    inline static const double UP_ALPHA = 0.7;
    inline static const double ACTIVE_ALPHA = 0.4;
};

} // namespace zorv
