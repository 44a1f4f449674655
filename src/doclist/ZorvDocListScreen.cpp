#include "doclist/ZorvDocListScreen.h"

namespace zorv {

ZorvDocListScreen::~ZorvDocListScreen() = default;

// The screen's own work makes these return it; until then it is not available.
ZorvDocListScreen* ZorvDocListScreen::create(AIRWebController*) {
    return nullptr;
}
bool ZorvDocListScreen::isAvailable() {
    return false;
}

} // namespace zorv
