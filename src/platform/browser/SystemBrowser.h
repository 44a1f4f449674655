#pragma once

#include "platform/EventName.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace zorv {

// The system browser, and the notice that the app has become the active
// application again (the user coming back from the browser). The notice
// arrives as the Event ACTIVATE on this object.
class SystemBrowser : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName ACTIVATE = name(u"activate");

    // The browser of the run: the desktop one unless a test put in another.
    static SystemBrowser& instance();
    static void setInstance(std::unique_ptr<SystemBrowser> browser);

    // Opens the address in the browser; false when it could not be handed over.
    virtual bool openUrl(const QUrl& url) = 0;

    // Sends ACTIVATE (the backends call it; tests call it on the fake).
    void notifyActivated();
};

} // namespace zorv
