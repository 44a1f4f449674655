#pragma once

#include "ui/UIView.h"

#include <memory>

namespace zorv {

// What the shell needs of the sign-in screen ZorvLogin. The shell sizes it
// to the full area and listens on it for "loginSuccess", "loginFailure"
// {type, message}, "close" (Close, or Skip after it has written `skip`
// "true" into "ZorvLoginStatus"), "viewChangeHandler" ({screen
// "registerView"}) and "progressBarUpdate" {show}. A successful sign-in on
// it remembers the account (ValidateLogin::rememberAccount) and empties
// "ZorvLoginStatus" before it raises "loginSuccess".
class ZorvLoginScreen : public UIView {
public:
    explicit ZorvLoginScreen(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvLoginScreen() override;

    // The sign-in screen, or none while it is not part of the app.
    static std::unique_ptr<ZorvLoginScreen> create();
    static bool isAvailable();

    // Removes its listeners (those on ValidateLogin too) and every child.
    virtual void clear() = 0;
    // The Back key: what the screen's back arrow does.
    virtual void goBack() = 0;
};

} // namespace zorv
