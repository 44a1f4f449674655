/*
 * Passes turn requests to the window's handler and turn reports to the listeners. The two
 * directions are separate: setOrientation() calls no listener, and reportTurn() leaves the stored
 * orientation alone.
 */
#include "platform/input/StageOrientation.h"

namespace zorv {

StageOrientation& StageOrientation::instance() {
    static StageOrientation orientation;
    return orientation;
}

void StageOrientation::setOrientation(Qt::Orientation orientation) {
    m_orientation = orientation;
    ++m_requests;
    if (m_handler)
        m_handler(orientation);
}

int StageOrientation::addTurnListener(TurnListener listener) {
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void StageOrientation::removeTurnListener(int id) {
    m_listeners.erase(id);
}

void StageOrientation::reportTurn(Qt::Orientation orientation) {
    // A listener may remove itself or others while it runs.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        if (m_listeners.count(id))
            listener(orientation);
}

void StageOrientation::reset() {
    m_handler = {};
    // m_nextListener keeps counting, so an old id cannot remove a later listener.
    m_listeners.clear();
    m_orientation = Qt::Horizontal;
    m_requests = 0;
}

} // namespace zorv
