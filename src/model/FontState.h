#pragma once

#include "model/Constants.h"

#include <QString>

namespace zorv {

// How text fields draw their text: the embedded app font or, in the universal
// font mode, the device family.
struct FontState {
    bool boolUniversalFont = false;
    bool useNonEmdedFont = true;
    QString universalFont = Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY;

    // Switches the universal font mode on or off (all three entries).
    void setUniversalMode(bool on) {
        boolUniversalFont = on;
        useNonEmdedFont = !on;
        universalFont = on ? Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY
                           : Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY;
    }
    // Restores useNonEmdedFont and universalFont from boolUniversalFont.
    void restoreFromMode() { setUniversalMode(boolUniversalFont); }
};

} // namespace zorv
