#pragma once

#include "ui/ButtonSkin.h"

namespace zorv {

// The track of the horizontal scroll bar: a rim and a lighter groove inside
// it, alike in every state.
class HScrollBarTrackSkin : public ButtonSkin {
public:
    QString skinClass() const override { return QStringLiteral("HScrollBarTrackSkin"); }
    bool dimsWhenDisabled() const override { return false; }
    void layoutContents(UIButton&, double, double) override {}
    void drawBackground(UIButton& button, const QString& state, double w, double h) override;
};

} // namespace zorv
