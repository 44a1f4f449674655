#include "editor/ZorvEditorScreen.h"

#include "editor/ZorvEditor.h"

namespace zorv {

ZorvEditorScreen::~ZorvEditorScreen() = default;

ZorvEditorScreen* ZorvEditorScreen::create() {
    return new ZorvEditor();
}
bool ZorvEditorScreen::isAvailable() {
    return true;
}

} // namespace zorv
