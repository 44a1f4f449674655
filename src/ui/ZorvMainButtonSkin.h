#pragma once

#include "ui/ButtonSkin.h"

namespace zorv {

// A labelled button filled per state, with an outline. A property counts as
// unset only when absent (0 is black, or alpha 0); the corner size falls back
// when 0 too.
class ZorvMainButtonSkin : public ButtonSkin {
public:
    QString skinClass() const override { return QStringLiteral("ZorvMainButtonSkin"); }
    void layoutContents(UIButton& button, double w, double h) override;
    void drawBackground(UIButton& button, const QString& state, double w, double h) override;
};

} // namespace zorv
