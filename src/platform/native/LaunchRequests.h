#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zorv {

// The operating system's requests to open the app, each an argument list
// whose first item, when present, is a file to open (a path, a file URL or
// a content URI). The request that started the app is kept until a listener
// is installed and then delivered to it at once (also when it is empty);
// later requests are delivered as they arrive. A request that arrives while
// no listener is installed waits (only the latest one).
class LaunchRequests {
public:
    using Listener = std::function<void(const QStringList& arguments)>;

    virtual ~LaunchRequests() = default;

    // Installs the one listener (replacing an earlier one); it is dropped when
    // owner is destroyed.
    void setListener(QObject* owner, Listener listener);
    bool hasListener() const;

    // The run's requests: the desktop's (command line and single-instance
    // channel) unless a test sets another.
    static LaunchRequests& instance();
    static void setInstance(std::unique_ptr<LaunchRequests> requests);

protected:
    // Backends hand every later request in here.
    void deliver(const QStringList& arguments);
    // The argument list of the request that started the app.
    virtual QStringList startArguments() const = 0;
    // The first listener was installed (a backend may begin to listen now).
    virtual void listenerInstalled() {}

private:
    QPointer<QObject> m_owner;
    Listener m_listener;
    bool m_startDelivered = false;
    bool m_installedOnce = false;
    std::optional<QStringList> m_waiting;
};

} // namespace zorv
