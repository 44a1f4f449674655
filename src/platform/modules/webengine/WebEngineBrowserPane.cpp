/*
 * Shows a web page in a widget laid over a QGraphicsView and tells a listener what the page does.
 * The constructor prepares the engine, then builds profile, widget and page; the widget stays
 * hidden until place() gives it a view. Main-frame moves are put to the listener through
 * allowNavigation(), while address changes, finished loads and failures reach it from the page's
 * signals. release() cuts the listener off first and leaves the deleting to the event loop, so it
 * may be called from inside those callbacks.
 */
#include "platform/modules/webengine/WebEngineBrowserPane.h"

#include "platform/modules/webengine/WebEnginePage.h"
#include "platform/modules/webengine/WebEngineUrlGuard.h"

#include <QEvent>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <unistd.h>

namespace zorv {

// Chromium reads its switches once, when the engine starts with the first
// profile. It makes no calls of its own in the background; as root it runs
// only without its sandbox (it refuses to start otherwise).
void WebEngineBrowserPane::prepareEngine() {
    // One flag for the whole process: later panes skip the work, as the running engine would not
    // read the variable again.
    static bool done = false;
    if (done)
        return;
    done = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Compares whole space-separated words, so a switch the user has already set is not added
    // twice. With "--foo" in the variable the result is "--foo --disable-background-networking";
    // an empty variable gets no leading space.
    auto add = [&flags](const QByteArray& flag) {
        if (!flags.split(' ').contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    };
    add("--disable-background-networking");
    if (geteuid() == 0)
        add("--no-sandbox");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

WebEngineBrowserPane::WebEngineBrowserPane(Listener* listener) : m_listener(listener) {
    prepareEngine();
    // A profile without a storage name is off the record.
    auto* profile = new QWebEngineProfile();
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    // The interceptor is a child of the profile because setting it passes no ownership. It also
    // sees sub-resource requests, which the page's navigation check is not asked about.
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
    // A host name looked up ahead of a click is not a URL request, so the interceptor would have
    // no say in it.
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);

    m_widget = new QWebEngineView();
    m_widget->setContextMenuPolicy(Qt::NoContextMenu);
    // Without a parent the widget would open as a window of its own; layOut() shows it once there
    // is a view.
    m_widget->hide();
    // The widget owns the page, and the page its profile: the page goes first.
    m_page = new WebEnginePage(profile, this, m_widget);
    // The page needs the profile to be constructed, so ownership can only be handed over
    // afterwards. QObject deletes its children after the body of the page's destructor has run, so
    // the profile outlasts the page's use of it.
    profile->setParent(m_page);
    m_widget->setPage(m_page);
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        if (m_listener)
            m_listener->paneChanged(url.toString());
    });
    // A load that starts or is stopped is passed over; only success and failure reach the
    // listener.
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& i) {
        if (!m_listener)
            return;
        if (i.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            m_listener->paneComplete();
        else if (i.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            m_listener->paneError(i.errorString());
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (m_listener && status != QWebEnginePage::NormalTerminationStatus)
                    m_listener->paneError(QStringLiteral("The page stopped"));
            });
}

// The listener goes first so that nothing the dying page emits can reach it. After release(), or
// when the viewport has already destroyed the widget as its child, m_widget is null and the delete
// does nothing.
WebEngineBrowserPane::~WebEngineBrowserPane() {
    m_listener = nullptr;
    delete m_widget;
}

// True only if a listener is there both before and after it agrees. If it calls release() inside
// paneChanging(), m_listener is null by the last test and the move is refused even when it
// answered true; the pane can still be read then, because release() only schedules its deletion.
bool WebEngineBrowserPane::allowNavigation(const QString& location) {
    // The listener may close the view from within.
    return m_listener && m_listener->paneChanging(location) && m_listener;
}

// The rectangle is in scene coordinates and is kept for later layouts. A null view takes the
// widget out of its old viewport; changing the parent hides it, and layOut() then returns without
// showing it.
void WebEngineBrowserPane::place(QGraphicsView* view, const QRectF& rect) {
    if (!m_widget)
        return;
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
    layOut();
}

void WebEngineBrowserPane::layOut() {
    if (!m_widget || !m_view)
        return;
    // Rounds outwards so that no fraction of the area is left bare. At scale 2 without scrolling,
    // x 10.25 and width 20 become 20.5 to 60.5, which gives pixels 20 to 61, a width of 41.
    m_widget->setGeometry(m_view->viewportTransform().mapRect(m_rect).toAlignedRect());
    // Needed after each change of view too, since setParent() hides the widget.
    m_widget->show();
    m_widget->raise();
}

bool WebEngineBrowserPane::eventFilter(QObject* watched, QEvent* event) {
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
        layOut();
    // The resize is only observed; the view must still receive it.
    return false;
}

void WebEngineBrowserPane::load(const QUrl& url) {
    if (m_page)
        m_page->load(url);
}

QString WebEngineBrowserPane::location() const {
    return m_page ? m_page->url().toString() : QString();
}

// Called from within the page's own notifications too: the widget (and with
// it page and profile) goes at the next turn of the event loop.
void WebEngineBrowserPane::release() {
    // Cleared before the load is stopped, so that the stop cannot call back into a listener that
    // is letting go. The page may still ask allowNavigation() until it is deleted, and gets false.
    m_listener = nullptr;
    if (m_view)
        m_view->viewport()->removeEventFilter(this);
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        m_page->triggerAction(QWebEnginePage::Stop);
    }
    if (m_widget) {
        // Hidden at once, because the deletion waits for the event loop.
        m_widget->hide();
        m_widget->deleteLater();
    }
    // With the pointers cleared, later calls to place(), load() or location() find nothing to act
    // on, and the destructor leaves the widget to its own deleteLater().
    m_widget = nullptr;
    m_page = nullptr;
    deleteLater();
}

} // namespace zorv

// C linkage keeps the symbol's name unmangled, so it can be looked up by name. The pane comes back
// without a parent; release() ends it.
extern "C" Q_DECL_EXPORT zorv::WebEnginePane*
zorv_make_web_engine_pane(zorv::WebEnginePane::Listener* listener) {
    return new zorv::WebEngineBrowserPane(listener);
}
