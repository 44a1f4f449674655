#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace zorv {

class IconItem;
class UIButton;

// The look of a platform button. On every layout pass the button asks its
// skin to place the icon and the label, and on every state change and resize
// to draw the background (into the button's drawing surface) for the state.
// A skin is chosen by the style property "skinClass" of the button's style.
class ButtonSkin {
public:
    virtual ~ButtonSkin() = default;
    virtual QString skinClass() const = 0;
    // Whether the button is drawn at half opacity while disabled, as the
    // platform dims its buttons; the parts of a scroll bar are not.
    virtual bool dimsWhenDisabled() const { return true; }
    virtual void layoutContents(UIButton& button, double w, double h) = 0;
    virtual void drawBackground(UIButton& button, const QString& state, double w, double h) = 0;

    // A new skin of the named class; none for a name that is not known.
    static std::unique_ptr<ButtonSkin> create(const QString& skinClass);
    static QStringList knownSkins();

    static bool isSelectedState(const QString& state) {
        return state.endsWith(QLatin1String("AndSelected"));
    }
    // Shows the icon at INT_PAD_1 times its natural size; with onlyDrawings,
    // bitmap icons (already drawn at that scale) are left alone.
    static void scaleIcon(IconItem* icon, bool onlyDrawings);
    // Corner radii from a text of one to four numbers separated by commas
    // (top-left, top-right, bottom-left, bottom-right); missing ones take the first.
    static void radii(const QVariant& value, double out[4]);
    // Rounds to the nearest pixel, halves upward.
    static double roundHalfUp(double v);
};

} // namespace zorv
