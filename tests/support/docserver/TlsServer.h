#pragma once

#include "loopback/LoopbackServer.h"

#include <QString>
#include <atomic>

namespace zorv::test {

// An https server on 127.0.0.1 with a freshly made self-signed certificate
// that nobody trusts: a client that checks certificates must refuse it.
// Answers every request that gets through with a success reply.
class TlsServer : public LoopbackServer {
public:
    TlsServer();
    ~TlsServer() override;
    QString baseUrl() const; // "https://127.0.0.1:<port>/"
    int requestCount() const { return m_requests; }

private:
    std::atomic<int> m_requests{0};
};

} // namespace zorv::test
