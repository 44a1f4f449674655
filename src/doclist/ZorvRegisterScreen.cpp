/*
 * Builds the concrete registration screen behind the abstract type, so callers need not include
 * ZorvRegister.
 */
#include "doclist/ZorvRegisterScreen.h"

#include "doclist/ZorvRegister.h"

namespace zorv {

ZorvRegisterScreen::~ZorvRegisterScreen() = default;

std::unique_ptr<ZorvRegisterScreen> ZorvRegisterScreen::create() {
    return std::make_unique<ZorvRegister>();
}
bool ZorvRegisterScreen::isAvailable() {
    return true;
}

} // namespace zorv
