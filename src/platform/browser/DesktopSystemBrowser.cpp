#include "platform/browser/DesktopSystemBrowser.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace zorv {

DesktopSystemBrowser::DesktopSystemBrowser() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            notifyActivated();
    });
}

bool DesktopSystemBrowser::openUrl(const QUrl& url) {
    // The address may carry a token in its query: it is never traced.
    return QDesktopServices::openUrl(url);
}

} // namespace zorv
