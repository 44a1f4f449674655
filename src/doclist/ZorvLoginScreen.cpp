/*
 * Builds the concrete sign-in screen behind the abstract type, so callers need not include
 * ZorvLogin.
 */
#include "doclist/ZorvLoginScreen.h"

#include "doclist/ZorvLogin.h"

namespace zorv {

ZorvLoginScreen::~ZorvLoginScreen() = default;

std::unique_ptr<ZorvLoginScreen> ZorvLoginScreen::create() {
    return std::make_unique<ZorvLogin>();
}
bool ZorvLoginScreen::isAvailable() {
    return true;
}

} // namespace zorv
