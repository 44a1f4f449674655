/*
 * Holds a picture's bytes and settles at most once: the first complete() or fail() fixes the
 * outcome and dispatches its event, and later calls return silently.
 */
#include "platform/picker/MediaPromise.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"

namespace zorv {

MediaPromise::MediaPromise(QByteArray bytes, QObject* parent)
    : QObject(parent), m_data(std::move(bytes)), m_async(false), m_complete(true) {}

MediaPromise::MediaPromise(QObject* parent) : QObject(parent), m_async(true) {}

void MediaPromise::complete(const QByteArray& bytes) {
    if (m_complete || m_failed)
        return;
    // Stored before the dispatch, so a listener can already read data() and isComplete().
    m_data = bytes;
    m_complete = true;
    Event e(EVENT_COMPLETE);
    EventDispatcher::instance().dispatchEvent(this, e);
}

void MediaPromise::fail() {
    if (m_complete || m_failed)
        return;
    m_failed = true;
    Event e(EVENT_IO_ERROR);
    EventDispatcher::instance().dispatchEvent(this, e);
}

} // namespace zorv
