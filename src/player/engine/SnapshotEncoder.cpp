/*
 * Encodes pictures on a one-thread pool and queues a future for each. Results are delivered from
 * inside add and finish, on the thread that calls them, so finish must be called to receive the
 * last ones.
 */
#include "player/engine/SnapshotEncoder.h"

#include <QBuffer>
#include <memory>

namespace zorv {

SnapshotEncoder::SnapshotEncoder(Deliver deliver) : m_deliver(std::move(deliver)) {
    m_pool.setMaxThreadCount(1); // one at a time keeps them in order
}

SnapshotEncoder::~SnapshotEncoder() {
    m_pool.waitForDone();
}

QByteArray SnapshotEncoder::encode(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", QUALITY);
    return bytes;
}

void SnapshotEncoder::add(QImage picture) {
    handOver(false);
    while (int(m_pending.size()) >= MAX_WAITING) {
        m_pending.front().wait();
        handOver(false);
    }
    // packaged_task can only be moved, while the pool's function object must be copyable, hence
    // the shared pointer.
    auto task = std::make_shared<std::packaged_task<QByteArray()>>(
        [picture = std::move(picture)] { return encode(picture); });
    m_pending.push_back(task->get_future());
    m_pool.start([task] { (*task)(); });
}

void SnapshotEncoder::finish() {
    handOver(true);
}

void SnapshotEncoder::handOver(bool wait) {
    while (!m_pending.empty()) {
        auto& oldest = m_pending.front();
        // Stopping at the first unfinished picture keeps the delivery order.
        if (!wait && oldest.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        const QByteArray jpeg = oldest.get();
        // Removed before delivery, because get() has already used up this future.
        m_pending.pop_front();
        if (m_deliver)
            m_deliver(jpeg);
    }
}

} // namespace zorv
