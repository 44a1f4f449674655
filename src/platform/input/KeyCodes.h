#pragma once

namespace zorv {

// The stage's key codes: the numbers key events carry under "keyCode", the
// same on every platform whatever Qt calls the key.
class KeyCodes {
public:
    static constexpr int LINE_FEED = 10;
    static constexpr int ENTER = 13;
    static constexpr int ESCAPE = 27;
    // The device's Back key.
    static constexpr int BACK = 0x1000016;

    // The named keys by the stage's table (Enter 13, Escape 27, Backspace 8,
    // Tab 9, arrows 37 to 40, ...); a printable key by Qt's number for it,
    // which is its upper-case character (A 65, 1 49); any other key by Qt's
    // own number, which no printable key shares.
    static int fromQt(int qtKey);
};

} // namespace zorv
