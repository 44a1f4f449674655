#pragma once

#include "platform/net/WebAddressRule.h"

#include <QRectF>
#include <QString>
#include <QUrl>

class QGraphicsView;
class QWidget;

namespace zorv {

// The browser engine's side of the desktop web view. It lives in the
// "webengine" module, loaded when the first web view opens, and knows none of
// our own code: it reports through its Listener, and it is handed nothing but
// Qt types. Everything here is inline, so the module needs no symbol of ours.
class WebEnginePane {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Before the main frame goes to a new address; false keeps the page.
        virtual bool paneChanging(const QString& location) = 0;
        virtual void paneChanged(const QString& location) = 0;
        virtual void paneComplete() = 0;
        virtual void paneError(const QString& message) = 0;
    };

    virtual ~WebEnginePane() = default;

    // Lays the browser widget over this region of the view (null: off it).
    virtual void place(QGraphicsView* view, const QRectF& rect) = 0;
    virtual void load(const QUrl& url) = 0;
    virtual QString location() const = 0;
    // The browser widget while it is open (a QWebEngineView).
    virtual QWidget* widget() const = 0;
    // Off the screen, no more loading and no more reports; the pane then
    // deletes itself at the next turn of the event loop (it may be inside
    // one of its own reports now).
    virtual void release() = 0;

    // The addresses a web view may show at all: those the app's own HTTP
    // client may reach (https, or plain http on loopback only).
    static bool isWebAddress(const QUrl& url) { return WebAddressRule::isAllowed(url); }
};

// The module's one entry point.
using MakeWebEnginePane = WebEnginePane* (*)(WebEnginePane::Listener* listener);
inline constexpr const char* kWebEngineModule = "webengine";
inline constexpr const char* kMakeWebEnginePane = "zorv_make_web_engine_pane";

} // namespace zorv
