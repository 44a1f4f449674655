#include "player/ZorvPlayScreen.h"

#include "player/ZorvPlay.h"

namespace zorv {

ZorvPlayScreen::~ZorvPlayScreen() = default;

// The presenting screen's own work makes these return its screen.
std::unique_ptr<ZorvPlayScreen> ZorvPlayScreen::create() {
    return std::make_unique<ZorvPlay>();
}
bool ZorvPlayScreen::isAvailable() {
    return true;
}

} // namespace zorv
