#include "doclist/ZorvSharePopup.h"

namespace zorv {

ZorvSharePopup::~ZorvSharePopup() = default;

// The screen's own work makes these return it; until then it is not available.
ZorvSharePopup* ZorvSharePopup::create() {
    return nullptr;
}
bool ZorvSharePopup::isAvailable() {
    return false;
}

} // namespace zorv
