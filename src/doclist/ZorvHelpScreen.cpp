#include "doclist/ZorvHelpScreen.h"

namespace zorv {

ZorvHelpScreen::~ZorvHelpScreen() = default;

// The screen's own work makes these return it; until then it is not available.
ZorvHelpScreen* ZorvHelpScreen::create() {
    return nullptr;
}
bool ZorvHelpScreen::isAvailable() {
    return false;
}

} // namespace zorv
