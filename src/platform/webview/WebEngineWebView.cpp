#include "platform/webview/WebEngineWebView.h"

#include "platform/webview/WebEnginePage.h"
#include "platform/webview/WebEngineUrlGuard.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

namespace zorv {

// Chromium reads its switches once, when the engine starts with the first
// profile. It makes no calls of its own in the background; as root it runs
// only without its sandbox (it refuses to start otherwise).
void WebEngineWebView::prepareEngine() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    auto add = [&flags](const QByteArray& flag) {
        if (!flags.split(' ').contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    };
    add("--disable-background-networking");
    if (geteuid() == 0)
        add("--no-sandbox");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

WebEngineWebView::WebEngineWebView() {
    prepareEngine();
    // A profile without a storage name is off the record.
    auto* profile = new QWebEngineProfile();
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    profile->setUrlRequestInterceptor(new WebEngineUrlGuard(profile));
    connect(profile, &QWebEngineProfile::downloadRequested, profile,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);

    m_widget = new QWebEngineView();
    m_widget->setContextMenuPolicy(Qt::NoContextMenu);
    m_widget->hide();
    // The widget owns the page, and the page its profile: the page goes first.
    m_page = new WebEnginePage(profile, this, m_widget);
    profile->setParent(m_page);
    m_widget->setPage(m_page);
    connect(m_page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl& url) { notifyChanged(url.toString()); });
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& i) {
        if (i.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            notifyComplete();
        else if (i.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            notifyError(i.errorString());
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    notifyError(QStringLiteral("The page stopped"));
            });
}

WebEngineWebView::~WebEngineWebView() {
    close();
}

void WebEngineWebView::setViewPort(QGraphicsScene* stage, const QRectF& rect) {
    if (isClosed() || !m_widget)
        return;
    QGraphicsView* view = stage && !stage->views().isEmpty() ? stage->views().first() : nullptr;
    if (view != m_view) {
        if (m_view)
            m_view->viewport()->removeEventFilter(this);
        m_view = view;
        if (view) {
            m_widget->setParent(view->viewport());
            view->viewport()->installEventFilter(this);
        } else {
            m_widget->setParent(nullptr);
        }
    }
    m_rect = rect;
    place();
}

void WebEngineWebView::place() {
    if (!m_widget || !m_view)
        return;
    m_widget->setGeometry(m_view->viewportTransform().mapRect(m_rect).toAlignedRect());
    m_widget->show();
    m_widget->raise();
}

bool WebEngineWebView::eventFilter(QObject* watched, QEvent* event) {
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
        place();
    return false;
}

void WebEngineWebView::loadURL(const QUrl& url) {
    if (isClosed() || !m_page)
        return;
    if (!isWebAddress(url)) {
        notifyError(QStringLiteral("Only web addresses can be opened"));
        return;
    }
    m_page->load(url);
}

QString WebEngineWebView::location() const {
    return m_page ? m_page->url().toString() : QString();
}

// Called from within the page's own notifications too: the widget (and with
// it page and profile) goes at the next turn of the event loop.
void WebEngineWebView::release() {
    if (m_view)
        m_view->viewport()->removeEventFilter(this);
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        m_page->triggerAction(QWebEnginePage::Stop);
    }
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
    }
    m_widget = nullptr;
    m_page = nullptr;
}

} // namespace zorv
