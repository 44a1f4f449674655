#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace zorv {

class Event;
class HttpRequest;
class SystemBrowser;
struct HttpReply;
template <typename T> class Result;

// The app's Dropbox client (API 1, OAuth 1.0): authorisation through the
// system browser, folder listing and upload. Every outcome is a UIEvent on the
// client (BoxDropEvents); a caller adds its listeners before it calls, since
// some outcomes are sent within the call. The access token pair lives in
// OAuthHelper and the credential store, never here.
class BoxDrop : public QObject {
    Q_OBJECT
public:
    explicit BoxDrop(const QString& appType, QObject* parent = nullptr);
    ~BoxDrop() override;

    // The app key and secret from the settings.
    void init();
    void init(const QString& appKey, const QString& appSecret);
    void getBoxFolderDetails(const QString& folderId = {});
    // files: objects with fileName (text) and fileData (bytes).
    void initByteArrayUpload(const QVariantList& files, const QString& folderId = {});
    void clear();

    // False when the settings hold no app key or secret.
    static bool isConfigured();
    // The folders element of a listing reply; null when it cannot be read.
    static QDomElement folderModelOf(const QByteArray& reply, QDomDocument& document);

    QString appType;
    bool isWaitingForActivation() const { return m_waiting; }
    QString currentFolderId() const { return m_currentFolderId; }
    QDomElement folderModel() const { return m_folderModel; }

private:
    void onActivate(Event& event);
    void requestAccessToken();
    void onRequestToken(const Result<HttpReply>& result);
    void onAccessToken(const Result<HttpReply>& result);
    void onListing(const Result<HttpReply>& result);
    void onUpload(const Result<HttpReply>& result);
    void startWaiting();
    void stopWaiting();
    void dropRequest(QPointer<HttpRequest>& request);
    void noteRefusal(const Result<HttpReply>& result);
    void loginComplete(const QString& result, const QString& message = {});
    void uploadComplete(const QString& result);
    void listingLoaded(const QDomElement& model);

    QString m_appKey;
    QString m_appSecret;
    QString m_requestTokenReply;
    QString m_requestToken;
    QString m_requestTokenSecret;
    QString m_currentFolderId;
    QDomDocument m_folderDocument;
    QDomElement m_folderModel;
    bool m_waiting = false;
    QPointer<SystemBrowser> m_browser; // the one whose activation is awaited

    QPointer<HttpRequest> m_requestTokenRequest;
    QPointer<HttpRequest> m_accessTokenRequest;
    QPointer<HttpRequest> m_listingRequest;
    QPointer<HttpRequest> m_uploadRequest;
};

} // namespace zorv
