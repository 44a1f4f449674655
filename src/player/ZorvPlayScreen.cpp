#include "player/ZorvPlayScreen.h"

namespace zorv {

ZorvPlayScreen::~ZorvPlayScreen() = default;

// The presenting screen's own work makes these return its screen.
ZorvPlayScreen* ZorvPlayScreen::create() {
    return nullptr;
}
bool ZorvPlayScreen::isAvailable() {
    return false;
}

} // namespace zorv
