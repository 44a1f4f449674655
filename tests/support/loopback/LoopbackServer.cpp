/*
 * Runs an httplib server on a thread of its own. start() binds first, so the port is known before
 * the thread listens; stop() ends and joins it. Held handlers wait on m_released until stop() or
 * releaseHanging() wakes them.
 */
#include "loopback/LoopbackServer.h"

#include <chrono>
#include <httplib.h>

namespace zorv::test {

LoopbackServer::LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server)
    : m_server(std::move(server)) {}

LoopbackServer::~LoopbackServer() {
    stop();
}

bool LoopbackServer::start(int port) {
    if (m_thread.joinable())
        return true;
    if (!m_server->is_valid())
        return false;
    if (port > 0)
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    else
        m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits up to about a second (500 times 2 ms) for the listener.
    for (int i = 0; i < 500 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return m_server->is_running();
}

void LoopbackServer::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Held handlers must wake before the join below, which waits for them.
    m_released.notify_all();
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

void LoopbackServer::releaseHanging() {
    {
        std::lock_guard lock(m_mutex);
        ++m_releaseGeneration;
    }
    m_released.notify_all();
}

void LoopbackServer::holdUntilReleased(std::unique_lock<std::mutex>& lock) {
    // Only a release after this point counts, not an earlier one.
    const quint64 generation = m_releaseGeneration;
    m_released.wait(lock, [&] { return m_stopping || m_releaseGeneration != generation; });
}

void LoopbackServer::dropConnection(httplib::Response& res, const char* contentType) {
    // Promises 1000 bytes but supplies none, so the connection closes mid-reply.
    res.set_content_provider(1000, contentType,
                             [](size_t, size_t, httplib::DataSink&) { return false; });
}

} // namespace zorv::test
