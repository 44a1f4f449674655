// What one dispatch costs on the frame path: a pointer move bubbling up a
// view's parents, with a listener on each, and a notice to one listener.
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"

#include <QGraphicsObject>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace zorv;

namespace {

// Measures the shared EventDispatcher in two cases: a move sent to the innermost of six nested
// views, and a notice to an object with a single listener. The views draw nothing and belong to no
// scene, as they only form a chain of parents. Listeners are registered before the timed loop, and
// the counter they raise is kept from being optimized away.
class View : public QGraphicsObject {
public:
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

void BM_BubblingPointerMove(benchmark::State& state) {
    auto& d = EventDispatcher::instance();
    std::vector<std::unique_ptr<View>> chain;
    for (int i = 0; i < 6; ++i) {
        chain.push_back(std::make_unique<View>());
        // Each view becomes the child of the one before, so chain[0] is the outermost and
        // chain.back() the innermost, where the move is sent.
        if (i > 0)
            chain[i]->setParentItem(chain[i - 1].get());
    }
    QObject owner;
    int heard = 0;
    for (auto& v : chain) {
        d.addEventListener(v.get(), PlatformEvents::MOUSE_MOVE, &owner, QStringLiteral("bench"),
                           [&heard](Event&) { ++heard; });
        // Listeners for other names on the same views, as screens have them.
        d.addEventListener(v.get(), PlatformEvents::CLICK, &owner, QStringLiteral("bench"),
                           [](Event&) {});
        d.addEventListener(v.get(), PlatformEvents::MOUSE_DOWN, &owner, QStringLiteral("bench"),
                           [](Event&) {});
    }
    for (auto _ : state) {
        Event e(PlatformEvents::MOUSE_MOVE, true);
        d.dispatchEvent(chain.back().get(), e);
    }
    benchmark::DoNotOptimize(heard);
    d.removeAllListenersOf(&owner);
    // Children go first: a graphics item deletes its children with itself, so starting at the
    // front would leave the later pointers on views already deleted.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        it->reset();
}
BENCHMARK(BM_BubblingPointerMove);

void BM_NoticeToOneListener(benchmark::State& state) {
    auto& d = EventDispatcher::instance();
    QObject target, owner;
    int heard = 0;
    d.addEventListener(&target, PlatformEvents::CHANGE, &owner, QStringLiteral("bench"),
                       [&heard](Event&) { ++heard; });
    for (auto _ : state)
        d.dispatchEvent(&target, Event(PlatformEvents::CHANGE));
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_NoticeToOneListener);

} // namespace

BENCHMARK_MAIN();
