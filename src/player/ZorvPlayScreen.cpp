#include "player/ZorvPlayScreen.h"

#include "player/ZorvPlay.h"

namespace zorv {

ZorvPlayScreen::~ZorvPlayScreen() = default;

// The presenting screen's own work makes these return its screen.
ZorvPlayScreen* ZorvPlayScreen::create() {
    return new ZorvPlay();
}
bool ZorvPlayScreen::isAvailable() {
    return true;
}

} // namespace zorv
