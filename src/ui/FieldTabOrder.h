#pragma once

#include <QList>

namespace zorv {

class Event;
class SpriteTextFeild;

// Tab and Shift+Tab between the text fields of a grid: given a field's
// "keyDown" and the fields in reading order, moves the focus to the next or
// the previous one that takes input.
class FieldTabOrder {
public:
    // True when the key was Tab or Shift+Tab and the focus moved.
    static bool step(const Event& keyDown, const QList<SpriteTextFeild*>& fields);
};

} // namespace zorv
