/*
 * Records each URL it accepts; a refused one leaves no record.
 */
#include "doubles/FakeSystemBrowser.h"

namespace zorv {

bool FakeSystemBrowser::openUrl(const QUrl& url) {
    if (refuseToOpen)
        return false;
    openedUrls.append(url);
    return true;
}

} // namespace zorv
