#pragma once

#include <QByteArray>
#include <QImage>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>

namespace zorv {

// Turns a snapshot run's pictures into JPEG files on a worker while the run
// goes on to its next step, and hands them over on the GUI thread in the
// order they were taken. Only a few pictures wait at once; past that, adding
// one waits for the oldest.
class SnapshotEncoder {
public:
    using Deliver = std::function<void(const QByteArray& jpeg)>;
    explicit SnapshotEncoder(Deliver deliver);
    ~SnapshotEncoder(); // waits for the worker; what was not handed over is dropped
    SnapshotEncoder(const SnapshotEncoder&) = delete;
    SnapshotEncoder& operator=(const SnapshotEncoder&) = delete;

    void add(QImage picture);
    // Waits for every picture and hands it over.
    void finish();

    int waiting() const { return int(m_pending.size()); }
    static constexpr int MAX_WAITING = 4;
    static constexpr int QUALITY = 100;

    static QByteArray encode(const QImage& picture);

private:
    void handOver(bool wait);

    Deliver m_deliver;
    std::deque<std::future<QByteArray>> m_pending;
    QThreadPool m_pool;
};

} // namespace zorv
