#pragma once

#include <QString>
#include <initializer_list>

class QGraphicsItem;

namespace zorv {

class SpriteTextFeild;
class UIButton;
class UILabel;
class UIView;

// What the sign-in and registration screens share: their labels, their
// typing fields, and the ground with the dark top bar that holds the back
// arrow and the centred product name.
class AccountScreenHeader {
public:
    static UILabel* makeLabel(QGraphicsItem* parent, const QString& text, double size, uint color,
                              bool bold);
    static SpriteTextFeild* makeField(QGraphicsItem* parent, const QString& prompt, bool masked);
    // Paints the screen's ground and top bar, puts the back arrow at the bar's
    // left and centres the product name, keeping `trailing` free at the right.
    static void layout(UIView& screen, UIButton& back, UILabel& product, double trailing = 0);
    // Whether the keyboard is typing into one of the fields, also while the
    // Enter key goes out after the focus was dropped for it.
    static bool typesIn(std::initializer_list<const SpriteTextFeild*> fields);
    // The width of the centred column of titles, fields and buttons, the
    // same on the sign-in and the registration screen.
    static double columnWidth();
};

} // namespace zorv
