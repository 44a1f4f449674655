#pragma once

#include <QPointer>
#include <functional>

class QGraphicsObject;
class QObject;

namespace zorv {

// The one way a view is taken down. Its listeners go first, those the part
// that held it keeps on it and those the view keeps itself, so that nothing
// hears the view clear itself and nothing it listened to reaches a cleared
// view. Then it leaves its parent and the stage, its tweens stop and it is
// deleted: by default once control returns to the event loop, since a
// handler of its own may still be on the stack.
class ViewRetirement {
public:
    enum class Deletion { Later, Now };

    ViewRetirement() = delete;

    // Out of its parent and off the stage, tweens stopped, then deleted.
    static void dispose(QGraphicsObject* view, Deletion when = Deletion::Later);
    // Every listener between holder and view, and every listener the view holds.
    static void letGo(QObject* holder, QObject* view);

    // Empties the slot first, so a view on its way out is never handed out
    // again; then lets go of the view, clears it (a view with a clear()) and
    // disposes of it.
    template <class View>
    static void retire(QPointer<View>& slot, QObject* holder, Deletion when = Deletion::Later);
    // Like retire, for a view that fades out first: slot emptied and
    // listeners gone at once, the view disabled; cleared and disposed of once
    // faded.
    template <class View>
    static void retireAfterFade(QPointer<View>& slot, QObject* holder, double seconds);

private:
    static void fadeThenDispose(QGraphicsObject* view, double seconds, std::function<void()> clear);
};

template <class View>
void ViewRetirement::retire(QPointer<View>& slot, QObject* holder, Deletion when) {
    View* view = slot;
    if (!view)
        return;
    slot = nullptr;
    letGo(holder, view);
    if constexpr (requires { view->clear(); })
        view->clear();
    dispose(view, when);
}

template <class View>
void ViewRetirement::retireAfterFade(QPointer<View>& slot, QObject* holder, double seconds) {
    QPointer<View> leaving = slot;
    if (!leaving)
        return;
    slot = nullptr;
    letGo(holder, leaving);
    fadeThenDispose(leaving, seconds, [leaving] {
        if constexpr (requires { leaving->clear(); })
            leaving->clear();
    });
}

} // namespace zorv
