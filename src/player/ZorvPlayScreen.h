#pragma once

#include "ui/UIView.h"

#include <memory>

namespace zorv {

// What the shell needs of the presenting screen ZorvPlay. The shell sizes it
// to the full area and listens on it for "viewChangeHandler" and
// "progressBarUpdate".
//
// Events it raises: "viewChangeHandler" {screen "previousView"} (Close, Back;
// bubbling) and {screen "zorvHelpView", index "10", navblock true, align
// "bottom"}; "progressBarUpdate" {show: false} from its theme engine once the
// theme's animation has loaded (not in a snapshot run).
class ZorvPlayScreen : public UIView {
public:
    explicit ZorvPlayScreen(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvPlayScreen() override;

    // The presenting screen, or none while it is not part of the app.
    static std::unique_ptr<ZorvPlayScreen> create();
    static bool isAvailable();

    // Loads the slide pictures, the theme's style file and fonts, turns
    // phones to landscape and starts the theme engine.
    virtual void init() = 0;
    // Close: turns phones back to portrait, after a direct play clears
    // ZorvModel, restores the font state, then raises "viewChangeHandler"
    // {screen "previousView"}.
    virtual void closeHandler() = 0;
    // Tooltips of the bottom bar from the group "preview" of "en.xml".
    virtual void applyLocalization() = 0;
    // Stops and drops the theme engine and every child; not used afterwards.
    virtual void clear() = 0;
};

} // namespace zorv
