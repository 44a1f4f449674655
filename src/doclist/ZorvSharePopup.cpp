/*
 * Builds the concrete share popup behind the abstract type, so callers need not include ZorvShare.
 */
#include "doclist/ZorvSharePopup.h"

#include "doclist/ZorvShare.h"

namespace zorv {

ZorvSharePopup::~ZorvSharePopup() = default;

std::unique_ptr<ZorvSharePopup> ZorvSharePopup::create() {
    return std::make_unique<ZorvShare>();
}
bool ZorvSharePopup::isAvailable() {
    return true;
}

} // namespace zorv
