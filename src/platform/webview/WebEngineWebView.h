#pragma once

#include "platform/webview/WebView.h"

#include <QGraphicsView>
#include <QPointer>
#include <QRectF>
#include <QWebEngineView>

namespace zorv {

class WebEnginePage;

// The desktop web view: a Qt WebEngine view lying over the stage's view, on
// a profile of its own that is off the record (cookies, cache and storage
// stay in memory and go with it), with no access to local files.
class WebEngineWebView : public WebView {
    Q_OBJECT
public:
    WebEngineWebView();
    ~WebEngineWebView() override;

    void setViewPort(QGraphicsScene* stage, const QRectF& rect) override;
    void loadURL(const QUrl& url) override;
    QString location() const override;

    // The browser widget while it is open (tests read its page).
    QWebEngineView* widget() const { return m_widget; }

protected:
    void release() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class WebEnginePage;
    static void prepareEngine();
    void place();

    QPointer<QGraphicsView> m_view;
    QRectF m_rect;
    QPointer<QWebEngineView> m_widget;
    QPointer<WebEnginePage> m_page;
};

} // namespace zorv
