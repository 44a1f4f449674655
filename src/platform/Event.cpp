/*
 * Sets the flags that steer a dispatch and its result.
 */
#include "platform/Event.h"

namespace zorv {

Event::Event(EventName type, bool bubbles, bool cancelable, QVariantMap data)
    : data(std::move(data)), m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {
}

void Event::preventDefault() {
    if (m_cancelable)
        m_defaultPrevented = true;
}

// Immediate stopping also ends the walk to the parents, so both flags are set.
void Event::stopImmediatePropagation() {
    m_propagationStopped = true;
    m_immediateStopped = true;
}

} // namespace zorv
