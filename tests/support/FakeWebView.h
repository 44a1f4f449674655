#pragma once

#include "platform/webview/WebView.h"

#include <QList>
#include <QPointer>
#include <QUrl>

namespace zorv::test {

// A web view for tests: keeps what it was asked to load and where it lies;
// the test plays the pages with the notifications a browser would send.
class FakeWebView : public WebView {
    Q_OBJECT
public:
    ~FakeWebView() override;

    void setViewPort(QGraphicsScene* stage, const QRectF& rect) override;
    void loadURL(const QUrl& url) override;
    QString location() const override { return m_location; }

    // A location about to change; answers whether the view went on.
    bool changing(const QString& url);
    void changed(const QString& url);
    void complete();
    void fail(const QString& message = QStringLiteral("net::ERR_FAILED"));
    // As a browser goes to an address: about to change, and unless held,
    // changed and loaded.
    void go(const QString& url);

    QList<QUrl> loaded;
    QGraphicsScene* stage = nullptr;
    QRectF viewPort;
    bool released = false;

    // Makes every new web view a fake and keeps them in views.
    static void install();
    static void uninstall();
    static QList<QPointer<FakeWebView>>& views();
    static FakeWebView* last();

protected:
    void release() override { released = true; }

private:
    QString m_location;
};

} // namespace zorv::test
