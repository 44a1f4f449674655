/*
 * Makes the home screen behind its abstract interface, so callers of create need not include the
 * concrete class.
 */
#include "doclist/ZorvDocListScreen.h"

#include "doclist/ZorvDocList.h"

namespace zorv {

ZorvDocListScreen::~ZorvDocListScreen() = default;

std::unique_ptr<ZorvDocListScreen> ZorvDocListScreen::create(AIRWebController* store) {
    return std::make_unique<ZorvDocList>(store);
}
bool ZorvDocListScreen::isAvailable() {
    return true;
}

} // namespace zorv
