#pragma once

#include "ui/ButtonSkin.h"

namespace zorv {

// The track of a bar without track art: nothing visible, but the whole area
// still takes the paging taps.
class ClearTrackSkin : public ButtonSkin {
public:
    QString skinClass() const override { return QStringLiteral("ClearTrackSkin"); }
    bool dimsWhenDisabled() const override { return false; }
    void layoutContents(UIButton&, double, double) override {}
    void drawBackground(UIButton& button, const QString& state, double w, double h) override;
};

} // namespace zorv
