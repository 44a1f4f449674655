#pragma once

#include "platform/browser/SystemBrowser.h"

namespace zorv {

// The desktop's browser (QDesktopServices); the app counts as activated when
// the application state turns active again.
class DesktopSystemBrowser : public SystemBrowser {
    Q_OBJECT
public:
    DesktopSystemBrowser();
    bool openUrl(const QUrl& url) override;
};

} // namespace zorv
