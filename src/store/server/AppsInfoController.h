#pragma once

#include "store/server/DataController.h"

#include <QDomElement>

namespace zorv {

class UIEvent;

// The apps-info request at start: takes the server's session id and, when
// the reply names one, a replacement base address. Reports
// "appsInfoComplete" with `xmlAppInfo` (the `appsinfo` element; absent when
// the request failed).
class AppsInfoController : public DataController {
    Q_OBJECT
    struct Lock {};

public:
    static AppsInfoController& instance();
    explicit AppsInfoController(Lock) {}

    void init();
    // Applies a successful reply's `appsinfo` element to ManageModel.
    void populateAppsInfo(const QDomElement& appsinfo);
    // A replacement base address must be https (or the loopback host).
    static bool isAcceptedBaseAddress(const QString& url);

private:
    void resultHandler(UIEvent& event);
};

} // namespace zorv
