#include "doclist/ZorvLoginScreen.h"

#include "doclist/ZorvLogin.h"

namespace zorv {

ZorvLoginScreen::~ZorvLoginScreen() = default;

ZorvLoginScreen* ZorvLoginScreen::create() {
    return new ZorvLogin();
}
bool ZorvLoginScreen::isAvailable() {
    return true;
}

} // namespace zorv
