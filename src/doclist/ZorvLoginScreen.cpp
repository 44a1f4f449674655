#include "doclist/ZorvLoginScreen.h"

namespace zorv {

ZorvLoginScreen::~ZorvLoginScreen() = default;

// The screen's own work makes these return it; until then it is not available.
ZorvLoginScreen* ZorvLoginScreen::create() {
    return nullptr;
}
bool ZorvLoginScreen::isAvailable() {
    return false;
}

} // namespace zorv
