#include "editor/ZorvEditorScreen.h"

namespace zorv {

ZorvEditorScreen::~ZorvEditorScreen() = default;

// The editor's own work makes these return its screen.
ZorvEditorScreen* ZorvEditorScreen::create() {
    return nullptr;
}
bool ZorvEditorScreen::isAvailable() {
    return false;
}

} // namespace zorv
