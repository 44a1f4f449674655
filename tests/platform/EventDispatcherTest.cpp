/*
 * Registers listeners on the one shared EventDispatcher, sends events and compares the order of
 * the calls the listeners log. A listener is known by its target, event name, owner and either a
 * method or a string key; dispatchEvent runs a target's listeners in the order they were added and
 * takes a bubbling event on to the parent items. Listeners go by hand, by owner, by target, by
 * pair, or when the owner or target is destroyed, also in the middle of a dispatch. Because the
 * dispatcher outlives each test, the tests rely on their own objects' destruction or on explicit
 * removal to leave nothing behind.
 */
#include "platform/EventDispatcher.h"

#include <QGraphicsObject>
#include <QPainter>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// The dispatcher's own test names.
struct Names : EventNameTable {
    inline static const EventName PING = name(u"ping");
    inline static const EventName GO = name(u"go");
    inline static const EventName TAP = name(u"tap");
    inline static const EventName X = name(u"x");
    inline static const EventName Y = name(u"y");
    inline static const EventName C = name(u"c");
};

// Gives the tests two distinct member functions to register. onOther marks its entries, so the log
// tells which of the two ran for the same event.
class Recorder : public QObject {
public:
    QStringList calls;
    void onEvent(Event& e) { calls << e.type(); }
    void onOther(Event& e) { calls << QStringLiteral("other:") + e.type(); }
};

// The least a graphics item needs to stand in a parent chain: the pure virtual functions have
// bodies, but nothing is drawn.
class View : public QGraphicsObject {
public:
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

} // namespace

TEST(EventDispatcher, SameHandlerTwiceIsCalledOnce) {
    auto& d = EventDispatcher::instance();
    QObject target;
    Recorder r;
    // Owner and method together identify this listener, so the second call adds nothing, while
    // onOther counts as another one.
    d.addEventListener(&target, Names::PING, &r, &Recorder::onEvent);
    d.addEventListener(&target, Names::PING, &r, &Recorder::onEvent);
    d.addEventListener(&target, Names::PING, &r, &Recorder::onOther);
    d.addEventListener(&target, Names::PING, &r, "k", [&](Event&) { r.calls << "keyed"; });
    // Lambdas can't be compared, so the key stands for them. The first one under "k" stays and the
    // later one is ignored: the log shows "keyed", not "keyed-again".
    d.addEventListener(&target, Names::PING, &r, "k", [&](Event&) { r.calls << "keyed-again"; });
    d.dispatchEvent(&target, Event(Names::PING));
    EXPECT_EQ(r.calls, (QStringList{"ping", "other:ping", "keyed"}));

    // Removal names the same method or key that the listener was added with; onOther is untouched.
    d.removeEventListener(&target, Names::PING, &r, &Recorder::onEvent);
    d.removeEventListener(&target, Names::PING, &r, "k");
    r.calls.clear();
    d.dispatchEvent(&target, Event(Names::PING));
    EXPECT_EQ(r.calls, QStringList{"other:ping"});
}

TEST(EventDispatcher, RemovalDuringDispatchSkipsRemovedAndDefersAdded) {
    auto& d = EventDispatcher::instance();
    QObject target;
    QObject owner;
    QStringList calls;
    d.addEventListener(&target, Names::GO, &owner, "a", [&](Event&) {
        calls << "a";
        // b is still waiting for its turn in this dispatch and must be skipped, while c, added
        // during it, waits for the next one.
        d.removeEventListener(&target, Names::GO, &owner, "b");
        d.addEventListener(&target, Names::GO, &owner, "c", [&](Event&) { calls << "c"; });
    });
    d.addEventListener(&target, Names::GO, &owner, "b", [&](Event&) { calls << "b"; });
    d.dispatchEvent(&target, Event(Names::GO));
    EXPECT_EQ(calls, QStringList{"a"});
    calls.clear();
    // a runs again here: b is already gone, and adding c under its old key changes nothing, so c
    // is called just once.
    d.dispatchEvent(&target, Event(Names::GO));
    EXPECT_EQ(calls, (QStringList{"a", "c"}));
}

TEST(EventDispatcher, BubblesAlongDisplayParentsAndStops) {
    auto& d = EventDispatcher::instance();
    // The order matters: locals are destroyed in reverse, so each child goes before its parent. A
    // graphics item deletes the children it still has, which would be wrong for objects on the
    // stack.
    View root, middle, leaf;
    middle.setParentItem(&root);
    leaf.setParentItem(&middle);
    QObject owner;
    QStringList seen;
    for (auto* v : {&root, &middle, &leaf}) {
        // v is captured by value because the loop variable is gone by the time the listener runs.
        d.addEventListener(v, Names::TAP, &owner, "seen", [&, v](Event& e) {
            seen << (v == &leaf ? "leaf" : v == &middle ? "middle" : "root");
            // target() stays the item the event was sent to, while currentTarget() moves up with
            // each step.
            EXPECT_EQ(e.target(), &leaf);
            EXPECT_EQ(e.currentTarget(), v);
        });
    }
    // The second argument makes the event bubble; without it, below, only the leaf hears it.
    d.dispatchEvent(&leaf, Event(Names::TAP, true));
    EXPECT_EQ(seen, (QStringList{"leaf", "middle", "root"}));

    seen.clear();
    d.dispatchEvent(&leaf, Event(Names::TAP, false));
    EXPECT_EQ(seen, QStringList{"leaf"});

    seen.clear();
    // This is added after middle's "seen" listener, so middle is still logged and only root is
    // missed.
    d.addEventListener(&middle, Names::TAP, &owner, "stop", [](Event& e) { e.stopPropagation(); });
    d.dispatchEvent(&leaf, Event(Names::TAP, true));
    EXPECT_EQ(seen, (QStringList{"leaf", "middle"}));
}

TEST(EventDispatcher, DestroyedOwnerOrTargetDropsListeners) {
    auto& d = EventDispatcher::instance();
    QObject target;
    int calls = 0;
    {
        // The owner dies at the end of this block while the target lives on, and its listener must
        // go with it.
        QObject owner;
        d.addEventListener(&target, Names::X, &owner, "n", [&](Event&) { ++calls; });
        EXPECT_TRUE(d.hasEventListener(&target, Names::X));
    }
    EXPECT_FALSE(d.hasEventListener(&target, Names::X));
    d.dispatchEvent(&target, Event(Names::X));
    EXPECT_EQ(calls, 0);

    QObject owner;
    {
        // Now the target dies first, so the owner's side of the records must be cleared as well.
        QObject shortTarget;
        d.addEventListener(&shortTarget, Names::X, &owner, "n", [&](Event&) { ++calls; });
    }
    d.removeAllListenersOf(&owner); // nothing left to remove; must not touch a dead target
    SUCCEED();
}

TEST(EventDispatcher, ListenerDestroyingOwnerMidDispatchIsSafe) {
    auto& d = EventDispatcher::instance();
    QObject target;
    auto* first = new QObject;
    auto* second = new QObject;
    int secondCalls = 0;
    // The first listener deletes the owner of the next one in the same dispatch, so the dispatcher
    // has to notice this before it calls "b".
    d.addEventListener(&target, Names::X, first, "a", [&](Event&) { delete second; });
    d.addEventListener(&target, Names::X, second, "b", [&](Event&) { ++secondCalls; });
    d.dispatchEvent(&target, Event(Names::X));
    EXPECT_EQ(secondCalls, 0);
    // Only first is left to free; second was deleted inside the listener.
    delete first;
}

TEST(EventDispatcher, PreventDefaultOnlyForCancelable) {
    auto& d = EventDispatcher::instance();
    QObject target, owner;
    d.addEventListener(&target, Names::C, &owner, "p", [](Event& e) { e.preventDefault(); });
    // The third argument makes the event cancelable. dispatchEvent returns false when a listener
    // prevented the default, and preventDefault has no effect on an event that can't be cancelled.
    EXPECT_FALSE(d.dispatchEvent(&target, Event(Names::C, false, true)));
    EXPECT_TRUE(d.dispatchEvent(&target, Event(Names::C, false, false)));
}

TEST(EventDispatcher, RemovingAnOwnersListenersLeavesEveryOtherOwnersOnTheSameTargets) {
    auto& d = EventDispatcher::instance();
    QObject a, b, c;
    QObject leaving, staying;
    QStringList calls;
    for (QObject* t : {&a, &b, &c}) {
        const QString name = t == &a ? "a" : t == &b ? "b" : "c";
        // Both owners use the key "n" on the same target and name, which works because a key
        // counts only within its owner. name is copied into the lambda, as it ends with this round
        // of the loop.
        d.addEventListener(t, Names::X, &leaving, "n",
                           [&calls, name](Event&) { calls << "L" + name; });
        d.addEventListener(t, Names::X, &staying, "n",
                           [&calls, name](Event&) { calls << "S" + name; });
        d.addEventListener(t, Names::Y, &leaving, "n",
                           [&calls, name](Event&) { calls << "Ly" + name; });
    }
    // One taken away by hand, one target gone: the rest still goes with its owner.
    d.removeEventListener(&a, Names::Y, &leaving, "n");
    {
        QObject shortTarget;
        d.addEventListener(&shortTarget, Names::X, &leaving, "n", [&](Event&) { calls << "dead"; });
    }
    d.removeAllListenersOf(&leaving);
    for (QObject* t : {&a, &b, &c}) {
        d.dispatchEvent(t, Event(Names::X));
        d.dispatchEvent(t, Event(Names::Y));
        // Only the leaving owner listened for Y, so no listener for it may remain on any of the
        // three targets.
        EXPECT_FALSE(d.hasEventListener(t, Names::Y));
    }
    EXPECT_EQ(calls, (QStringList{"Sa", "Sb", "Sc"}));

    // The owner may listen again after all its listeners went.
    calls.clear();
    d.addEventListener(&b, Names::X, &leaving, "n", [&](Event&) { calls << "again"; });
    d.dispatchEvent(&b, Event(Names::X));
    EXPECT_EQ(calls, (QStringList{"Sb", "again"}));
    // Clearing by target takes both owners' listeners from b. Clearing the owner afterwards must
    // cope with finding nothing left there.
    d.removeAllListenersOn(&b);
    d.removeAllListenersOf(&leaving);
    calls.clear();
    d.dispatchEvent(&b, Event(Names::X));
    EXPECT_TRUE(calls.isEmpty());
}

TEST(EventDispatcher, ANameReadAtRunTimeReachesTheListenersOfTheTablesName) {
    auto& d = EventDispatcher::instance();
    QObject target, owner;
    QStringList seen;
    d.addEventListener(&target, Names::PING, &owner, "n", [&](Event& e) { seen << e.type(); });
    // Joining two pieces builds the string at run time, so the match can't come from sharing the
    // literal's storage.
    const QString read = QStringLiteral("pi") + QStringLiteral("ng");
    const EventName fromOutside = EventName::fromRuntime(read);
    EXPECT_EQ(fromOutside, Names::PING);
    EXPECT_TRUE(d.hasEventListener(&target, fromOutside));
    d.dispatchEvent(&target, Event(fromOutside));
    // A name nobody listens for is dispatched without effect, so seen keeps its single entry.
    d.dispatchEvent(&target, Event(EventName::fromRuntime(QStringLiteral("pong"))));
    EXPECT_EQ(seen, QStringList{"ping"});
}

TEST(EventDispatcher, RemovingAPairLeavesEveryOtherPairAlone) {
    auto& d = EventDispatcher::instance();
    QObject a, b;
    QObject leaving, staying;
    QStringList calls;
    for (QObject* t : {&a, &b}) {
        const QString name = t == &a ? "a" : "b";
        for (const EventName& type : {Names::X, Names::Y}) {
            d.addEventListener(t, type, &leaving, "n",
                               [&calls, name](Event& e) { calls << "L" + name + e.type(); });
            d.addEventListener(t, type, &staying, "n",
                               [&calls, name](Event& e) { calls << "S" + name + e.type(); });
        }
    }
    // A second key for the same owner, target and name: removing the pair must take both, not just
    // the first it finds.
    d.addEventListener(&a, Names::X, &leaving, "m", [&calls](Event&) { calls << "La-second"; });

    d.removeAllListenersBetween(&leaving, &a);
    EXPECT_FALSE(d.hasListenersBetween(&leaving, &a));
    EXPECT_TRUE(d.hasListenersBetween(&leaving, &b));
    EXPECT_TRUE(d.hasListenersBetween(&staying, &a));
    for (QObject* t : {&a, &b}) {
        d.dispatchEvent(t, Event(Names::X));
        d.dispatchEvent(t, Event(Names::Y));
    }
    // On a only the staying owner answers, for X and then Y. On b the leaving owner was added
    // first, so its L entry comes before the S entry each time.
    EXPECT_EQ(calls, (QStringList{"Sax", "Say", "Lbx", "Sbx", "Lby", "Sby"}));

    // A pair that holds nothing, and the pair again: nothing changes.
    QObject stranger;
    d.removeAllListenersBetween(&stranger, &a);
    d.removeAllListenersBetween(&leaving, &a);
    // The rest of the owner's listeners still go with it, and it may listen again.
    d.removeAllListenersOf(&leaving);
    EXPECT_FALSE(d.hasListenersBetween(&leaving, &b));
    d.addEventListener(&a, Names::X, &leaving, "n", [&calls](Event&) { calls << "again"; });
    calls.clear();
    d.dispatchEvent(&a, Event(Names::X));
    EXPECT_EQ(calls, (QStringList{"Sax", "again"}));
    d.removeAllListenersOf(&leaving);
    d.removeAllListenersOf(&staying);
}

TEST(EventDispatcher, PairRemovedDuringItsOwnDispatchIsNotCalledAgain) {
    auto& d = EventDispatcher::instance();
    QObject target, owner, other;
    QStringList calls;
    // This listener removes its own registration while it is running. second belongs to the same
    // pair and is skipped, but third has another owner and still gets its turn.
    d.addEventListener(&target, Names::GO, &owner, "first", [&](Event&) {
        calls << "first";
        d.removeAllListenersBetween(&owner, &target);
    });
    d.addEventListener(&target, Names::GO, &owner, "second", [&](Event&) { calls << "second"; });
    d.addEventListener(&target, Names::GO, &other, "third", [&](Event&) { calls << "third"; });
    d.dispatchEvent(&target, Event(Names::GO));
    EXPECT_EQ(calls, (QStringList{"first", "third"}));
    EXPECT_FALSE(d.hasListenersBetween(&owner, &target));
    EXPECT_TRUE(d.hasListenersBetween(&other, &target));
}
