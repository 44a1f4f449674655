#pragma once

#include "ui/ButtonSkin.h"

namespace zorv {

// A flat button with its icon at the left or right end: an opaque fill per
// state and an outline. Here a property counts as unset when absent or 0.
class ZorvDropDownSkin : public ButtonSkin {
public:
    QString skinClass() const override { return QStringLiteral("ZorvDropDownSkin"); }
    void layoutContents(UIButton& button, double w, double h) override;
    void drawBackground(UIButton& button, const QString& state, double w, double h) override;
};

} // namespace zorv
