#include "doclist/FileOptionPopup.h"

#include "doclist/PopupFileOption.h"

namespace zorv {

FileOptionPopup::~FileOptionPopup() = default;

FileOptionPopup* FileOptionPopup::create() {
    return new PopupFileOption();
}
bool FileOptionPopup::isAvailable() {
    return true;
}

} // namespace zorv
