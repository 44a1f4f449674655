/*
 * Builds the labels and typing fields of the account screens, paints their ground and top bar, and
 * tells whether the keyboard is at work in one of their fields. It keeps no state: callers pass in
 * their own views, and layout can run again after each resize because it clears the drawing first.
 */
#include "doclist/AccountScreenHeader.h"

#include "model/AppScaleValue.h"
#include "platform/input/DeviceInput.h" // needs QGraphicsScene complete
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <algorithm>

namespace zorv {

namespace {
constexpr uint kTopBar = 0x2B2F36;
constexpr uint kBackground = 0xE9EBEE;
} // namespace

UILabel* AccountScreenHeader::makeLabel(QGraphicsItem* parent, const QString& text, double size,
                                        uint color, bool bold) {
    auto* l = new UILabel(parent);
    l->setText(text);
    l->setStyle(QStringLiteral("fontSize"), size);
    l->setStyle(QStringLiteral("fontWeight"),
                bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    l->setStyle(QStringLiteral("color"), color);
    l->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    l->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    // The label takes no mouse input, so it does not get in the way of what lies around it.
    l->setProperty("mouseEnabled", false);
    return l;
}

SpriteTextFeild* AccountScreenHeader::makeField(QGraphicsItem* parent, const QString& prompt,
                                                bool masked) {
    auto* f = new SpriteTextFeild(parent);
    f->setStyleName(QStringLiteral("plainEdit18"));
    f->setPrompt(prompt);
    f->setDispAsPassword(masked);
    return f;
}

void AccountScreenHeader::layout(UIView& screen, UIButton& back, UILabel& product,
                                 double trailing) {
    const double w = screen.width();
    const double barH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    auto& g = screen.graphics();
    g.clear();
    g.beginFill(kBackground);
    g.drawRect(0, 0, w, screen.height());
    g.endFill();
    g.beginFill(kTopBar);
    g.drawRect(0, 0, w, barH);
    g.endFill();
    back.setPos(0, 0);
    back.setSize(barH, barH);
    // With a width of 400, a bar height of 50 and 60 kept free, the name is 240 wide and runs from
    // 80 to 320. On a very narrow screen the width stops at 0 instead of going negative.
    product.setSize(std::max(0.0, w - 2 * barH - trailing), barH);
    product.setPos((w - product.width()) / 2, 0);
}

bool AccountScreenHeader::typesIn(std::initializer_list<const SpriteTextFeild*> fields) {
    const QGraphicsItem* typedIn = DeviceInput::instance().enterFocusItem();
    for (const SpriteTextFeild* field : fields) {
        if (!field)
            continue;
        // The item may be the field itself or a child inside it, so both are checked.
        if (field->inFocus() || (typedIn && (typedIn == field || field->isAncestorOf(typedIn))))
            return true;
    }
    return false;
}

double AccountScreenHeader::columnWidth() {
    return 11 * AppScaleValue::INT_PAD_30;
}

} // namespace zorv
