#pragma once

#include "platform/browser/SystemBrowser.h"

#include <QList>

namespace zorv {

// A browser for tests: keeps the addresses it was asked to open; the test
// plays the user's return with notifyActivated().
class FakeSystemBrowser : public SystemBrowser {
    Q_OBJECT
public:
    bool openUrl(const QUrl& url) override;

    QList<QUrl> openedUrls;
    bool refuseToOpen = false;
};

} // namespace zorv
