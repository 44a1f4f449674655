#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Forward declarations for the derived servers' handlers too.
namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace zorv::test {

// The HTTP plumbing of a loopback test server: it listens on 127.0.0.1 on a
// thread of its own and can hold requests until they are let go. The
// derived server adds its routes to server() in its constructor and calls
// stop() in its destructor, before its own members go.
class LoopbackServer {
public:
    virtual ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Listens on that port of 127.0.0.1 (0: a free one).
    bool start(int port = 0);
    void stop();
    int port() const { return m_port; }
    // Lets held requests go (stop() does this too).
    void releaseHanging();

protected:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server);
    LoopbackServer();

    httplib::Server& server() { return *m_server; }
    // Holds a request until releaseHanging() or stop(); `lock` holds m_mutex.
    void holdUntilReleased(std::unique_lock<std::mutex>& lock);

    // Headers promise a body that never comes: the connection closes.
    static void dropConnection(httplib::Response& res, const char* contentType);

    // Guards the derived server's state as well as the release count.
    mutable std::mutex m_mutex;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::condition_variable m_released;
    bool m_stopping = false;
    quint64 m_releaseGeneration = 0;
};

} // namespace zorv::test
