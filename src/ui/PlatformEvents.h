#pragma once

#include "platform/EventName.h"

#include <QString>

namespace zorv {

// Names of the events the platform's views send through the EventDispatcher:
// pointer events from the PointerBridge, and the text field's own events.
// Pointer events bubble along the display parents and carry localX, localY
// (in the target's coordinates) and stageX, stageY (in the scene's).
class PlatformEvents : EventNameTable {
public:
    inline static const EventName MOUSE_DOWN = name(u"mouseDown");
    inline static const EventName MOUSE_UP = name(u"mouseUp");
    inline static const EventName MOUSE_MOVE = name(u"mouseMove");
    // Pressed and released over the same view (the nearest common display parent).
    inline static const EventName CLICK = name(u"click");
    inline static const EventName DOUBLE_CLICK = name(u"doubleClick");
    // Sent to the view that was pressed when the release happens elsewhere.
    inline static const EventName RELEASE_OUTSIDE = name(u"releaseOutside");
    // A quick horizontal or vertical stroke: data offsetX, offsetY (-1, 0 or 1;
    // offsetX -1 is a stroke towards the left).
    inline static const EventName GESTURE_SWIPE = name(u"gestureSwipe");

    // Text fields: "change" after each edit by the user (bubbles), focus in and
    // out (bubble), key down and up (bubble; data keyCode, charCode), and the
    // soft keyboard closing when an input field loses the focus.
    inline static const EventName CHANGE = name(u"change");
    inline static const EventName FOCUS_IN = name(u"focusIn");
    inline static const EventName FOCUS_OUT = name(u"focusOut");
    inline static const EventName KEY_DOWN = name(u"keyDown");
    inline static const EventName KEY_UP = name(u"keyUp");
    inline static const EventName SOFT_KEYBOARD_DEACTIVATE = name(u"softKeyboardDeactivate");
    // Typed characters the field did not take (bubbles): data refused (those
    // its allowed characters exclude) and tooLong (true when the most
    // characters it takes cut the text).
    inline static const EventName TEXT_REFUSED = name(u"textRefused");
};

} // namespace zorv
