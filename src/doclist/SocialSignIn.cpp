/*
 * Signs a user in through a provider's web page. start asks the server for the page's address, a
 * web view shows it until it heads for the end page, and the record in that address is kept while
 * the server is asked to confirm the session; only then are the model and ValidateLogin filled in
 * and success raised. m_state goes Ready, Requesting, WebOpen, Confirming and back to Ready, and
 * start, cancel and the location handler test it before acting. The owner is reached through the
 * hooks, each of which may be left empty.
 */
#include "doclist/SocialSignIn.h"

#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"
#include "store/server/ValidateLogin.h"

#include <QUrl>

namespace zorv {

namespace {
const QString kStatus = QStringLiteral("status");

// An oversized or unparsable body gives a null element, which callers treat as no address or no
// confirmation.
QDomElement readReply(const QByteArray& body) {
    if (body.size() > SocialSignIn::MAX_TEXT)
        return {};
    const Result<QDomDocument> parsed = Xml::parse(body, true);
    return parsed.ok() ? parsed.value().documentElement() : QDomElement();
}
} // namespace

SocialSignIn::SocialSignIn(Hooks hooks, QObject* parent)
    : QObject(parent), m_hooks(std::move(hooks)) {}

SocialSignIn::~SocialSignIn() {
    abandon();
}

// A plain text search, so the name may stand anywhere in the address, even in another site's
// query. endWebPart therefore checks the server as well.
bool SocialSignIn::isEndAddress(const QString& location) {
    return location.contains(END_PAGE);
}

// The whole address is decoded before the search, so an escaped key is found too, and "%3D1" comes
// out as "=1". Without the key the result is nullopt, which differs from a key with nothing after
// it.
std::optional<QString> SocialSignIn::credentialsText(const QString& location) {
    // Each %XX becomes its byte; a "+" stays a "+".
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(location.toUtf8()));
    const qsizetype at = decoded.indexOf(CREDS_KEY);
    if (at < 0)
        return std::nullopt;
    QString record = decoded.mid(at + CREDS_KEY.size());
    if (record.contains(FACEBOOK_TAIL))
        record.chop(FACEBOOK_TAIL.size());
    return record;
}

// Scheme, host and port must all match. A missing port counts as 443 for https and 80 otherwise,
// so https without a port equals https with :443 but not with :8443. An empty base address matches
// nothing.
bool SocialSignIn::isServerAddress(const QUrl& url) {
    const QUrl server(ManageModel::instance().appBaseURL);
    return url.isValid() && server.isValid() && !server.host().isEmpty() &&
           url.scheme().compare(server.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
           url.port(server.scheme() == QLatin1String("https") ? 443 : 80) ==
               server.port(server.scheme() == QLatin1String("https") ? 443 : 80);
}

void SocialSignIn::dispatch(const EventName& type, const QVariantMap& data) {
    if (m_hooks.dispatch)
        m_hooks.dispatch(type, data);
}

void SocialSignIn::stopRequest() {
    if (m_request)
        m_request->abort();
    m_request = nullptr;
}

void SocialSignIn::start(const QString& provider) {
    if (m_state != State::Ready)
        return;
    m_provider = provider;
    m_state = State::Requesting;
    dispatch(EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), true}});
    const QString address = UrlEncoding::withQuery(
        ManageModel::instance().appBaseURL + QStringLiteral("socialOauthLogin.do"),
        {{QStringLiteral("mode"), QStringLiteral("client")}, {QStringLiteral("id"), provider}});
    m_request = HttpClient::instance().get(
        QUrl(address),
        [this](const Result<HttpReply>& r) {
            // Cleared before the handler runs: a failure re-enables the providers, and a new start
            // from there would otherwise have its request pointer wiped.
            m_request = nullptr;
            onStartReply(r.value().body, r.ok());
        },
        this);
}

void SocialSignIn::onStartReply(const QByteArray& body, bool ok) {
    const QDomElement root = ok ? readReply(body) : QDomElement();
    const QDomNode first = root.firstChild();
    // The address may be the text of the root's first child element or bare text directly in the
    // root. A failed request leaves it empty and so ends below like a bad address.
    const QString text =
        (first.isElement() ? first.toElement().text() : first.nodeValue()).trimmed();
    const QUrl page(text, QUrl::StrictMode);
    // The provider page must be a web address the app may reach.
    if (text.isEmpty() || !WebView::isWebAddress(page) ||
        !HttpClient::isAllowedAddress(page).ok()) {
        m_state = State::Ready;
        if (m_hooks.enableProviders)
            m_hooks.enableProviders();
        dispatch(EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), false}});
        return;
    }
    openWebView(page);
}

void SocialSignIn::openWebView(const QUrl& page) {
    std::unique_ptr<WebView> view = WebView::create();
    if (!view) {
        onStartReply({}, false);
        return;
    }
    m_state = State::WebOpen;
    if (m_hooks.showBusy)
        m_hooks.showBusy(true);
    dispatch(EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), false}});
    // Ownership passes from the unique_ptr to this object as parent; closeWebView normally deletes
    // the view earlier.
    m_webView = view.release();
    m_webView->setParent(this);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_webView, WebView::LOCATION_CHANGING, this, &SocialSignIn::onLocation);
    d.addEventListener(m_webView, WebView::LOCATION_CHANGE, this, &SocialSignIn::onLocation);
    d.addEventListener(m_webView, WebView::COMPLETE, this, &SocialSignIn::onComplete);
    d.addEventListener(m_webView, WebView::ERROR, this, &SocialSignIn::onWebError);
    relayout();
    m_webView->loadURL(page);
}

void SocialSignIn::relayout() {
    if (m_webView && m_hooks.stage && m_hooks.viewPort)
        m_webView->setViewPort(m_hooks.stage(), m_hooks.viewPort());
}

// Whichever location event brings the end address first ends the web part; closeWebView then
// removes the listeners, so it is not handled twice.
void SocialSignIn::onLocation(Event& e) {
    if (m_state != State::WebOpen)
        return;
    const QString location = e.data.value(WebView::KEY_LOCATION).toString();
    if (!isEndAddress(location)) {
        if (m_hooks.showBusy)
            m_hooks.showBusy(true);
        return;
    }
    // The end page itself is never loaded.
    if (e.cancelable())
        e.preventDefault();
    endWebPart(location);
}

void SocialSignIn::onComplete(Event&) {
    if (m_state == State::WebOpen && m_hooks.showBusy)
        m_hooks.showBusy(false);
}

void SocialSignIn::onWebError(Event&) {
    if (m_state != State::WebOpen)
        return;
    cancel();
}

void SocialSignIn::closeWebView() {
    if (!m_webView)
        return;
    // Listeners go before close, so nothing the view raises while closing comes back here.
    EventDispatcher::instance().removeAllListenersOn(m_webView);
    m_webView->close();
    // Its own notification may be on the stack: it goes later.
    m_webView->deleteLater();
    m_webView = nullptr;
}

// Acts only while the page is open; a running request is left alone. No event is raised, the owner
// just gets the hooks.
void SocialSignIn::cancel() {
    if (m_state != State::WebOpen)
        return;
    closeWebView();
    m_state = State::Ready;
    if (m_hooks.enableProviders)
        m_hooks.enableProviders();
    if (m_hooks.showBusy)
        m_hooks.showBusy(false);
}

// Works from any state and calls no hook, as it also runs in the destructor.
void SocialSignIn::abandon() {
    stopRequest();
    closeWebView();
    m_state = State::Ready;
}

void SocialSignIn::endWebPart(const QString& location) {
    closeWebView();
    if (m_hooks.enableProviders)
        m_hooks.enableProviders();
    if (m_hooks.showBusy)
        m_hooks.showBusy(false);
    // Only the document server's own end page counts; a page elsewhere whose
    // address merely names it is a failed provider part.
    if (location.size() > MAX_TEXT || !isServerAddress(QUrl(location))) {
        m_state = State::Ready;
        fail(SERVER_FAILURE);
        return;
    }
    // A missing or unreadable record does not stop the confirmation request; m_recordRead
    // remembers it and rules out success in onConfirmation.
    const std::optional<QString> record = credentialsText(location);
    const Result<QDomDocument> parsed = Xml::parse(record.value_or(QString()), true);
    m_recordRead = record && parsed.ok();
    m_record = m_recordRead ? parsed.value() : QDomDocument();

    m_state = State::Confirming;
    const QString address =
        UrlEncoding::withQuery(ManageModel::instance().appBaseURL + QStringLiteral("authUser.do"),
                               {{QStringLiteral("n"), ManageModel::instance().strSessionId}});
    m_request = HttpClient::instance().get(
        QUrl(address),
        [this](const Result<HttpReply>& r) {
            m_request = nullptr;
            onConfirmation(r.value().body, r.ok());
        },
        this);
}

void SocialSignIn::onConfirmation(const QByteArray& body, bool ok) {
    m_state = State::Ready;
    if (!ok) {
        dispatch(EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), false}});
        return;
    }
    const QDomElement reply = readReply(body);
    if (reply.isNull() || reply.attribute(kStatus) != QLatin1String("0"))
        return;
    const QDomElement record = m_record.documentElement();
    // Success needs status "0" from both sides: the server's reply, tested above, and the record
    // from the address. A missing status reads as "" and does not count.
    if (m_recordRead && record.attribute(kStatus) == QLatin1String("0")) {
        // Who is signed in comes from the server's confirmation alone.
        const QDomElement user = Xml::child(reply, QStringLiteral("user"));
        const QString name = user.attribute(QStringLiteral("userid"));
        const QString id = user.attribute(QStringLiteral("id"));
        const QString key = Xml::child(reply, QStringLiteral("authKey")).text();
        if (name.isEmpty() || key.isEmpty()) {
            fail(SERVER_FAILURE);
            return;
        }
        // Filled in before the event, so listeners of the login success already see the signed-in
        // user and the new session key.
        auto& model = ManageModel::instance();
        model.strUserName = name;
        model.strUserId = id;
        model.strSessionId = key;
        auto& login = ValidateLogin::instance();
        login.isLoggedIn = true;
        login.webEnable = true;
        // A listener may delete this object while handling the success, so it is tested before it
        // is used again.
        QPointer<SocialSignIn> self(this);
        dispatch(QZEventConstants::EVENT_LOGIN_SUCCESS);
        if (self)
            dispatch(EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), false}});
        return;
    }
    // A record with status "1" and msg "Denied" fails with "Denied"; without a readable record or
    // a msg the text is SERVER_FAILURE.
    const QString msg = m_recordRead ? record.attribute(QStringLiteral("msg")) : QString();
    fail(msg.isEmpty() ? SERVER_FAILURE : msg);
}

void SocialSignIn::fail(const QString& message) {
    QPointer<SocialSignIn> self(this);
    dispatch(
        QZEventConstants::EVENT_LOGIN_FAILURE,
        {{QStringLiteral("type"), QStringLiteral("Fault")}, {QStringLiteral("message"), message}});
    if (self)
        dispatch(EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), false}});
}

} // namespace zorv
