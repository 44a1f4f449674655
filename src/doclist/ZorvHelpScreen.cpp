/*
 * Makes the concrete help view behind its abstract interface, handing ownership to the caller.
 */
#include "doclist/ZorvHelpScreen.h"

#include "doclist/ZorvHelp.h"

namespace zorv {

ZorvHelpScreen::~ZorvHelpScreen() = default;

std::unique_ptr<ZorvHelpScreen> ZorvHelpScreen::create() {
    return std::make_unique<ZorvHelp>();
}
bool ZorvHelpScreen::isAvailable() {
    return true;
}

} // namespace zorv
