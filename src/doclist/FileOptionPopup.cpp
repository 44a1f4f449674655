/*
 * Hands out PopupFileOption behind the FileOptionPopup interface; create gives a new prompt that
 * the caller owns.
 */
#include "doclist/FileOptionPopup.h"

#include "doclist/PopupFileOption.h"

namespace zorv {

FileOptionPopup::~FileOptionPopup() = default;

std::unique_ptr<FileOptionPopup> FileOptionPopup::create() {
    return std::make_unique<PopupFileOption>();
}
bool FileOptionPopup::isAvailable() {
    return true;
}

} // namespace zorv
