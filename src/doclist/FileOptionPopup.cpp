#include "doclist/FileOptionPopup.h"

namespace zorv {

FileOptionPopup::~FileOptionPopup() = default;

// The screen's own work makes these return it; until then it is not available.
FileOptionPopup* FileOptionPopup::create() {
    return nullptr;
}
bool FileOptionPopup::isAvailable() {
    return false;
}

} // namespace zorv
