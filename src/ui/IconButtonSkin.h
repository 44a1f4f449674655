#pragma once

#include "ui/ButtonSkin.h"

namespace zorv {

// An icon button with per-corner radii and an icon tint for pressed and
// selected states; with type "toogle" a selected (or disabled) button shows
// only its tinted icon. A property counts as unset only when absent.
class IconButtonSkin : public ButtonSkin {
public:
    QString skinClass() const override { return QStringLiteral("IconButtonSkin"); }
    void layoutContents(UIButton& button, double w, double h) override;
    void drawBackground(UIButton& button, const QString& state, double w, double h) override;
};

} // namespace zorv
