#pragma once

#include "platform/EventData.h"
#include "platform/EventName.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace zorv {

// An event travelling through the EventDispatcher: a name, the bubbles and
// cancelable flags and one free data record. Copies and clones share the
// record.
class Event {
public:
    explicit Event(EventName type, bool bubbles = false, bool cancelable = false,
                   QVariantMap data = {});
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const EventName& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    EventData data;

    // The object the event was dispatched on, and the one whose listeners run now.
    QObject* target() const { return m_target; }
    QObject* currentTarget() const { return m_currentTarget; }

    void preventDefault();
    bool isDefaultPrevented() const { return m_defaultPrevented; }
    void stopPropagation() { m_propagationStopped = true; }
    void stopImmediatePropagation();
    bool isPropagationStopped() const { return m_propagationStopped; }
    bool isImmediatePropagationStopped() const { return m_immediateStopped; }

    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }

private:
    friend class EventDispatcher;
    EventName m_type;
    bool m_bubbles = false;
    bool m_cancelable = false;
    QPointer<QObject> m_target;
    QPointer<QObject> m_currentTarget;
    bool m_defaultPrevented = false;
    bool m_propagationStopped = false;
    bool m_immediateStopped = false;
};

} // namespace zorv
