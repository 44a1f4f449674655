/*
 * Turns the command line into a launch request and receives later requests through a
 * SingleInstanceChannel, handing them to deliver().
 */
#include "platform/native/DesktopLaunchRequests.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zorv {

DesktopLaunchRequests::DesktopLaunchRequests() = default;

DesktopLaunchRequests::~DesktopLaunchRequests() = default;

QStringList DesktopLaunchRequests::commandLineArguments() {
    QStringList out;
    const QStringList all = QCoreApplication::arguments();
    // Index 0 is the program itself. Only the option word is dropped, so "-x a.txt" still yields
    // a.txt.
    for (int i = 1; i < all.size(); ++i) {
        if (all.at(i).startsWith(QLatin1Char('-')))
            continue;
        const QString& a = all.at(i);
        const bool isAddress =
            a.contains(QLatin1String("://")) || a.startsWith(QLatin1String("file:"));
        // Resolved here against this process's working directory, which another process receiving
        // the list may not share: "a.txt" started in /work becomes "/work/a.txt".
        out.append(isAddress ? a : QFileInfo(a).absoluteFilePath());
    }
    return out;
}

QStringList DesktopLaunchRequests::startArguments() const {
    return commandLineArguments();
}

void DesktopLaunchRequests::listenerInstalled() {
    if (!QCoreApplication::instance())
        return;
    m_channel = std::make_unique<SingleInstanceChannel>();
    // The callback holds a bare this; the channel is a member, so it is destroyed along with the
    // object.
    m_channel->listen([this](const QStringList& arguments) { deliver(arguments); });
}

} // namespace zorv
