#pragma once

#include "ui/UIView.h"

#include <memory>

namespace zorv {

// What the shell needs of the export popup ZorvExport: 10 x
// AppScaleValue::INT_PAD_40 high. The shell opens it in its popup slot and
// listens on it for "progressBarUpdate" and "close". While an export runs it
// hides itself and raises "progressBarUpdate" {show: true}, then {show: true,
// funCall, funCallArg} to have its work queued behind the busy overlay;
// when the file is written, mailed or uploaded it raises "progressBarUpdate"
// {show: false} and "close".
class ZorvExportPopup : public UIView {
public:
    explicit ZorvExportPopup(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvExportPopup() override = default;

    // The export popup of the app.
    static std::unique_ptr<ZorvExportPopup> create();
    static bool isAvailable();

    // Removes its location and type views; a snapshot run goes on.
    virtual void closePopup() = 0;
};

} // namespace zorv
