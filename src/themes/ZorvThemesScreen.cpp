/*
 * Builds the concrete ZorvThemes behind the abstract screen type, so callers of create() need only
 * ZorvThemesScreen.h.
 */
#include "themes/ZorvThemesScreen.h"

#include "themes/ZorvThemes.h"

namespace zorv {

ZorvThemesScreen::~ZorvThemesScreen() = default;

std::unique_ptr<ZorvThemesScreen> ZorvThemesScreen::create() {
    return std::make_unique<ZorvThemes>();
}
bool ZorvThemesScreen::isAvailable() {
    return true;
}

} // namespace zorv
