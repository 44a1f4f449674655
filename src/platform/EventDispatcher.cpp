/*
 * Registers listeners and runs them for an event on its target and, if it bubbles, on the display
 * parents. m_table finds listeners by target for dispatch, while m_byOwner counts the same
 * listeners by owner for cleanup; a change to one must be matched in the other. Entries that
 * become empty are pruned from both, so lookups can take presence as proof of a listener. The
 * destroyed signal of each target and owner leads to forget, which clears both roles.
 */
#include "platform/EventDispatcher.h"

#include <QGraphicsItem>
#include <QGraphicsObject>

namespace zorv {

EventDispatcher& EventDispatcher::instance() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

void EventDispatcher::addEventListener(QObject* target, const EventName& type, QObject* owner,
                                       const QString& key, Handler handler) {
    // The 'k' keeps text keys apart from the member-function keys, which methodKey starts with
    // 'm'.
    add(target, type, owner, key.toUtf8().prepend('k'), std::move(handler));
}

void EventDispatcher::removeEventListener(QObject* target, const EventName& type, QObject* owner,
                                          const QString& key) {
    remove(target, type, owner, key.toUtf8().prepend('k'));
}

void EventDispatcher::add(QObject* target, const EventName& type, QObject* owner,
                          const QByteArray& key, Handler handler) {
    if (!target || !handler)
        return;
    Slot& slot = m_table[target][type];
    for (const auto& l : slot.listeners) {
        // A repeated registration keeps the first handler and discards the new one, even if the
        // two differ.
        if (!l->removed && l->owner == owner && l->key == key)
            return;
    }
    slot.listeners.push_back(std::make_shared<Listener>(Listener{owner, key, std::move(handler)}));
    ++m_byOwner[owner][target][type];
    watch(target);
    // A null owner is allowed: its listeners are counted under the null key and go away with the
    // target or by explicit removal.
    if (owner)
        watch(owner);
}

void EventDispatcher::remove(QObject* target, const EventName& type, QObject* owner,
                             const QByteArray& key) {
    auto t = m_table.find(target);
    if (t == m_table.end())
        return;
    auto s = t->find(type);
    if (s == t->end())
        return;
    auto& list = s->listeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->owner == owner && (*it)->key == key) {
            dropListener(target, type, **it);
            list.erase(it);
            break;
        }
    }
    if (list.empty())
        t->erase(s);
    if (t->isEmpty())
        m_table.erase(t);
}

// Flags the listener for dispatches already running and takes it off its owner's count; the caller
// takes it out of m_table. A count of 2 drops to 1 and stays, while a count of 1 drops to 0 and
// its entry goes, along with any level left empty above it.
void EventDispatcher::dropListener(QObject* target, const EventName& type, Listener& listener) {
    listener.removed = true;
    auto o = m_byOwner.find(listener.owner);
    if (o == m_byOwner.end())
        return;
    auto t = o->find(target);
    if (t != o->end()) {
        auto n = t->find(type);
        if (n != t->end() && --*n <= 0)
            t->erase(n);
        if (t->isEmpty())
            o->erase(t);
    }
    if (o->isEmpty())
        m_byOwner.erase(o);
}

// Touches m_table only, so callers must take the matching counts out of m_byOwner first.
void EventDispatcher::removeOwnerFrom(QObject* owner, QObject* target,
                                      const QList<EventName>& types) {
    auto t = m_table.find(target);
    if (t == m_table.end())
        return;
    // Kept until the tables are consistent: a handler's destructor may come
    // back into the dispatcher.
    std::vector<std::shared_ptr<Listener>> gone;
    for (const EventName& type : types) {
        auto s = t->find(type);
        if (s == t->end())
            continue;
        auto& list = s->listeners;
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->owner == owner) {
                (*it)->removed = true;
                gone.push_back(std::move(*it));
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        if (list.empty())
            t->erase(s);
    }
    if (t->isEmpty())
        m_table.erase(t);
}

void EventDispatcher::removeAllListenersOf(QObject* owner) {
    // Taking the counts out first gives the loop its own copy, which stays valid if a handler's
    // destructor changes the tables between targets.
    const auto held = m_byOwner.take(owner);
    for (auto t = held.cbegin(); t != held.cend(); ++t)
        removeOwnerFrom(owner, t.key(), t->keys());
}

void EventDispatcher::removeAllListenersBetween(QObject* owner, QObject* target) {
    auto o = m_byOwner.find(owner);
    if (o == m_byOwner.end())
        return;
    const QHash<EventName, int> types = o->take(target);
    if (o->isEmpty())
        m_byOwner.erase(o);
    removeOwnerFrom(owner, target, types.keys());
}

bool EventDispatcher::hasListenersBetween(QObject* owner, QObject* target) const {
    const auto o = m_byOwner.constFind(owner);
    return o != m_byOwner.constEnd() && o->contains(target);
}

void EventDispatcher::removeAllListenersOn(QObject* target) {
    auto t = m_table.find(target);
    if (t == m_table.end())
        return;
    // Moved out first: a handler's destructor may come back here.
    const QHash<EventName, Slot> bySlot = std::move(*t);
    m_table.erase(t);
    // The handlers live in bySlot until the function returns, by which time the owner counts are
    // settled.
    for (auto s = bySlot.cbegin(); s != bySlot.cend(); ++s) {
        for (const auto& l : s->listeners)
            dropListener(target, s.key(), *l);
    }
}

bool EventDispatcher::hasEventListener(QObject* target, const EventName& type) const {
    auto t = m_table.constFind(target);
    return t != m_table.constEnd() && t->contains(type);
}

// Walks the parents whatever the name, as a name alone does not tell whether its event will
// bubble.
bool EventDispatcher::willTrigger(QObject* target, const EventName& type) const {
    for (QObject* o = target; o; o = displayParent(o)) {
        if (hasEventListener(o, type))
            return true;
    }
    return false;
}

// Plain graphics items are not QObjects and can't hold listeners, so they are skipped up to the
// nearest QGraphicsObject. With none above, the walk goes on through the QObject parent.
QObject* EventDispatcher::displayParent(QObject* object) {
    if (auto* item = qobject_cast<QGraphicsObject*>(object)) {
        for (QGraphicsItem* p = item->parentItem(); p; p = p->parentItem()) {
            if (QGraphicsObject* o = p->toGraphicsObject())
                return o;
        }
    }
    return object->parent();
}

void EventDispatcher::runListeners(QObject* current, Event& event) {
    auto t = m_table.constFind(current);
    if (t == m_table.constEnd())
        return;
    auto s = t->constFind(event.type());
    if (s == t->constEnd())
        return;
    // A snapshot: listeners added during dispatch wait for the next event,
    // listeners removed during dispatch are skipped through their flag.
    const auto snapshot = s->listeners;
    event.m_currentTarget = current;
    for (const auto& l : snapshot) {
        if (l->removed)
            continue;
        // The snapshot shares ownership, so a handler that removes itself stays alive until it
        // returns.
        l->handler(event);
        if (event.m_immediateStopped)
            break;
    }
}

// Clears the stop flags so that an event can be sent again, but a default prevented earlier stays
// prevented and still gives false. A null target counts as not prevented.
bool EventDispatcher::dispatchEvent(QObject* target, Event& event) {
    if (!target)
        return true;
    event.m_target = target;
    event.m_propagationStopped = false;
    event.m_immediateStopped = false;
    // The chain is fixed before any listener runs, guarded against objects
    // destroyed by a listener on the way.
    std::vector<QPointer<QObject>> chain{target};
    if (event.bubbles()) {
        for (QObject* p = displayParent(target); p; p = displayParent(p))
            chain.emplace_back(p);
    }
    for (const auto& node : chain) {
        if (!node)
            continue;
        runListeners(node, event);
        // Checked after the whole object has run: stopPropagation lets its other listeners finish.
        // For a chain of button, panel and window, a stop in the panel leaves only the window out.
        if (event.m_propagationStopped)
            break;
    }
    event.m_currentTarget = nullptr;
    return !event.m_defaultPrevented;
}

// One connection serves an object in both roles, however many listeners it has.
void EventDispatcher::watch(QObject* object) {
    if (m_watched.contains(object))
        return;
    m_watched.insert(
        object, connect(object, &QObject::destroyed, this, [this, object] { forget(object); }));
}

void EventDispatcher::forget(QObject* object) {
    // Dropping the entry lets a later object at the same address get a connection of its own. The
    // pointer is used only as a key here, since the object is being destroyed.
    m_watched.remove(object);
    removeAllListenersOn(object);
    removeAllListenersOf(object);
}

} // namespace zorv
