/*
 * Tests reachability by opening a TCP connection to the address and closing it at once, without
 * sending a request. Each probe ends in finishProbe(), by connection, error, timeout or unusable
 * address, and the first of these wins. m_generation numbers the probes so that late callbacks can
 * be recognised. New probes come from network change signals where the platform offers them, and
 * otherwise from a repeating timer.
 */
#include "store/server/TcpReachabilityMonitor.h"

#include "platform/FrameClock.h"
#include "platform/net/HttpClient.h"

#include <QNetworkInformation>
#include <QTcpSocket>

namespace zorv {

TcpReachabilityMonitor::TcpReachabilityMonitor() : TcpReachabilityMonitor(Options{}) {}

TcpReachabilityMonitor::TcpReachabilityMonitor(Options options) : m_options(options) {}

TcpReachabilityMonitor::~TcpReachabilityMonitor() {
    // Makes callbacks of the running probe stale first, so that what abort() may trigger below
    // does not reach the handler.
    ++m_generation;
    auto& clock = FrameClock::instance();
    clock.cancel(m_timeoutId);
    clock.cancel(m_pollId);
    if (m_socket)
        m_socket->abort();
}

void TcpReachabilityMonitor::start(const QUrl& address, ResultHandler onResult) {
    m_address = address;
    m_onResult = std::move(onResult);
    if (m_options.useNetworkInformation && QNetworkInformation::loadDefaultBackend()) {
        QNetworkInformation* info = QNetworkInformation::instance();
        if (info && info->supports(QNetworkInformation::Feature::Reachability)) {
            m_watchingNetwork = true;
            connect(info, &QNetworkInformation::reachabilityChanged, this,
                    [this](QNetworkInformation::Reachability) { runProbe(true); });
        }
    }
    // The first probe runs even when network changes are watched, since that signal tells of
    // changes only and not of the present state.
    runProbe(true);
}

void TcpReachabilityMonitor::probe() {
    runProbe(true);
}

void TcpReachabilityMonitor::runProbe(bool reportAlways) {
    // Raised before the old socket is aborted, so signals from that socket already carry an
    // outdated number. A new probe thus replaces a running one, and the replaced one gives no
    // answer.
    const quint64 generation = ++m_generation;
    FrameClock::instance().cancel(m_timeoutId);
    if (m_socket) {
        m_socket->abort();
        m_socket->deleteLater();
    }
    const bool usable = m_address.isValid() && !m_address.host().isEmpty() &&
                        HttpClient::isAllowedAddress(m_address).ok();
    if (!usable) {
        // Answers like a probe: later, from the event loop.
        QMetaObject::invokeMethod(
            this,
            [this, generation, reportAlways] { finishProbe(generation, false, reportAlways); },
            Qt::QueuedConnection);
        return;
    }
    const int port = m_address.port(m_address.scheme() == QLatin1String("https") ? 443 : 80);
    auto* socket = new QTcpSocket(this);
    m_socket = socket;
    connect(socket, &QTcpSocket::connected, this,
            [this, generation, reportAlways] { finishProbe(generation, true, reportAlways); });
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this, generation, reportAlways](QAbstractSocket::SocketError) {
                finishProbe(generation, false, reportAlways);
            });
    // Bounds the wait when the host neither accepts nor refuses the connection.
    m_timeoutId = FrameClock::instance().schedule(
        m_options.probeTimeoutMs, this,
        [this, generation, reportAlways] { finishProbe(generation, false, reportAlways); });
    socket->connectToHost(m_address.host(), static_cast<quint16>(port));
}

void TcpReachabilityMonitor::finishProbe(quint64 generation, bool reachable, bool reportAlways) {
    if (generation != m_generation)
        return;
    // For example, probe 5 connects and the number becomes 6; a timeout or socket error still
    // carrying 5 then returns at the check above.
    ++m_generation; // later signals of this probe are stale
    FrameClock::instance().cancel(m_timeoutId);
    m_timeoutId = 0;
    if (m_socket) {
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    // The first answer counts as a change, whatever it is. After that a timed probe reports only a
    // different answer: true, true, false calls the handler for the first and the last.
    const bool changed = !m_hasAnswer || reachable != m_last;
    m_hasAnswer = true;
    m_last = reachable;
    schedulePoll();
    if ((reportAlways || changed) && m_onResult) {
        // Calls a copy, so the handler may call start() and replace m_onResult while it runs.
        const ResultHandler keep = m_onResult;
        keep(reachable);
    }
}

void TcpReachabilityMonitor::schedulePoll() {
    // Polling stands in only where network changes are not signalled; an interval of zero or less
    // turns it off.
    if (m_watchingNetwork || m_options.pollIntervalMs <= 0)
        return;
    auto& clock = FrameClock::instance();
    // Drops the poll already waiting, so at most one is pending and its interval counts from the
    // latest finished probe.
    clock.cancel(m_pollId);
    m_pollId = clock.schedule(m_options.pollIntervalMs, this, [this] { runProbe(false); });
}

} // namespace zorv
