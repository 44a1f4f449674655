/*
 * Maps Qt key numbers to the stage's key codes in one switch; a key without a case keeps its Qt
 * number.
 */
#include "platform/input/KeyCodes.h"

#include <Qt>

namespace zorv {

int KeyCodes::fromQt(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ENTER;
    case Qt::Key_Escape:
        return ESCAPE;
    case Qt::Key_Back:
        return BACK;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        // Qt's own number for PageUp, 0x1000016, equals BACK, so without this case PageUp would
        // pass for the Back key.
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        return qtKey;
    }
}

} // namespace zorv
