/*
 * Binds the abstract screen to ZorvEditor; create() gives the caller sole ownership of a new,
 * parentless editor.
 */
#include "editor/ZorvEditorScreen.h"

#include "editor/ZorvEditor.h"

namespace zorv {

ZorvEditorScreen::~ZorvEditorScreen() = default;

std::unique_ptr<ZorvEditorScreen> ZorvEditorScreen::create() {
    return std::make_unique<ZorvEditor>();
}
bool ZorvEditorScreen::isAvailable() {
    return true;
}

} // namespace zorv
