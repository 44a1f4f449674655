#pragma once

#include <QString>

namespace zorv {

// Names of the events the platform's views send through the EventDispatcher:
// pointer events from the PointerBridge, and the text field's own events.
// Pointer events bubble along the display parents and carry localX, localY
// (in the target's coordinates) and stageX, stageY (in the scene's).
class PlatformEvents {
public:
    inline static const QString MOUSE_DOWN = QStringLiteral("mouseDown");
    inline static const QString MOUSE_UP = QStringLiteral("mouseUp");
    inline static const QString MOUSE_MOVE = QStringLiteral("mouseMove");
    // Pressed and released over the same view (the nearest common display parent).
    inline static const QString CLICK = QStringLiteral("click");
    inline static const QString DOUBLE_CLICK = QStringLiteral("doubleClick");
    // Sent to the view that was pressed when the release happens elsewhere.
    inline static const QString RELEASE_OUTSIDE = QStringLiteral("releaseOutside");
    // A quick horizontal or vertical stroke: data offsetX, offsetY (-1, 0 or 1;
    // offsetX -1 is a stroke towards the left).
    inline static const QString GESTURE_SWIPE = QStringLiteral("gestureSwipe");

    // Text fields: "change" after each edit by the user (bubbles), focus in and
    // out (bubble), key down and up (bubble; data keyCode, charCode), and the
    // soft keyboard closing when an input field loses the focus.
    inline static const QString CHANGE = QStringLiteral("change");
    inline static const QString FOCUS_IN = QStringLiteral("focusIn");
    inline static const QString FOCUS_OUT = QStringLiteral("focusOut");
    inline static const QString KEY_DOWN = QStringLiteral("keyDown");
    inline static const QString KEY_UP = QStringLiteral("keyUp");
    inline static const QString SOFT_KEYBOARD_DEACTIVATE = QStringLiteral("softKeyboardDeactivate");
};

} // namespace zorv
