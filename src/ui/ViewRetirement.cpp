#include "ui/ViewRetirement.h"

#include "platform/EventDispatcher.h"
#include "platform/Tween.h"

#include <QGraphicsObject>
#include <QGraphicsScene>

namespace zorv {

void ViewRetirement::dispose(QGraphicsObject* view, Deletion when) {
    if (!view)
        return;
    Tween::killTweensOf(view);
    // Off the stage, which takes it from its parent too, rather than parked
    // on it as a top-level item first: the scene searches its list of those
    // for each one that leaves.
    if (QGraphicsScene* scene = view->scene())
        scene->removeItem(view);
    else
        view->setParentItem(nullptr);
    if (when == Deletion::Now)
        delete view;
    else
        view->deleteLater();
}

void ViewRetirement::letGo(QObject* holder, QObject* view) {
    if (!view)
        return;
    auto& d = EventDispatcher::instance();
    if (holder)
        d.removeAllListenersBetween(holder, view);
    d.removeAllListenersOf(view);
}

void ViewRetirement::fadeThenDispose(QGraphicsObject* view, double seconds,
                                     std::function<void()> clear) {
    if (!view)
        return;
    view->setEnabled(false);
    QPointer<QGraphicsObject> leaving = view;
    TweenOptions done;
    done.onComplete = [leaving, clear = std::move(clear)] {
        if (!leaving)
            return;
        clear();
        dispose(leaving);
    };
    Tween::to(leaving, seconds, {{QStringLiteral("alpha"), 0}}, done);
}

} // namespace zorv
