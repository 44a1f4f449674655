/*
 * Bridges the web view to a browser pane made by a module that is resolved at run time. Calls go
 * down to the pane while the view is open, and the pane's reports come back through the listener
 * methods as the view's notifications.
 */
#include "platform/webview/WebEngineWebView.h"

#include "platform/OnDemandModule.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace zorv {

bool WebEngineWebView::isAvailable() {
    return OnDemandModule::isPresent(kWebEngineModule);
}

WebEngineWebView::WebEngineWebView() {
    if (auto make = reinterpret_cast<MakeWebEnginePane>(
            OnDemandModule::resolve(kWebEngineModule, kMakeWebEnginePane)))
        m_pane = make(this);
}

WebEngineWebView::~WebEngineWebView() {
    // Has to happen in this destructor: from the base class's, the virtual release() would no
    // longer reach the override here.
    close();
}

void WebEngineWebView::setViewPort(QGraphicsScene* stage, const QRectF& rect) {
    if (isClosed() || !m_pane)
        return;
    // Only the scene's first view can carry the browser; without a scene or a view the pane gets
    // null.
    m_pane->place(stage && !stage->views().isEmpty() ? stage->views().first() : nullptr, rect);
}

void WebEngineWebView::loadURL(const QUrl& url) {
    if (isClosed())
        return;
    if (!m_pane)
        notifyError(QStringLiteral("No web browser is available"));
    else if (!isWebAddress(url))
        notifyError(QStringLiteral("Only web addresses can be opened"));
    else
        m_pane->load(url);
}

QString WebEngineWebView::location() const {
    return m_pane ? m_pane->location() : QString();
}

QWidget* WebEngineWebView::widget() const {
    return m_pane ? m_pane->widget() : nullptr;
}

void WebEngineWebView::release() {
    // The pointer is cleared before the call, so anything that comes back in during it finds no
    // pane.
    if (auto* pane = std::exchange(m_pane, nullptr))
        pane->release();
}

bool WebEngineWebView::paneChanging(const QString& location) {
    return notifyChanging(location);
}

void WebEngineWebView::paneChanged(const QString& location) {
    notifyChanged(location);
}

void WebEngineWebView::paneComplete() {
    notifyComplete();
}

void WebEngineWebView::paneError(const QString& message) {
    notifyError(message);
}

} // namespace zorv
