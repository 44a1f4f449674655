#include "platform/EventDispatcher.h"

#include <QGraphicsObject>
#include <QPainter>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

class Recorder : public QObject {
public:
    QStringList calls;
    void onEvent(Event& e) { calls << e.type(); }
    void onOther(Event& e) { calls << QStringLiteral("other:") + e.type(); }
};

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
    d.addEventListener(&target, "ping", &r, &Recorder::onEvent);
    d.addEventListener(&target, "ping", &r, &Recorder::onEvent);
    d.addEventListener(&target, "ping", &r, &Recorder::onOther);
    d.addEventListener(&target, "ping", &r, "k", [&](Event&) { r.calls << "keyed"; });
    d.addEventListener(&target, "ping", &r, "k", [&](Event&) { r.calls << "keyed-again"; });
    d.dispatchEvent(&target, Event("ping"));
    EXPECT_EQ(r.calls, (QStringList{"ping", "other:ping", "keyed"}));

    d.removeEventListener(&target, "ping", &r, &Recorder::onEvent);
    d.removeEventListener(&target, "ping", &r, "k");
    r.calls.clear();
    d.dispatchEvent(&target, Event("ping"));
    EXPECT_EQ(r.calls, QStringList{"other:ping"});
}

TEST(EventDispatcher, RemovalDuringDispatchSkipsRemovedAndDefersAdded) {
    auto& d = EventDispatcher::instance();
    QObject target;
    QObject owner;
    QStringList calls;
    d.addEventListener(&target, "go", &owner, "a", [&](Event&) {
        calls << "a";
        d.removeEventListener(&target, "go", &owner, "b");
        d.addEventListener(&target, "go", &owner, "c", [&](Event&) { calls << "c"; });
    });
    d.addEventListener(&target, "go", &owner, "b", [&](Event&) { calls << "b"; });
    d.dispatchEvent(&target, Event("go"));
    EXPECT_EQ(calls, QStringList{"a"});
    calls.clear();
    d.dispatchEvent(&target, Event("go"));
    EXPECT_EQ(calls, (QStringList{"a", "c"}));
}

TEST(EventDispatcher, BubblesAlongDisplayParentsAndStops) {
    auto& d = EventDispatcher::instance();
    View root, middle, leaf;
    middle.setParentItem(&root);
    leaf.setParentItem(&middle);
    QObject owner;
    QStringList seen;
    for (auto* v : {&root, &middle, &leaf}) {
        d.addEventListener(v, "tap", &owner, "seen", [&, v](Event& e) {
            seen << (v == &leaf ? "leaf" : v == &middle ? "middle" : "root");
            EXPECT_EQ(e.target(), &leaf);
            EXPECT_EQ(e.currentTarget(), v);
        });
    }
    d.dispatchEvent(&leaf, Event("tap", true));
    EXPECT_EQ(seen, (QStringList{"leaf", "middle", "root"}));

    seen.clear();
    d.dispatchEvent(&leaf, Event("tap", false));
    EXPECT_EQ(seen, QStringList{"leaf"});

    seen.clear();
    d.addEventListener(&middle, "tap", &owner, "stop", [](Event& e) { e.stopPropagation(); });
    d.dispatchEvent(&leaf, Event("tap", true));
    EXPECT_EQ(seen, (QStringList{"leaf", "middle"}));
}

TEST(EventDispatcher, DestroyedOwnerOrTargetDropsListeners) {
    auto& d = EventDispatcher::instance();
    QObject target;
    int calls = 0;
    {
        QObject owner;
        d.addEventListener(&target, "x", &owner, "n", [&](Event&) { ++calls; });
        EXPECT_TRUE(d.hasEventListener(&target, "x"));
    }
    EXPECT_FALSE(d.hasEventListener(&target, "x"));
    d.dispatchEvent(&target, Event("x"));
    EXPECT_EQ(calls, 0);

    QObject owner;
    {
        QObject shortTarget;
        d.addEventListener(&shortTarget, "x", &owner, "n", [&](Event&) { ++calls; });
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
    d.addEventListener(&target, "x", first, "a", [&](Event&) { delete second; });
    d.addEventListener(&target, "x", second, "b", [&](Event&) { ++secondCalls; });
    d.dispatchEvent(&target, Event("x"));
    EXPECT_EQ(secondCalls, 0);
    delete first;
}

TEST(EventDispatcher, PreventDefaultOnlyForCancelable) {
    auto& d = EventDispatcher::instance();
    QObject target, owner;
    d.addEventListener(&target, "c", &owner, "p", [](Event& e) { e.preventDefault(); });
    EXPECT_FALSE(d.dispatchEvent(&target, Event("c", false, true)));
    EXPECT_TRUE(d.dispatchEvent(&target, Event("c", false, false)));
}

TEST(EventDispatcher, RemovingAnOwnersListenersLeavesEveryOtherOwnersOnTheSameTargets) {
    auto& d = EventDispatcher::instance();
    QObject a, b, c;
    QObject leaving, staying;
    QStringList calls;
    for (QObject* t : {&a, &b, &c}) {
        const QString name = t == &a ? "a" : t == &b ? "b" : "c";
        d.addEventListener(t, "x", &leaving, "n", [&calls, name](Event&) { calls << "L" + name; });
        d.addEventListener(t, "x", &staying, "n", [&calls, name](Event&) { calls << "S" + name; });
        d.addEventListener(t, "y", &leaving, "n", [&calls, name](Event&) { calls << "Ly" + name; });
    }
    // One taken away by hand, one target gone: the rest still goes with its owner.
    d.removeEventListener(&a, "y", &leaving, "n");
    {
        QObject shortTarget;
        d.addEventListener(&shortTarget, "x", &leaving, "n", [&](Event&) { calls << "dead"; });
    }
    d.removeAllListenersOf(&leaving);
    for (QObject* t : {&a, &b, &c}) {
        d.dispatchEvent(t, Event("x"));
        d.dispatchEvent(t, Event("y"));
        EXPECT_FALSE(d.hasEventListener(t, "y"));
    }
    EXPECT_EQ(calls, (QStringList{"Sa", "Sb", "Sc"}));

    // The owner may listen again after all its listeners went.
    calls.clear();
    d.addEventListener(&b, "x", &leaving, "n", [&](Event&) { calls << "again"; });
    d.dispatchEvent(&b, Event("x"));
    EXPECT_EQ(calls, (QStringList{"Sb", "again"}));
    d.removeAllListenersOn(&b);
    d.removeAllListenersOf(&leaving);
    calls.clear();
    d.dispatchEvent(&b, Event("x"));
    EXPECT_TRUE(calls.isEmpty());
}
