#include "platform/modules/webengine/WebEnginePage.h"

#include "platform/modules/webengine/WebEngineBrowserPane.h"

namespace zorv {

WebEnginePage::WebEnginePage(QWebEngineProfile* profile, WebEngineBrowserPane* owner,
                             QObject* parent)
    : QWebEnginePage(profile, parent), m_owner(owner) {
    // No camera, microphone, location or screen for a sign-in page.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    if (!isMainFrame)
        return WebEnginePane::isWebAddress(url) || url.scheme() == QLatin1String("about");
    if (!WebEnginePane::isWebAddress(url) || !m_owner)
        return false;
    return m_owner->allowNavigation(url.toString());
}

// Pop-up windows stay closed: the sign-in runs in the one view.
QWebEnginePage* WebEnginePage::createWindow(WebWindowType) {
    return nullptr;
}

} // namespace zorv
