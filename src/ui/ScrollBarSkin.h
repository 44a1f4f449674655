#pragma once

#include <QString>
#include <memory>

namespace zorv {

class UIScrollBar;

// The look of a scroll bar: its parts' skins and smallest size, and the
// states "normal", "disabled" (the whole bar at alpha 0.5) and "inactive"
// (alpha 0.5 and no thumb).
class ScrollBarSkin {
public:
    virtual ~ScrollBarSkin() = default;
    virtual QString skinClass() const = 0;
    virtual double minWidth() const = 0;
    virtual double minHeight() const = 0;
    // Skin classes of the track and the thumb parts (an empty track: nothing drawn).
    virtual QString trackSkin() const = 0;
    virtual QString thumbSkin() const = 0;
    void applyState(UIScrollBar& bar, const QString& state) const;

    static std::unique_ptr<ScrollBarSkin> create(const QString& skinClass);
};

} // namespace zorv
