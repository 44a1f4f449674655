#pragma once

#include "ui/UIView.h"

#include <memory>

namespace zorv {

// What the shell needs of the registration screen ZorvRegister; the shell
// treats it as the sign-in screen: "loginSuccess" after the registration and
// the sign-in that follows it, "loginFailure" {type "", message},
// "viewChangeHandler" {screen "loginView"} from its Close button,
// "progressBarUpdate".
class ZorvRegisterScreen : public UIView {
public:
    explicit ZorvRegisterScreen(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvRegisterScreen() override;

    // The registration screen, or none while it is not part of the app.
    static std::unique_ptr<ZorvRegisterScreen> create();
    static bool isAvailable();

    // Removes its listeners and every child.
    virtual void clear() = 0;
    // The Back key: what the screen's back arrow does.
    virtual void goBack() = 0;
};

} // namespace zorv
