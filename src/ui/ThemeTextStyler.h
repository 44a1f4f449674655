#pragma once

#include <QDomElement>

namespace zorv {

class UITextField;

// Gives a text field a theme's formats through DataHelper's highlight
// styling: the normal format on the whole text, then the runs between "!!"
// markers in the highlight format. The field's height grows to its text, and
// it draws with the embedded fonts except in the universal font mode.
class ThemeTextStyler {
public:
    static bool applyNormalStyle(const QDomElement& theme, UITextField* field, int position,
                                 bool isPoint = false);
    // Without a theme (a null element) only the markers are removed.
    static bool applyHighLightStyle(const QDomElement& theme, UITextField* field, int position = 0,
                                    bool isPoint = false);
};

} // namespace zorv
