#pragma once

#include "store/server/ReachabilityMonitor.h"

#include <QPointer>

class QTcpSocket;

namespace zorv {

// Reachability by a TCP connection to the base address's host and port: the
// server counts as reachable when it accepts a connection within the probe
// time. The first answer follows start(); later probes run when the device's
// network changes (QNetworkInformation, where a backend is available), or
// otherwise every pollIntervalMs on the FrameClock, and a polled answer is
// reported only when it differs from the last. An address the HTTP client
// would refuse (plain http to another host) never counts as reachable.
class TcpReachabilityMonitor : public ReachabilityMonitor {
    Q_OBJECT
public:
    struct Options {
        int probeTimeoutMs = 5000;
        int pollIntervalMs = 30000;
        bool useNetworkInformation = true;
    };

    TcpReachabilityMonitor();
    explicit TcpReachabilityMonitor(Options options);
    ~TcpReachabilityMonitor() override;

    void start(const QUrl& address, ResultHandler onResult) override;
    QUrl address() const override { return m_address; }

    // Runs one probe now; its answer is reported (changed or not).
    void probe();
    bool isWatchingNetwork() const { return m_watchingNetwork; }

private:
    void runProbe(bool reportAlways);
    void finishProbe(quint64 generation, bool reachable, bool reportAlways);
    void schedulePoll();

    Options m_options;
    QUrl m_address;
    ResultHandler m_onResult;
    QPointer<QTcpSocket> m_socket;
    quint64 m_generation = 0;
    int m_timeoutId = 0;
    int m_pollId = 0;
    bool m_watchingNetwork = false;
    bool m_hasAnswer = false;
    bool m_last = false;
};

} // namespace zorv
