#pragma once

#include "ui/ButtonSkin.h"

namespace zorv {

// The thumb of the horizontal scroll bar: one rectangle of one fill colour,
// lighter while over or pressed; nothing while disabled.
class HScrollBarThumbSkin : public ButtonSkin {
public:
    QString skinClass() const override { return QStringLiteral("HScrollBarThumbSkin"); }
    bool dimsWhenDisabled() const override { return false; }
    void layoutContents(UIButton&, double, double) override {}
    void drawBackground(UIButton& button, const QString& state, double w, double h) override;

    inline static const uint FILL_COLOR = 0x7D838C;
    inline static const double UP_ALPHA = 0.7;
    inline static const double ACTIVE_ALPHA = 0.4;
};

} // namespace zorv
