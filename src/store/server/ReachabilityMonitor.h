#pragma once

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

namespace zorv {

// Watches whether the document server's base address can be reached. It
// answers once after start and again whenever the answer may have changed
// (a change of the device's network); one monitor per run, never stopped.
class ReachabilityMonitor : public QObject {
    Q_OBJECT
public:
    using ResultHandler = std::function<void(bool reachable)>;
    using Factory = std::function<std::unique_ptr<ReachabilityMonitor>()>;

    virtual void start(const QUrl& address, ResultHandler onResult) = 0;
    virtual QUrl address() const = 0;

    // The monitor the store makes: a TcpReachabilityMonitor unless a test
    // sets another factory (an empty factory restores the default).
    static std::unique_ptr<ReachabilityMonitor> create();
    static void setFactory(Factory factory);
};

} // namespace zorv
