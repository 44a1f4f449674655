#include "doclist/ZorvSharePopup.h"

#include "doclist/ZorvShare.h"

namespace zorv {

ZorvSharePopup::~ZorvSharePopup() = default;

ZorvSharePopup* ZorvSharePopup::create() {
    return new ZorvShare();
}
bool ZorvSharePopup::isAvailable() {
    return true;
}

} // namespace zorv
