#pragma once

#include "platform/EventName.h"
#include "platform/webview/WebView.h"

#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QGraphicsScene;

namespace zorv {

class Event;
class HttpRequest;

// The social sign-in of the sign-in screen: the server names the provider's
// page, a web view shows it and the pages after it, the server's end address
// ends the web part, and the server confirms the sign-in for the app's own
// session. Only the confirmation names who is signed in; nothing is
// remembered for a later start.
class SocialSignIn : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Requesting, WebOpen, Confirming };

    // How the flow reaches its screen.
    struct Hooks {
        std::function<void(bool)> showBusy; // the small busy indicator
        std::function<void()> enableProviders;
        std::function<QGraphicsScene*()> stage;
        std::function<QRectF()> viewPort; // in the stage's coordinates
        std::function<void(const EventName& type, const QVariantMap& data)> dispatch;
    };

    inline static const QString END_PAGE = QStringLiteral("dummyRedirect.do");
    inline static const QString CREDS_KEY = QStringLiteral("&authCreds=");
    inline static const QString FACEBOOK_TAIL = QStringLiteral("#_=_");
    inline static const QString SERVER_FAILURE = QStringLiteral("Server failure");
    // Longer replies and end addresses are not read.
    static constexpr qsizetype MAX_TEXT = 64 * 1024;

    explicit SocialSignIn(Hooks hooks, QObject* parent = nullptr);
    ~SocialSignIn() override;

    void start(const QString& provider);
    // The back arrow: the web view goes, the screen stays, nothing is reported.
    void cancel();
    // Skip and the screen's clear: the web view and a pending request go silently.
    void abandon();
    // Lays the open web view over the screen again.
    void relayout();

    State state() const { return m_state; }
    bool isWebViewOpen() const { return m_state == State::WebOpen; }
    QString provider() const { return m_provider; }
    WebView* webView() const { return m_webView; }

    static bool isEndAddress(const QString& location);
    // The credentials record's text of an end address: percent-decoded ("+"
    // stays), after "&authCreds=", without a trailing "#_=_"; none without the key.
    static std::optional<QString> credentialsText(const QString& location);
    // Scheme, host and port of the document server's base address.
    static bool isServerAddress(const QUrl& url);

private:
    void onStartReply(const QByteArray& body, bool ok);
    void openWebView(const QUrl& page);
    void onLocation(Event& e);
    void onComplete(Event& e);
    void onWebError(Event& e);
    void endWebPart(const QString& location);
    void closeWebView();
    void onConfirmation(const QByteArray& body, bool ok);
    void fail(const QString& message);
    void dispatch(const EventName& type, const QVariantMap& data = {});
    void stopRequest();

    Hooks m_hooks;
    State m_state = State::Ready;
    QString m_provider = QStringLiteral("facebook");
    QPointer<WebView> m_webView;
    QPointer<HttpRequest> m_request;
    QDomDocument m_record;
    bool m_recordRead = false;
};

} // namespace zorv
