#include "doclist/ZorvRegisterScreen.h"

#include "doclist/ZorvRegister.h"

namespace zorv {

ZorvRegisterScreen::~ZorvRegisterScreen() = default;

ZorvRegisterScreen* ZorvRegisterScreen::create() {
    return new ZorvRegister();
}
bool ZorvRegisterScreen::isAvailable() {
    return true;
}

} // namespace zorv
