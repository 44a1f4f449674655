/*
 * Plays the service in memory: tokens, folders, files, faults and the request log sit behind one
 * mutex, shared by the test's thread and the server's handlers. A request enters at handle(),
 * which parses it, picks the endpoint, checks OAuth, logs it, and then answers with a pending
 * fault, a 401 or the reply from route(). A client must fetch a request token, have it approved
 * with approve(), and exchange it for an access token before metadata or uploads work. The private
 * reply methods run with the mutex already held, so they must not call the public methods that
 * lock it.
 */
#include "dropboxserver/DropboxServer.h"

#include "loopback/UrlPairs.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <openssl/rand.h>

namespace zorv::test {

namespace {

const QString kMetadataPrefix = QStringLiteral("/1/metadata/dropbox/");
const QString kFilesPrefix = QStringLiteral("/1/files/dropbox/");

// OAuth k="v",k2="v2" (RFC 5849 section 3.5.1).
QMap<QString, QString> parseAuthorization(const QString& header) {
    QMap<QString, QString> params;
    if (!header.startsWith(QLatin1String("OAuth ")))
        return params;
    // Items are split before they are decoded, so an escaped comma (%2C) inside a value does not
    // cut it in two.
    for (const QString& item : header.mid(6).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString value = t.mid(eq + 1);
        // The quotes go before decoding, so an escaped quote (%22) at the edge of a value
        // survives. Unquoted values are accepted as they are.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        params.insert(UrlPairs::decode(t.left(eq).toUtf8(), false),
                      UrlPairs::decode(value.toUtf8(), false));
    }
    return params;
}

QString parentOf(const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // "/Work/Reports" gives "/Work"; "/Work" has its slash at 0 and gives "", the root. The root
    // gives itself, so loops that climb with this must stop at the empty string.
    return slash <= 0 ? QString() : path.left(slash);
}

} // namespace

QString DropboxServer::Request::queryValue(const QString& name) const {
    return UrlPairs::value(query, name);
}

bool DropboxServer::Request::hasQuery(const QString& name) const {
    return UrlPairs::has(query, name);
}

QString DropboxServer::percentEncode(const QString& text) {
    static const char* hex = "0123456789ABCDEF";
    QString out;
    // Works on UTF-8 bytes, not characters: "é" is C3 A9 and becomes "%C3%A9". The cast to
    // unsigned keeps bytes above 127 from becoming negative indexes into hex.
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            u == '-' || u == '.' || u == '_' || u == '~') {
            out += QLatin1Char(char(u));
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[u >> 4]);
            out += QLatin1Char(hex[u & 15]);
        }
    }
    return out;
}

DropboxServer::DropboxServer(const QString& consumerKey, const QString& consumerSecret)
    : m_consumerKey(consumerKey), m_consumerSecret(consumerSecret) {
    // The root must exist from the start, or listing an empty account would answer 404.
    m_folders.append(QString());
    // Short keep-alive, so stop() does not wait long for idle connections.
    server().set_keep_alive_timeout(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        handle(req, res);
    };
    // One catch-all handler, so that handle() does the routing itself and can log requests
    // whatever their path.
    server().Get(".*", handler);
    server().Post(".*", handler);
}

DropboxServer::~DropboxServer() {
    // Stops here and not just in the base destructor: the handlers use this class's members, which
    // are gone by the time the base destructor runs.
    stop();
}

QString DropboxServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void DropboxServer::approve(const QString& requestToken) {
    std::lock_guard lock(m_mutex);
    // A token that was never issued is ignored.
    auto it = m_requestTokens.find(requestToken);
    if (it != m_requestTokens.end())
        it->approved = true;
}

QStringList DropboxServer::requestTokens() const {
    std::lock_guard lock(m_mutex);
    return m_requestTokens.keys();
}

void DropboxServer::expireAccessTokens() {
    std::lock_guard lock(m_mutex);
    // Marks only the tokens that exist now; one issued later starts out unexpired.
    for (Token& t : m_accessTokens)
        t.expired = true;
}

QStringList DropboxServer::issuedSecrets() const {
    std::lock_guard lock(m_mutex);
    QStringList all;
    for (auto it = m_requestTokens.cbegin(); it != m_requestTokens.cend(); ++it)
        all << it.key() << it->secret;
    for (auto it = m_accessTokens.cbegin(); it != m_accessTokens.cend(); ++it)
        all << it.key() << it->secret;
    return all;
}

QString DropboxServer::lastAccessToken() const {
    std::lock_guard lock(m_mutex);
    return m_lastAccessToken;
}

QString DropboxServer::lastAccessTokenSecret() const {
    std::lock_guard lock(m_mutex);
    // Before the first exchange there is no such token, and value() yields an empty secret.
    return m_accessTokens.value(m_lastAccessToken).secret;
}

void DropboxServer::addFolder(const QString& path) {
    std::lock_guard lock(m_mutex);
    QString p = path;
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    QStringList chain;
    // Climbs to the root while prepending, so parents come before children: "/Work/Reports" gives
    // "/Work", then "/Work/Reports". An empty path adds nothing.
    for (QString f = p; !f.isEmpty(); f = parentOf(f))
        chain.prepend(f);
    for (const QString& f : chain)
        if (!m_folders.contains(f))
            m_folders.append(f);
}

void DropboxServer::addFile(const QString& path, const QByteArray& data) {
    // Must come before the lock: addFolder() takes the same mutex, which is not recursive, so
    // calling it with the lock held would deadlock.
    addFolder(parentOf(path));
    std::lock_guard lock(m_mutex);
    for (auto& f : m_files)
        if (f.first == path) {
            // Replacing the data in place keeps one entry per path and its position in listings.
            f.second = data;
            return;
        }
    m_files.append({path, data});
}

std::optional<QByteArray> DropboxServer::file(const QString& path) const {
    std::lock_guard lock(m_mutex);
    for (const auto& f : m_files)
        if (f.first == path)
            return f.second;
    // Tells a file that does not exist from one that is empty.
    return std::nullopt;
}

void DropboxServer::setFault(Endpoint endpoint, const Fault& fault) {
    std::lock_guard lock(m_mutex);
    // An endpoint has one fault at a time; a new one replaces the old one and its remaining count.
    m_faults.set(endpoint, fault);
}

void DropboxServer::clearFaults() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

QList<DropboxServer::Request> DropboxServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QList<DropboxServer::Request> DropboxServer::requestsTo(Endpoint endpoint) const {
    std::lock_guard lock(m_mutex);
    QList<Request> out;
    for (const Request& r : m_requests)
        if (r.endpoint == endpoint)
            out.append(r);
    return out;
}

QString DropboxServer::newToken() {
    unsigned char raw[12];
    RAND_bytes(raw, sizeof raw);
    // 12 random bytes become 24 hex digits, which need no escaping in the form-encoded token
    // replies.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex());
}

DropboxServer::Reply DropboxServer::error(int status, const QString& message) {
    Reply r;
    r.status = status;
    r.body = QJsonDocument(QJsonObject{{QStringLiteral("error"), message}}).toJson();
    return r;
}

// ---- the request path ---------------------------------------------------

bool DropboxServer::checkOAuth(Request& r, const httplib::Request& req, QString& tokenOut) {
    // Two views of the parameters: protocol holds the oauth_ values the checks read, where the
    // query wins over the header, while all collects what goes into the signature, repeated names
    // included.
    QMap<QString, QString> protocol = r.oauth;
    QList<QPair<QString, QString>> all;
    for (auto it = r.oauth.cbegin(); it != r.oauth.cend(); ++it)
        all.append({it.key(), it.value()});
    for (const auto& q : r.query) {
        all.append(q);
        if (q.first.startsWith(QLatin1String("oauth_")))
            protocol.insert(q.first, q.second);
    }
    // Form fields count towards the signature but are not read as protocol values. A multipart
    // body is left out of both.
    if (r.contentType.startsWith(QLatin1String("application/x-www-form-urlencoded")))
        all.append(UrlPairs::parse(r.body));

    auto refuse = [&r](const QString& why) {
        r.refusal = why;
        return false;
    };
    // The first check that fails sets the reason and ends the method, before the nonce is marked
    // as used.
    if (protocol.value(QStringLiteral("oauth_consumer_key")) != m_consumerKey)
        return refuse(QStringLiteral("unknown consumer key"));
    const QString method = protocol.value(QStringLiteral("oauth_signature_method"));
    if (method != QLatin1String("PLAINTEXT") && method != QLatin1String("HMAC-SHA1"))
        return refuse(QStringLiteral("unsupported signature method"));
    const QString nonce = protocol.value(QStringLiteral("oauth_nonce"));
    if (nonce.isEmpty() || m_nonces.contains(nonce))
        return refuse(QStringLiteral("missing or reused nonce"));
    bool numeric = false;
    const qint64 stamp = protocol.value(QStringLiteral("oauth_timestamp")).toLongLong(&numeric);
    // Allows five minutes either way: a stamp 300 seconds off passes, 301 is refused.
    if (!numeric || qAbs(QDateTime::currentSecsSinceEpoch() - stamp) > 300)
        return refuse(QStringLiteral("bad timestamp"));

    const QString token = protocol.value(QStringLiteral("oauth_token"));
    QString tokenSecret;
    switch (r.endpoint) {
    // No token exists yet at this step, so tokenSecret stays empty and the signing key ends in
    // "&".
    case Endpoint::RequestToken:
        if (!token.isEmpty())
            return refuse(QStringLiteral("a token where none belongs"));
        break;
    case Endpoint::AccessToken:
        // Only checks that the token was issued; whether the user approved it is decided later, in
        // accessToken().
        if (!m_requestTokens.contains(token))
            return refuse(QStringLiteral("unknown request token"));
        tokenSecret = m_requestTokens.value(token).secret;
        break;
    // Metadata and Files end up here, as handle() does not send Authorize or Unknown to this
    // check.
    default: {
        const auto it = m_accessTokens.constFind(token);
        if (it == m_accessTokens.constEnd())
            return refuse(QStringLiteral("unknown access token"));
        if (it->expired)
            return refuse(QStringLiteral("expired access token"));
        tokenSecret = it->secret;
    }
    }

    // The "&" is there even without a token secret: consumer secret "a b" alone gives "a%20b&".
    const QString key =
        percentEncode(m_consumerSecret) + QLatin1Char('&') + percentEncode(tokenSecret);
    QString expected;
    if (method == QLatin1String("PLAINTEXT")) {
        // With PLAINTEXT the signature is the key itself, so the request's other parameters do not
        // affect it.
        expected = key;
    } else {
        QStringList pairs;
        // The signature cannot cover itself, and realm is not signed either. Each pair is encoded
        // here and the joined list once more below, so a space in a value ends up as "%2520" in
        // the base string.
        for (const auto& p : all)
            if (p.first != QLatin1String("oauth_signature") && p.first != QLatin1String("realm"))
                pairs.append(percentEncode(p.first) + QLatin1Char('=') + percentEncode(p.second));
        std::sort(pairs.begin(), pairs.end());
        // Taken from the target as sent, not from the decoded path: the client signed the escaped
        // form, and a folder name with a space would otherwise never match.
        const QString rawPath = r.target.section(QLatin1Char('?'), 0, 0);
        const QString uri = QStringLiteral("http://") +
                            QString::fromStdString(req.get_header_value("Host")).toLower() +
                            rawPath;
        const QString base = percentEncode(r.method.toUpper()) + QLatin1Char('&') +
                             percentEncode(uri) + QLatin1Char('&') +
                             percentEncode(pairs.join(QLatin1Char('&')));
        expected = QString::fromLatin1(
            QMessageAuthenticationCode::hash(base.toUtf8(), key.toUtf8(), QCryptographicHash::Sha1)
                .toBase64());
    }
    if (protocol.value(QStringLiteral("oauth_signature")) != expected)
        return refuse(QStringLiteral("invalid signature"));
    // Used up only once the signature holds, so a refused request does not burn its nonce.
    m_nonces.insert(nonce);
    tokenOut = token;
    return true;
}

void DropboxServer::handle(const httplib::Request& req, httplib::Response& res) {
    // Held for the whole request, so requests are handled one at a time; only a hang lets go of it
    // while waiting.
    std::unique_lock lock(m_mutex);

    Request r;
    r.method = QString::fromStdString(req.method);
    r.path = QString::fromStdString(req.path);
    r.target = QString::fromStdString(req.target);
    // Parsed from the raw target, so an escaped "&" or "=" does not split a pair. Everything after
    // the first "?" belongs to the query.
    if (r.target.contains(QLatin1Char('?')))
        r.query = UrlPairs::parse(r.target.section(QLatin1Char('?'), 1).toUtf8());
    r.authorization = QString::fromStdString(req.get_header_value("Authorization"));
    r.oauth = parseAuthorization(r.authorization);
    r.contentType = QString::fromStdString(req.get_header_value("Content-Type"));
    r.body = QByteArray::fromStdString(req.body);
    for (const auto& [name, file] : req.files)
        r.parts.append({QString::fromStdString(name), QString::fromStdString(file.filename),
                        QString::fromStdString(file.content_type),
                        QByteArray::fromStdString(file.content)});

    if (r.path == QLatin1String("/1/oauth/request_token"))
        r.endpoint = Endpoint::RequestToken;
    else if (r.path == QLatin1String("/1/oauth/authorize"))
        r.endpoint = Endpoint::Authorize;
    else if (r.path == QLatin1String("/1/oauth/access_token"))
        r.endpoint = Endpoint::AccessToken;
    else if (r.path.startsWith(kMetadataPrefix))
        r.endpoint = Endpoint::Metadata;
    else if (r.path.startsWith(kFilesPrefix))
        r.endpoint = Endpoint::Files;

    QString token;
    // The authorize page is opened by the user, not signed by the client, so it passes without a
    // check.
    r.signatureOk = r.endpoint == Endpoint::Authorize ||
                    (r.endpoint != Endpoint::Unknown && checkOAuth(r, req, token));
    // Logged after the check, so the entry carries its result, and before any fault, so a test can
    // see a request that is still hanging.
    m_requests.append(r);

    // A fault wins over both the 401 and the usual reply. take() counts it as one answer, so a
    // fault made with once() is spent on this request whether or not its signature was right.
    if (const std::optional<Fault> fault = m_faults.take(r.endpoint)) {
        switch (fault->kind) {
        case Fault::Kind::HttpError: {
            const Reply e = error(fault->httpStatus, QStringLiteral("refused"));
            res.status = e.status;
            res.set_content(e.body.toStdString(), e.contentType.toStdString());
            return;
        }
        case Fault::Kind::Body:
            res.set_content(fault->body.toStdString(), "application/json");
            return;
        case Fault::Kind::Hang: {
            // Gives up the mutex while it waits, so the test can still read the log and other
            // requests are served.
            holdUntilReleased(lock);
            res.status = 500;
            res.set_content("{\"error\": \"released\"}", "application/json");
            return;
        }
        case Fault::Kind::Drop:
            dropConnection(res, "application/json");
            return;
        case Fault::Kind::Status1: // the document server's protocol, not this one's
        case Fault::Kind::Status2:
        case Fault::Kind::NotXml:
        case Fault::Kind::None:
            // Leaves only the switch: the request then gets its usual answer, although the fault
            // has been counted.
            break;
        }
    }

    const Reply reply = r.signatureOk ? route(r, token) : error(401, r.refusal);
    res.status = reply.status;
    res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
}

DropboxServer::Reply DropboxServer::route(const Request& r, const QString& token) {
    // The method is checked after OAuth, so a wrongly signed request with the wrong method gets
    // 401, not 405.
    switch (r.endpoint) {
    case Endpoint::RequestToken:
        return r.method == QLatin1String("GET") ? requestToken() : error(405, "GET only");
    case Endpoint::Authorize: {
        Reply page;
        page.contentType = "text/html";
        page.body = "<html><body>Allow this app to reach your Dropbox?</body></html>";
        // Viewing the page approves nothing; the test has to call approve().
        return page;
    }
    case Endpoint::AccessToken:
        return r.method == QLatin1String("POST") ? accessToken(token) : error(405, "POST only");
    case Endpoint::Metadata:
        return r.method == QLatin1String("GET") ? metadata(r) : error(405, "GET only");
    case Endpoint::Files:
        return r.method == QLatin1String("POST") ? upload(r) : error(405, "POST only");
    case Endpoint::Unknown:
        break;
    }
    return error(404, QStringLiteral("no such endpoint"));
}

DropboxServer::Reply DropboxServer::requestToken() {
    const QString token = newToken();
    Token t;
    t.secret = newToken();
    // Stored unapproved, so exchanging it fails until approve() is called.
    m_requestTokens.insert(token, t);
    Reply r;
    r.contentType = "text/plain";
    r.body = QStringLiteral("oauth_token_secret=%1&oauth_token=%2").arg(t.secret, token).toUtf8();
    return r;
}

DropboxServer::Reply DropboxServer::accessToken(const QString& requestToken) {
    // operator[] would create a missing token, but checkOAuth() has already made sure this one
    // exists.
    Token& request = m_requestTokens[requestToken];
    if (!request.approved)
        return error(401, QStringLiteral("Request token has not been authorized"));
    // Repeating the exchange returns the same pair instead of a new one, even after
    // expireAccessTokens(), since expired tokens stay in the map.
    if (request.accessToken.isEmpty() || !m_accessTokens.contains(request.accessToken)) {
        request.accessToken = newToken();
        Token access;
        access.secret = newToken();
        m_accessTokens.insert(request.accessToken, access);
    }
    m_lastAccessToken = request.accessToken;
    Reply r;
    r.contentType = "text/plain";
    r.body = QStringLiteral("oauth_token_secret=%1&oauth_token=%2&uid=4711")
                 .arg(m_accessTokens.value(request.accessToken).secret, request.accessToken)
                 .toUtf8();
    return r;
}

DropboxServer::Reply DropboxServer::metadata(const Request& r) {
    // What follows the prefix, without closing slashes: ".../dropbox/" gives "", the root, and
    // ".../dropbox//Work/" gives "/Work".
    QString id = r.path.mid(kMetadataPrefix.size());
    while (id.endsWith(QLatin1Char('/')))
        id.chop(1);
    if (!m_folders.contains(id))
        return error(404, QStringLiteral("Path '%1' not found").arg(id));
    QJsonArray contents;
    // Lists direct children only. The root is its own parent by parentOf(), so without the
    // isEmpty() test it would appear inside itself.
    for (const QString& f : m_folders)
        if (!f.isEmpty() && parentOf(f) == id)
            contents.append(QJsonObject{{QStringLiteral("path"), f},
                                        {QStringLiteral("is_dir"), true},
                                        {QStringLiteral("bytes"), 0},
                                        {QStringLiteral("icon"), QStringLiteral("folder")}});
    for (const auto& f : m_files)
        if (parentOf(f.first) == id)
            contents.append(QJsonObject{{QStringLiteral("path"), f.first},
                                        {QStringLiteral("is_dir"), false},
                                        {QStringLiteral("bytes"), f.second.size()},
                                        {QStringLiteral("icon"), QStringLiteral("page_white")}});
    // The root is kept as "" but reported as "/". The hash is fixed, so it does not tell whether a
    // folder has changed.
    const QJsonObject object{
        {QStringLiteral("path"), id.isEmpty() ? QStringLiteral("/") : id},
        {QStringLiteral("is_dir"), true},
        {QStringLiteral("root"), QStringLiteral("dropbox")},
        {QStringLiteral("hash"), QStringLiteral("37eb1ba1849d4b0fb0b28caf7ef3af52")},
        {QStringLiteral("contents"), contents}};
    Reply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

DropboxServer::Reply DropboxServer::upload(const Request& r) {
    QString folder = r.path.mid(kFilesPrefix.size());
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // With several file parts each one is stored, but the reply describes only the last.
    QString last;
    qsizetype size = 0;
    for (const auto& part : r.parts) {
        // Ordinary form fields and parts without a file name are passed over.
        if (part.name != QLatin1String("file") || part.fileName.isEmpty())
            continue;
        last = folder + QLatin1Char('/') + part.fileName;
        size = part.data.size();
        // addFolder/addFile take the lock themselves.
        QStringList chain;
        for (QString f = folder; !f.isEmpty(); f = parentOf(f))
            chain.prepend(f);
        for (const QString& f : chain)
            if (!m_folders.contains(f))
                m_folders.append(f);
        bool replaced = false;
        for (auto& f : m_files)
            if (f.first == last) {
                f.second = part.data;
                replaced = true;
            }
        if (!replaced)
            m_files.append({last, part.data});
    }
    // Folders are made only along with a file, so this failure leaves the tree as it was.
    if (last.isEmpty())
        return error(400, QStringLiteral("no file part"));
    Reply reply;
    reply.body = QJsonDocument(QJsonObject{{QStringLiteral("path"), last},
                                           {QStringLiteral("is_dir"), false},
                                           {QStringLiteral("bytes"), size},
                                           {QStringLiteral("root"), QStringLiteral("dropbox")}})
                     .toJson(QJsonDocument::Compact);
    return reply;
}

} // namespace zorv::test
