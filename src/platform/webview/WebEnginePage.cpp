#include "platform/webview/WebEnginePage.h"

#include "platform/webview/WebEngineWebView.h"

namespace zorv {

WebEnginePage::WebEnginePage(QWebEngineProfile* profile, WebEngineWebView* owner, QObject* parent)
    : QWebEnginePage(profile, parent), m_owner(owner) {
    // No camera, microphone, location or screen for a sign-in page.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    if (!isMainFrame)
        return WebView::isWebAddress(url) || url.scheme() == QLatin1String("about");
    if (!WebView::isWebAddress(url) || !m_owner)
        return false;
    const bool goOn = m_owner->notifyChanging(url.toString());
    return goOn && m_owner && !m_owner->isClosed();
}

// Pop-up windows stay closed: the sign-in runs in the one view.
QWebEnginePage* WebEnginePage::createWindow(WebWindowType) {
    return nullptr;
}

} // namespace zorv
