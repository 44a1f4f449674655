#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace zorv::test {

// An https server on 127.0.0.1 with a freshly made self-signed certificate
// that nobody trusts: a client that checks certificates must refuse it.
// Answers every request that gets through with a success reply.
class TlsServer {
public:
    TlsServer();
    ~TlsServer();
    bool start();
    void stop();
    QString baseUrl() const; // "https://127.0.0.1:<port>/"
    int requestCount() const { return m_requests; }

private:
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_requests{0};
};

} // namespace zorv::test
