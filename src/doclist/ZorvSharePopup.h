#pragma once

#include "ui/UIView.h"

#include <memory>

namespace zorv {

// What the shell needs of the share popup ZorvShare: the share settings of
// the current server presentation. Its own height is set for its content; it
// raises no answer, no "close" and no "progressBarUpdate"; the shell closes
// it on a tap outside it or on Back.
class ZorvSharePopup : public UIView {
public:
    explicit ZorvSharePopup(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvSharePopup() override;

    // The share popup, or none while it is not part of the app.
    static std::unique_ptr<ZorvSharePopup> create();
    static bool isAvailable();

    // Removes its listeners and children.
    virtual void closePopup() = 0;
};

} // namespace zorv
