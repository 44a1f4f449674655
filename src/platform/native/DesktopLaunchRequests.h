#pragma once

#include "platform/native/LaunchRequests.h"
#include "platform/native/SingleInstanceChannel.h"

#include <memory>

namespace zorv {

// Launch requests on the desktop: the command line's file argument at start,
// later ones from further starts of the app through the single-instance
// channel (which begins to listen when the first listener is installed).
// main() should first try SingleInstanceChannel::forward(arguments) and end
// when a running instance took the request.
class DesktopLaunchRequests : public LaunchRequests {
public:
    DesktopLaunchRequests();
    ~DesktopLaunchRequests() override;

    // The app's arguments without the program and without options ("-x").
    static QStringList commandLineArguments();

protected:
    QStringList startArguments() const override;
    void listenerInstalled() override;

private:
    std::unique_ptr<SingleInstanceChannel> m_channel;
};

} // namespace zorv
