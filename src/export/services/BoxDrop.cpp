/*
 * Talks to Dropbox over HTTP: OAuth login, folder listing and file upload, with each outcome
 * dispatched as an event on the BoxDrop itself. init() comes first, because it sets the app key
 * and secret that sign the later requests. It either reports success from a stored token, or
 * fetches a request token, opens the authorisation page in the browser and waits for
 * SystemBrowser::ACTIVATE to trade it for an access token. That access token sits in OAuthHelper's
 * statics, not in the instance, while each kind of request has its own slot, emptied before it is
 * used again.
 */
#include "export/services/BoxDrop.h"

#include "export/ExportLog.h"
#include "export/services/BoxDropConstants.h"
#include "export/services/BoxDropEvents.h"
#include "export/services/OAuthHelper.h"
#include "model/AppSettings.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/browser/SystemBrowser.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEncoding.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>
#include <QtDebug>
#include <algorithm>
#include <optional>

namespace zorv {

namespace {

// The service answers 401 to a token it no longer accepts. The stored pair is
// kept, but a pair refused in this run no longer counts as an authorisation,
// so the next client asks the user again instead of failing for ever.
QByteArray& refusedTokenHash() {
    // An empty hash means that no token has been refused. Being static, it outlives the BoxDrop
    // that met the refusal, so a later instance's init() can compare against it.
    static QByteArray hash;
    return hash;
}

QByteArray tokenHash(const QString& token) {
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

struct TokenPair {
    QString token;
    QString secret;
};

// A reply of pairs joined by "&": the secret first, the token second, unless
// the reply names both.
std::optional<TokenPair> tokenPairOf(const QString& reply) {
    // By position, "oauth_token_secret=s&oauth_token=t" gives token t and secret s. The same pairs
    // in the other order would come out swapped, which the lookup by name further down puts right.
    const QStringList parts = reply.split(QLatin1Char('&'));
    if (parts.size() < 2)
        return std::nullopt;
    auto valueOf = [](const QString& pair) -> std::optional<QString> {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            return std::nullopt;
        // The value ends at a second "=", so "a=b=c" yields "b".
        const int next = pair.indexOf(QLatin1Char('='), eq + 1);
        return next < 0 ? pair.mid(eq + 1) : pair.mid(eq + 1, next - eq - 1);
    };
    const auto first = valueOf(parts[0]);
    const auto second = valueOf(parts[1]);
    if (!first || !second)
        return std::nullopt;
    TokenPair pair{*second, *first};
    QString named[2];
    for (const QString& p : parts) {
        const QString name = p.section(QLatin1Char('='), 0, 0);
        if (name == QLatin1String("oauth_token"))
            named[0] = valueOf(p).value_or(QString());
        else if (name == QLatin1String("oauth_token_secret"))
            named[1] = valueOf(p).value_or(QString());
    }
    // Both names must be present with a value; with only one of them the positional reading
    // stands.
    if (!named[0].isEmpty() && !named[1].isEmpty())
        pair = {named[0], named[1]};
    if (pair.token.isEmpty() || pair.secret.isEmpty())
        return std::nullopt;
    return pair;
}

// "/Docs/Work" gives "Work"; a path without a slash comes back whole.
QString lastSegment(const QString& path) {
    return path.section(QLatin1Char('/'), -1);
}

// Appends a folder id to a fixed path; characters that would change the
// address (blanks, "#", "?", "%") are percent-encoded.
QUrl addressOf(const QString& host, const QString& fixedPath, const QString& folderPath) {
    QUrl url(host);
    // The base path is read decoded because DecodedMode encodes whatever it is given; an already
    // encoded path would be encoded twice. A folder called "100%" goes out as "100%25", while
    // slashes remain separators.
    url.setPath(url.path(QUrl::FullyDecoded) + fixedPath + folderPath, QUrl::DecodedMode);
    return url;
}

// A file name inside the quotes of a Content-Disposition header: the quote
// and line breaks are escaped as browsers do.
QByteArray quotedFileName(const QString& name) {
    QByteArray bytes = name.toUtf8();
    bytes.replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A");
    return bytes;
}

QByteArray multipartBody(const QVariantList& files, QByteArray& boundary) {
    QList<QPair<QString, QByteArray>> parts;
    for (const QVariant& entry : files) {
        const QVariantMap file = entry.toMap();
        const QString name = file.value(QStringLiteral("fileName")).toString();
        const QByteArray data = file.value(QStringLiteral("fileData")).toByteArray();
        // One part per file name: a later entry of that name replaces the earlier.
        const auto same = std::find_if(parts.begin(), parts.end(),
                                       [&name](const auto& part) { return part.first == name; });
        if (same != parts.end())
            same->second = data;
        else
            parts.append({name, data});
    }
    // The boundary must not occur in the data of a part, or the receiver would cut the file there.
    // A new one, "zorv-" plus 32 hex digits, is drawn until none contains it.
    bool clash = true;
    while (clash) {
        boundary = "zorv-" + QUuid::createUuid().toByteArray(QUuid::Id128);
        clash = false;
        for (const auto& part : parts)
            clash = clash || part.second.contains(boundary);
    }
    QByteArray body;
    // The blank line after the headers starts the data, and the line break after the data belongs
    // to the next delimiter, not to the file. Both must stay exactly as they are for the stored
    // bytes to match.
    for (const auto& part : parts) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"file\"; filename=\"" +
                quotedFileName(part.first) + "\"\r\n";
        body += "Content-Type: application/octet-stream\r\n\r\n";
        body += part.second;
        body += "\r\n";
    }
    // The trailing "--" marks the end of the whole body.
    body += "--" + boundary + "--\r\n";
    return body;
}

HttpOptions withHeader(const QString& value) {
    HttpOptions options;
    options.headers.append({OAuthHelper::STR_HEADER_NAME.toLatin1(), value.toUtf8()});
    return options;
}

} // namespace

BoxDrop::BoxDrop(const QString& type, QObject* parent) : QObject(parent), appType(type) {}

// The reply callbacks capture this, so requests still under way are aborted before the object
// goes.
BoxDrop::~BoxDrop() {
    dropRequest(m_requestTokenRequest);
    dropRequest(m_accessTokenRequest);
    dropRequest(m_listingRequest);
    dropRequest(m_uploadRequest);
}

bool BoxDrop::isConfigured() {
    return !AppSettings::instance().dropboxKey().isEmpty() &&
           !AppSettings::instance().dropboxSecret().isEmpty();
}

void BoxDrop::init() {
    init(AppSettings::instance().dropboxKey(), AppSettings::instance().dropboxSecret());
}

void BoxDrop::init(const QString& appKey, const QString& appSecret) {
    dropRequest(m_requestTokenRequest);
    m_appKey = appKey;
    m_appSecret = appSecret;
    if (m_appKey.isEmpty() || m_appSecret.isEmpty()) {
        qCDebug(lcExport, "Dropbox: no app key or secret is set");
        loginComplete(BoxDropEvents::STR_FAULT, BoxDropEvents::STR_NOT_CONFIGURED);
        return;
    }
    // When a stored token is found, it is read from OAuthHelper's statics, which the later
    // requests also sign with. It counts as a login unless its hash equals that of the refused
    // one; then the browser login starts over.
    if (OAuthHelper::checkStoredAouthToken(appType)) {
        if (refusedTokenHash().isEmpty() ||
            tokenHash(OAuthHelper::dropBoxAouthToken) != refusedTokenHash()) {
            loginComplete(BoxDropEvents::STR_SUCCESS);
            return;
        }
        OAuthHelper::clear();
    }

    // No token exists at this stage, so the app secret is the only secret in the signature. The
    // OAuth fields travel in the query here, whereas the later requests carry theirs in a header.
    const HttpFields fields{
        {QStringLiteral("oauth_consumer_key"), m_appKey},
        {QStringLiteral("oauth_nonce"), OAuthHelper::nonce()},
        {QStringLiteral("oauth_timestamp"), OAuthHelper::timestamp()},
        {QStringLiteral("oauth_signature_method"), OAuthHelper::STR_SIGN_PLAINTEXT},
        {QStringLiteral("oauth_signature"),
         OAuthHelper::sign_PLAINTEXT({}, {}, m_appSecret, {}, QStringLiteral("GET"))},
    };
    const QUrl url(BoxDropConstants::apiHost() + BoxDropConstants::URL_DROPBOX_REQUST_TOKEN +
                   UrlEncoding::query(fields));
    m_requestTokenRequest = HttpClient::instance().get(
        url, [this](const Result<HttpReply>& r) { onRequestToken(r); }, this);
}

void BoxDrop::onRequestToken(const Result<HttpReply>& result) {
    const std::optional<TokenPair> pair =
        result.ok() ? tokenPairOf(QString::fromUtf8(result.value().body)) : std::nullopt;
    // A reply that is not ok and one without a usable token pair end the same way. The log tells
    // them apart: "HTTP 500" for a refused request, "HTTP 200" for an unreadable answer, and the
    // error text when no reply came at all.
    if (!pair) {
        qCDebug(lcExport).noquote()
            << "Dropbox: no request token:"
            << (result.hasValue() ? QStringLiteral("HTTP %1").arg(result.value().status)
                                  : result.error());
        loginComplete(BoxDropEvents::STR_FAULT);
        return;
    }
    m_requestTokenReply = QString::fromUtf8(result.value().body);
    m_requestToken = pair->token;
    m_requestTokenSecret = pair->secret;

    const QUrl page(BoxDropConstants::webHost() + BoxDropConstants::URL_DROPBOX_AUTHORIZE_TOKEN +
                    UrlEncoding::encode(m_requestToken));
    const Result<void> allowed = HttpClient::isAllowedAddress(page);
    // The address check comes first, so a page that is not allowed never reaches the browser.
    if (allowed.failed() || !SystemBrowser::instance().openUrl(page)) {
        qCDebug(lcExport).noquote()
            << "Dropbox: the authorisation page was not opened" << allowed.error();
        loginComplete(BoxDropEvents::STR_FAULT);
        return;
    }
    // Waiting begins only once the page is open; the request token and secret stored above are
    // what requestAccessToken() signs with.
    startWaiting();
}

void BoxDrop::startWaiting() {
    // Ends an earlier wait first, so that the listener is not registered twice.
    stopWaiting();
    m_waiting = true;
    m_browser = &SystemBrowser::instance();
    EventDispatcher::instance().addEventListener(m_browser.data(), SystemBrowser::ACTIVATE, this,
                                                 &BoxDrop::onActivate);
}

void BoxDrop::stopWaiting() {
    m_waiting = false;
    // The browser is held by a guarded pointer, so the listener is removed from the object it was
    // added to, and nothing is done if that object is gone.
    if (m_browser)
        EventDispatcher::instance().removeEventListener(m_browser.data(), SystemBrowser::ACTIVATE,
                                                        this, &BoxDrop::onActivate);
    m_browser = nullptr;
}

// Activation does not say whether the user approved the app; only the token exchange can tell.
// Each activation during the wait therefore tries it.
void BoxDrop::onActivate(Event&) {
    if (m_waiting)
        requestAccessToken();
}

void BoxDrop::requestAccessToken() {
    dropRequest(m_requestTokenRequest);
    // A second activation replaces an exchange still under way, so at most one is pending.
    dropRequest(m_accessTokenRequest);
    const QString url = BoxDropConstants::apiHost() + BoxDropConstants::URL_DROPBOX_ACCESS_TOKEN;
    const auto header = OAuthHelper::buildURLRequestHeader(
        url, {}, m_appKey, m_appSecret, m_requestToken, m_requestTokenSecret,
        QStringLiteral("POST"), OAuthHelper::STR_SIGN_HMAC_SHA1);
    m_accessTokenRequest = HttpClient::instance().postBody(
        QUrl(url), {}, "application/x-www-form-urlencoded",
        [this](const Result<HttpReply>& r) { onAccessToken(r); }, this,
        withHeader(header.value_or(QString())));
}

void BoxDrop::onAccessToken(const Result<HttpReply>& result) {
    // A good reply is not enough: OAuthHelper must also accept its body as a token pair. The
    // remembered refusal is then cleared, and the wait ends before the event goes out, so a
    // further activation starts no new exchange.
    if (result.ok() &&
        OAuthHelper::storedAouthToken(appType, QString::fromUtf8(result.value().body))) {
        refusedTokenHash().clear();
        stopWaiting();
        loginComplete(BoxDropEvents::STR_SUCCESS);
        return;
    }
    qCDebug(lcExport).noquote() << "Dropbox: no access token:"
                                << (result.hasValue()
                                        ? QStringLiteral("HTTP %1").arg(result.value().status)
                                        : result.error());
    // The wait is left running here. A user who returns before approving causes a fault, but the
    // next activation tries again with the same request token.
    loginComplete(BoxDropEvents::STR_FAULT);
}

// Needs a finished login, since the header is signed with the token OAuthHelper holds at this
// moment. Any login request still open is dropped. An empty folderId adds nothing to the address
// and so lists the top folder.
void BoxDrop::getBoxFolderDetails(const QString& folderId) {
    dropRequest(m_requestTokenRequest);
    dropRequest(m_accessTokenRequest);
    dropRequest(m_listingRequest);
    const QUrl url =
        addressOf(BoxDropConstants::apiHost(), BoxDropConstants::URL_DROPBOX_FOLDER_TREE, folderId);
    const auto header = OAuthHelper::buildURLRequestHeader(
        url.toString(QUrl::FullyEncoded), {}, m_appKey, m_appSecret, OAuthHelper::dropBoxAouthToken,
        OAuthHelper::dropBoxAouthTokenSecret, QStringLiteral("GET"),
        OAuthHelper::STR_SIGN_PLAINTEXT);
    m_listingRequest = HttpClient::instance().get(
        url, [this](const Result<HttpReply>& r) { onListing(r); }, this,
        withHeader(header.value_or(QString())));
}

// Turns a listing reply into a "folders" element with one "folder" child per subfolder. A path of
// "/Docs/Work" becomes name "Work" and id "/Docs/Work"; the root "/" gets an empty name and id,
// the form that the listing and upload calls take for the top folder. A reply of another shape
// gives a null element and leaves the document untouched.
QDomElement BoxDrop::folderModelOf(const QByteArray& reply, QDomDocument& document) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return {};
    const QJsonObject object = json.object();
    const QJsonValue path = object.value(QStringLiteral("path"));
    const QJsonValue contents = object.value(QStringLiteral("contents"));
    if (!path.isString() || !contents.isArray())
        return {};

    document = QDomDocument();
    QDomElement folders = document.createElement(QStringLiteral("folders"));
    document.appendChild(folders);
    const QString own = path.toString();
    const bool root = own == QLatin1String("/");
    folders.setAttribute(QStringLiteral("name"), root ? QString() : lastSegment(own));
    folders.setAttribute(QStringLiteral("id"), root ? QString() : own);
    for (const QJsonValue& entry : contents.toArray()) {
        const QJsonObject item = entry.toObject();
        const QJsonValue itemPath = item.value(QStringLiteral("path"));
        // Files are left out, as is an entry without "is_dir", because a missing value reads as
        // false.
        if (!item.value(QStringLiteral("is_dir")).toBool() || !itemPath.isString())
            continue;
        QDomElement folder = document.createElement(QStringLiteral("folder"));
        folder.setAttribute(QStringLiteral("name"), lastSegment(itemPath.toString()));
        folder.setAttribute(QStringLiteral("id"), itemPath.toString());
        folders.appendChild(folder);
    }
    return folders;
}

void BoxDrop::onListing(const Result<HttpReply>& result) {
    // Comes before the event, so that a client created by a listener already knows the token was
    // refused.
    noteRefusal(result);
    QDomDocument document;
    const QDomElement model =
        result.ok() ? folderModelOf(result.value().body, document) : QDomElement();
    if (model.isNull()) {
        qCDebug(lcExport).noquote()
            << "Dropbox: the folder listing failed:"
            << (result.hasValue() ? QStringLiteral("HTTP %1").arg(result.value().status)
                                  : result.error());
    } else {
        // The document is kept together with its element. After a failed listing both keep their
        // former content, although the event then carries no model.
        m_folderDocument = document;
        m_folderModel = model;
    }
    listingLoaded(model);
}

void BoxDrop::initByteArrayUpload(const QVariantList& files, const QString& folderId) {
    dropRequest(m_uploadRequest);
    // With nothing to send, success is reported at once and no request is made.
    if (files.isEmpty()) {
        uploadComplete(BoxDropEvents::STR_SUCCESS);
        return;
    }
    m_currentFolderId = folderId;
    // The folder needs its closing slash: "/Docs" is sent as "/Docs/", while an empty id leaves
    // the fixed path as it is.
    const QUrl url =
        addressOf(BoxDropConstants::contentHost(), BoxDropConstants::URL_DROPBOX_FILE_UPLOAD,
                  folderId.isEmpty() ? QString() : folderId + QLatin1Char('/'));
    QByteArray boundary;
    const QByteArray body = multipartBody(files, boundary);
    const auto header = OAuthHelper::buildURLRequestHeader(
        url.toString(QUrl::FullyEncoded), {}, m_appKey, m_appSecret, OAuthHelper::dropBoxAouthToken,
        OAuthHelper::dropBoxAouthTokenSecret, QStringLiteral("POST"),
        OAuthHelper::STR_SIGN_PLAINTEXT);
    // The content type must name the very boundary that multipartBody() chose, which is why it is
    // handed back through a reference.
    m_uploadRequest = HttpClient::instance().postBody(
        url, body, "multipart/form-data; boundary=" + boundary,
        [this](const Result<HttpReply>& r) { onUpload(r); }, this,
        withHeader(header.value_or(QString())));
}

void BoxDrop::onUpload(const Result<HttpReply>& result) {
    noteRefusal(result);
    // The service answers the stored file's metadata; anything else is no
    // proof that the file arrived.
    const bool stored = result.ok() && QJsonDocument::fromJson(result.value().body).isObject();
    if (!stored)
        qCDebug(lcExport).noquote()
            << "Dropbox: the upload failed:"
            << (result.hasValue() ? QStringLiteral("HTTP %1").arg(result.value().status)
                                  : result.error());
    uploadComplete(stored ? BoxDropEvents::STR_SUCCESS : BoxDropEvents::STR_FAULT);
}

// Only a 401 counts as a refusal; a server error such as 500 or a lost connection leaves the token
// usable for the next client.
void BoxDrop::noteRefusal(const Result<HttpReply>& result) {
    if (result.code() == 401 && !OAuthHelper::dropBoxAouthToken.isEmpty())
        refusedTokenHash() = tokenHash(OAuthHelper::dropBoxAouthToken);
}

// Requests and the browser wait are ended first, so no reply or activation finds the fields half
// emptied. OAuthHelper's token is static, so other BoxDrop instances lose it as well.
void BoxDrop::clear() {
    dropRequest(m_requestTokenRequest);
    dropRequest(m_accessTokenRequest);
    dropRequest(m_listingRequest);
    dropRequest(m_uploadRequest);
    stopWaiting();
    OAuthHelper::clear();
    appType.clear();
    m_appKey.clear();
    m_appSecret.clear();
    m_requestTokenReply.clear();
    m_requestToken.clear();
    m_requestTokenSecret.clear();
    m_currentFolderId.clear();
    m_folderModel = QDomElement();
    m_folderDocument = QDomDocument();
}

// Takes the slot by reference and empties it in either case; a request that has already finished
// is only let go, not aborted.
void BoxDrop::dropRequest(QPointer<HttpRequest>& request) {
    if (request && !request->isFinished())
        request->abort();
    request = nullptr;
}

void BoxDrop::loginComplete(const QString& result, const QString& message) {
    QVariantMap data{{QStringLiteral("result"), result}};
    // The key is left out when there is no text, so a listener can tell a fault with a reason,
    // such as the missing app key, from a plain one.
    if (!message.isEmpty())
        data.insert(QStringLiteral("message"), message);
    UIEvent e(BoxDropEvents::EVENT_LOGIN_COMPLETE, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, e);
}

void BoxDrop::uploadComplete(const QString& result) {
    UIEvent e(BoxDropEvents::EVENT_UPLOAD_COMPLETE, false, false,
              {{QStringLiteral("result"), result}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void BoxDrop::listingLoaded(const QDomElement& model) {
    // A null "xmlData" means the listing failed. A folder without subfolders still sends an
    // element, just one without children.
    UIEvent e(BoxDropEvents::EVENT_DOCUMENT_LIST_LOADED, false, false,
              {{QStringLiteral("xmlData"), model.isNull() ? QVariant() : UIEvent::element(model)}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

} // namespace zorv
