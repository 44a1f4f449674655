#pragma once

#include "platform/webview/WebEnginePane.h"
#include "platform/webview/WebView.h"

namespace zorv {

// The desktop web view on Qt WebEngine. The engine and its hundred libraries
// lie in the "webengine" module, loaded when the first view opens, never at
// start; this side turns the pane's reports into the web view's events.
class WebEngineWebView : public WebView, private WebEnginePane::Listener {
    Q_OBJECT
public:
    WebEngineWebView();
    ~WebEngineWebView() override;

    // True when the module is there to load.
    static bool isAvailable();
    // False when the module could not be loaded: such a view shows nothing.
    bool isOpen() const { return m_pane != nullptr; }

    void setViewPort(QGraphicsScene* stage, const QRectF& rect) override;
    void loadURL(const QUrl& url) override;
    QString location() const override;

    // The browser widget (a QWebEngineView) while it is open; tests read its page.
    QWidget* widget() const;

protected:
    void release() override;

private:
    bool paneChanging(const QString& location) override;
    void paneChanged(const QString& location) override;
    void paneComplete() override;
    void paneError(const QString& message) override;

    WebEnginePane* m_pane = nullptr; // deletes itself once released
};

} // namespace zorv
