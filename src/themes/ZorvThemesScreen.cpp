#include "themes/ZorvThemesScreen.h"

#include "themes/ZorvThemes.h"

namespace zorv {

ZorvThemesScreen::~ZorvThemesScreen() = default;

ZorvThemesScreen* ZorvThemesScreen::create() {
    return new ZorvThemes();
}
bool ZorvThemesScreen::isAvailable() {
    return true;
}

} // namespace zorv
