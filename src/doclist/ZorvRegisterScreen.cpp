#include "doclist/ZorvRegisterScreen.h"

namespace zorv {

ZorvRegisterScreen::~ZorvRegisterScreen() = default;

// The screen's own work makes these return it; until then it is not available.
ZorvRegisterScreen* ZorvRegisterScreen::create() {
    return nullptr;
}
bool ZorvRegisterScreen::isAvailable() {
    return false;
}

} // namespace zorv
