#include "doclist/ZorvHelpScreen.h"

#include "doclist/ZorvHelp.h"

namespace zorv {

ZorvHelpScreen::~ZorvHelpScreen() = default;

ZorvHelpScreen* ZorvHelpScreen::create() {
    return new ZorvHelp();
}
bool ZorvHelpScreen::isAvailable() {
    return true;
}

} // namespace zorv
