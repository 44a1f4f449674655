#pragma once

#include "platform/Event.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <cstring>
#include <functional>
#include <vector>

namespace zorv {

// The one event mechanism between parts. Listeners are registered on a target
// object by event name. A listener's identity is its owner plus either a member
// function or a caller-chosen key, so registering the same handler twice keeps
// one registration. Listeners may be removed while an event is being
// dispatched; a removed listener is not called again, even later in the same
// dispatch. Listeners go away when their owner or their target is destroyed.
// Bubbling events travel from the target up its display parents
// (QGraphicsItem::parentItem, then QObject::parent).
class EventDispatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Event&)>;

    static EventDispatcher& instance();

    // Member-function listener: identity is (target, type, owner, method).
    template <class Owner, class E>
    void addEventListener(QObject* target, const EventName& type, Owner* owner,
                          void (Owner::*method)(E&)) {
        add(target, type, owner, methodKey(method), [owner, method](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e))
                (owner->*method)(*typed);
        });
    }
    template <class Owner, class E>
    void removeEventListener(QObject* target, const EventName& type, Owner* owner,
                             void (Owner::*method)(E&)) {
        remove(target, type, owner, methodKey(method));
    }

    // Keyed listener: identity is (target, type, owner, key).
    void addEventListener(QObject* target, const EventName& type, QObject* owner,
                          const QString& key, Handler handler);
    void removeEventListener(QObject* target, const EventName& type, QObject* owner,
                             const QString& key);

    // Removes every listener the owner holds on any target; costs what the
    // owner holds.
    void removeAllListenersOf(QObject* owner);
    // Removes every listener registered on the target; costs what it holds.
    void removeAllListenersOn(QObject* target);
    // Removes every listener the owner holds on that one target, whatever the
    // event; costs what the pair holds, and leaves every other pair alone.
    void removeAllListenersBetween(QObject* owner, QObject* target);
    bool hasListenersBetween(QObject* owner, QObject* target) const;

    bool hasEventListener(QObject* target, const EventName& type) const;
    // True when the target or, for a bubbling event, one of its parents listens.
    bool willTrigger(QObject* target, const EventName& type) const;

    // Runs the listeners; returns false when a cancelable event was prevented.
    bool dispatchEvent(QObject* target, Event& event);
    bool dispatchEvent(QObject* target, Event&& event) { return dispatchEvent(target, event); }

    static QObject* displayParent(QObject* object);

private:
    EventDispatcher() = default;

    struct Listener {
        QObject* owner;
        QByteArray key;
        Handler handler;
        bool removed = false;
    };
    struct Slot {
        std::vector<std::shared_ptr<Listener>> listeners;
    };

    template <class M> static QByteArray methodKey(M method) {
        QByteArray key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key.prepend('m');
    }

    void add(QObject* target, const EventName& type, QObject* owner, const QByteArray& key,
             Handler handler);
    void remove(QObject* target, const EventName& type, QObject* owner, const QByteArray& key);
    void watch(QObject* object);
    void forget(QObject* object);
    void runListeners(QObject* current, Event& event);
    void dropListener(QObject* target, const EventName& type, Listener& listener);
    void removeOwnerFrom(QObject* owner, QObject* target, const QList<EventName>& types);

    // target -> event name -> listeners
    QHash<QObject*, QHash<EventName, Slot>> m_table;
    // owner -> target -> event name -> how many of the owner's listeners sit
    // there, so that an owner or a pair going away costs what it holds, not
    // every listener of the app.
    QHash<QObject*, QHash<QObject*, QHash<EventName, int>>> m_byOwner;
    QHash<QObject*, QMetaObject::Connection> m_watched;
};

} // namespace zorv
