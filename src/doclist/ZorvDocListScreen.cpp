#include "doclist/ZorvDocListScreen.h"

#include "doclist/ZorvDocList.h"

namespace zorv {

ZorvDocListScreen::~ZorvDocListScreen() = default;

ZorvDocListScreen* ZorvDocListScreen::create(AIRWebController* store) {
    return new ZorvDocList(store);
}
bool ZorvDocListScreen::isAvailable() {
    return true;
}

} // namespace zorv
