/*
 * Chooses which web view the app gets and sends its events. The unsupported switch overrules
 * everything, then an installed factory is used, then the engine module if it is present. A view
 * reports through the notify methods until it is closed; closing is final, drops its listeners and
 * releases the backend.
 */
#include "platform/webview/WebView.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/webview/WebEngineWebView.h"

#include <QPointer>

namespace zorv {

namespace {
// A local static is built on first use, so the factory can be set at any point of the start-up.
WebView::Factory& factory() {
    static WebView::Factory f;
    return f;
}
bool& unsupported() {
    static bool value = false;
    return value;
}
} // namespace

WebView::~WebView() = default;

void WebView::setUnsupported(bool value) {
    unsupported() = value;
}

bool WebView::isSupported() {
    if (unsupported())
        return false;
    return bool(factory()) || WebEngineWebView::isAvailable();
}

std::unique_ptr<WebView> WebView::create() {
    if (unsupported())
        return nullptr;
    if (factory())
        return factory()();
    if (!WebEngineWebView::isAvailable())
        return nullptr;
    auto view = std::make_unique<WebEngineWebView>();
    // The module can be present and still fail to load; such a view is discarded, and the caller
    // gets null.
    return view->isOpen() ? std::move(view) : nullptr;
}

void WebView::setFactory(Factory f) {
    factory() = std::move(f);
}

bool WebView::isWebAddress(const QUrl& url) {
    return WebEnginePane::isWebAddress(url);
}

void WebView::close() {
    if (m_closed)
        return;
    // Set before the release, so reports sent during it are dropped and a nested close() returns
    // at once.
    m_closed = true;
    EventDispatcher::instance().removeAllListenersOn(this);
    release();
}

bool WebView::notifyChanging(const QString& location) {
    if (m_closed)
        return false;
    // A listener may close the view, or even drop it.
    QPointer<WebView> self(this);
    Event e(LOCATION_CHANGING, false, true, {{KEY_LOCATION, location}});
    const bool goOn = EventDispatcher::instance().dispatchEvent(this, e);
    // The order matters: self is tested before m_closed, because that member may not be read once
    // a listener has deleted the view.
    return goOn && self && !m_closed;
}

void WebView::notifyChanged(const QString& location) {
    if (!m_closed)
        EventDispatcher::instance().dispatchEvent(
            this, Event(LOCATION_CHANGE, false, false, {{KEY_LOCATION, location}}));
}

void WebView::notifyComplete() {
    if (!m_closed)
        EventDispatcher::instance().dispatchEvent(
            this, Event(COMPLETE, false, false, {{KEY_LOCATION, location()}}));
}

void WebView::notifyError(const QString& message) {
    if (!m_closed)
        EventDispatcher::instance().dispatchEvent(
            this, Event(ERROR, false, false, {{KEY_LOCATION, location()}, {KEY_MESSAGE, message}}));
}

} // namespace zorv
