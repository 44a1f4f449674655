/*
 * Stands in for a browser without loading any page: loadURL records the address and reports an
 * error if it is not a web address, while the test sends the page notifications itself. Once
 * install has set the factory, new web views are these fakes. They are listed as QPointers, so a
 * deleted view reads as null.
 */
#include "FakeWebView.h"

namespace zorv::test {

FakeWebView::~FakeWebView() {
    close();
}

void FakeWebView::setViewPort(QGraphicsScene* s, const QRectF& rect) {
    stage = s;
    viewPort = rect;
}

void FakeWebView::loadURL(const QUrl& url) {
    loaded.append(url);
    if (!isWebAddress(url))
        notifyError(QStringLiteral("Only web addresses can be opened"));
}

bool FakeWebView::changing(const QString& url) {
    return notifyChanging(url);
}

void FakeWebView::changed(const QString& url) {
    if (isClosed())
        return;
    m_location = url;
    notifyChanged(url);
}

void FakeWebView::complete() {
    notifyComplete();
}

void FakeWebView::fail(const QString& message) {
    notifyError(message);
}

void FakeWebView::go(const QString& url) {
    // A listener may delete this view during a notification, so self is checked before members are
    // used again.
    QPointer<FakeWebView> self(this);
    if (!changing(url) || !self)
        return;
    changed(url);
    if (self)
        complete();
}

QList<QPointer<FakeWebView>>& FakeWebView::views() {
    static QList<QPointer<FakeWebView>> list;
    return list;
}

FakeWebView* FakeWebView::last() {
    return views().isEmpty() ? nullptr : views().last().data();
}

void FakeWebView::install() {
    views().clear();
    WebView::setFactory([] {
        auto view = std::make_unique<FakeWebView>();
        views().append(view.get());
        return std::unique_ptr<WebView>(std::move(view));
    });
}

void FakeWebView::uninstall() {
    WebView::setFactory({});
    WebView::setUnsupported(false);
    views().clear();
}

} // namespace zorv::test
