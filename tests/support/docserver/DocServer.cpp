#include "docserver/DocServer.h"

#include "docserver/ZipBytes.h"
#include "loopback/UrlPairs.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

namespace zorv::test {

// ---- helpers ------------------------------------------------------------

namespace {

QByteArray assetType(const QString& path) {
    if (path.endsWith(QLatin1String(".jpg")))
        return "image/jpeg";
    if (path.endsWith(QLatin1String(".png")))
        return "image/png";
    return "application/octet-stream";
}

QString esc(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

QByteArray ok(const QString& inner = {}) {
    return (QStringLiteral("<response status=\"0\">") + inner + QStringLiteral("</response>"))
        .toUtf8();
}

QByteArray failure(const QString& code, const QString& msg) {
    QString s = QStringLiteral("<response status=\"1\"");
    if (!code.isEmpty())
        s += QStringLiteral(" code=\"%1\"").arg(esc(code));
    if (!msg.isEmpty())
        s += QStringLiteral(" msg=\"%1\"").arg(esc(msg));
    return (s + QStringLiteral("/>")).toUtf8();
}

QString isoDate(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate);
}

QString bnHex(const EVP_PKEY* key, const char* name) {
    BIGNUM* bn = nullptr;
    if (!EVP_PKEY_get_bn_param(key, name, &bn))
        return {};
    char* hex = BN_bn2hex(bn);
    QString out = QString::fromLatin1(hex).toLower();
    OPENSSL_free(hex);
    BN_free(bn);
    return out;
}

} // namespace

struct DocServer::Key {
    EVP_PKEY* pkey = nullptr;
    QString modulus;
    QString exponent;
    ~Key() { EVP_PKEY_free(pkey); }
};

QString DocServer::Request::queryValue(const QString& name) const {
    return UrlPairs::value(query, name);
}
QString DocServer::Request::formValue(const QString& name) const {
    return UrlPairs::value(form, name);
}
bool DocServer::Request::hasQuery(const QString& name) const {
    return UrlPairs::has(query, name);
}
bool DocServer::Request::hasForm(const QString& name) const {
    return UrlPairs::has(form, name);
}
QStringList DocServer::Request::queryNames() const {
    return UrlPairs::names(query);
}
QStringList DocServer::Request::formNames() const {
    return UrlPairs::names(form);
}

// ---- life ---------------------------------------------------------------

DocServer::DocServer() : m_key(std::make_unique<Key>()) {
    // A small key keeps the tests quick; the pass still spans several blocks.
    m_key->pkey = EVP_RSA_gen(1024);
    if (m_key->pkey) {
        m_key->modulus = bnHex(m_key->pkey, OSSL_PKEY_PARAM_RSA_N);
        m_key->exponent = bnHex(m_key->pkey, OSSL_PKEY_PARAM_RSA_E);
    }
    m_themes = ok(QStringLiteral(
        "<themes><c1 name=\"Business\"><theme name=\"Marvel\" description=\"Bold\" "
        "module=\"marvel\" id=\"T100\" type=\"free\" subType=\"theme\"/></c1></themes>"));

    // One request per connection: stop() never waits on an idle keep-alive.
    server().set_keep_alive_max_count(1);
    server().set_read_timeout(5, 0);
    server().set_payload_max_length(64u * 1024u * 1024u);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        handle(req, res);
    };
    server().Get(R"(/.*)", handler);
    // The library refuses form bodies over 8 KiB; upload batches and imported
    // packages are form fields of megabytes, so these read their body here.
    server().Post(R"(/(.*/)?(saveDocResourceZip|secureDocumentNewDocImportAIRX)\.do)",
                  [this](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& read) {
                      httplib::Request full = req;
                      read([&full](const char* data, size_t length) {
                          full.body.append(data, length);
                          return true;
                      });
                      handle(full, res);
                  });
    server().Post(R"(/.*)", handler);
}

DocServer::~DocServer() {
    stop();
}

QString DocServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

// ---- set-up and inspection ----------------------------------------------

QString DocServer::addAccount(const QString& email, const QString& password) {
    std::lock_guard lock(m_mutex);
    const QString id = nextId();
    m_accounts.insert(email, {id, password});
    return id;
}

bool DocServer::hasAccount(const QString& email) const {
    std::lock_guard lock(m_mutex);
    return m_accounts.contains(email);
}

QString DocServer::sessionUser(const QString& sessionId) const {
    std::lock_guard lock(m_mutex);
    return m_sessions.value(sessionId);
}

QStringList DocServer::signedInUsers() const {
    std::lock_guard lock(m_mutex);
    QStringList users;
    for (const auto& u : m_sessions) {
        if (!u.isEmpty())
            users << u;
    }
    return users;
}

QString DocServer::addPresentation(const QString& name, const QMap<QString, QByteArray>& parts,
                                   const QString& owner) {
    std::lock_guard lock(m_mutex);
    Presentation p;
    p.id = nextId();
    p.name = name;
    p.owner = owner;
    p.createdOn = p.modifiedOn = QDateTime::currentMSecsSinceEpoch() + m_nextId;
    p.stamp = QStringLiteral("ts-%1").arg(m_nextId);
    p.parts = parts;
    m_docs.insert(p.id, p);
    return p.id;
}

std::optional<DocServer::Presentation> DocServer::presentation(const QString& id) const {
    std::lock_guard lock(m_mutex);
    if (!m_docs.contains(id))
        return std::nullopt;
    return m_docs.value(id);
}

QList<DocServer::Presentation> DocServer::presentations() const {
    std::lock_guard lock(m_mutex);
    return m_docs.values();
}

void DocServer::updatePresentation(const QString& id,
                                   const std::function<void(Presentation&)>& change) {
    std::lock_guard lock(m_mutex);
    auto it = m_docs.find(id);
    if (it != m_docs.end())
        change(*it);
}

void DocServer::setThemeCatalogue(const QByteArray& xml) {
    std::lock_guard lock(m_mutex);
    m_themes = xml;
}

void DocServer::addAsset(const QString& path, const QByteArray& bytes) {
    std::lock_guard lock(m_mutex);
    m_assets.insert(path, bytes);
}

void DocServer::addBundle(const QString& bundleId, const QByteArray& zip) {
    std::lock_guard lock(m_mutex);
    m_bundles.insert(bundleId, zip);
}

void DocServer::setBaseServer(const QString& url) {
    std::lock_guard lock(m_mutex);
    m_baseServer = url;
}

void DocServer::setSocialAccount(const QString& email) {
    std::lock_guard lock(m_mutex);
    m_socialAccount = email;
}

void DocServer::setFault(const QString& endpoint, const Fault& fault) {
    std::lock_guard lock(m_mutex);
    m_faults.set(endpoint, fault);
}

void DocServer::clearFaults() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

QList<DocServer::Request> DocServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QList<DocServer::Request> DocServer::requestsTo(const QString& endpoint) const {
    std::lock_guard lock(m_mutex);
    QList<Request> out;
    for (const auto& r : m_requests) {
        if (r.endpoint == endpoint)
            out << r;
    }
    return out;
}

void DocServer::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

QString DocServer::lastPassText() const {
    std::lock_guard lock(m_mutex);
    return m_lastPassText;
}

QString DocServer::newToken(int bytes) {
    QByteArray raw(bytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes);
    return QString::fromLatin1(raw.toHex());
}

QString DocServer::nextId() {
    return QString::number(++m_nextId);
}

// ---- the request path ---------------------------------------------------

void DocServer::handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(m_mutex);

    Request r;
    r.method = QString::fromStdString(req.method);
    r.target = QString::fromStdString(req.target);
    r.endpoint = QString::fromStdString(req.path).section(QLatin1Char('/'), -1);
    const size_t q = req.target.find('?');
    if (q != std::string::npos)
        r.query = UrlPairs::parse(QByteArray::fromStdString(req.target.substr(q + 1)));
    r.contentType = QString::fromStdString(req.get_header_value("Content-Type"));
    r.body = QByteArray::fromStdString(req.body);
    if (r.contentType.startsWith(QLatin1String("application/x-www-form-urlencoded")))
        r.form = UrlPairs::parse(r.body);
    for (const auto& [name, file] : req.files) {
        r.parts.append({QString::fromStdString(name), QString::fromStdString(file.filename),
                        QString::fromStdString(file.content_type),
                        QByteArray::fromStdString(file.content)});
    }
    r.cookie = QString::fromStdString(req.get_header_value("Cookie"));
    for (const QString& c : r.cookie.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = c.trimmed();
        if (t.startsWith(QLatin1String("JSESSIONID=")))
            r.sessionId = t.mid(11);
    }
    if (r.sessionId.isEmpty() || !m_sessions.contains(r.sessionId)) {
        r.sessionId = newToken();
        m_sessions.insert(r.sessionId, QString());
        res.set_header("Set-Cookie",
                       ("JSESSIONID=" + r.sessionId + "; Path=/; HttpOnly").toStdString());
    }
    m_requests.append(r);

    if (const std::optional<Fault> fault = m_faults.take(r.endpoint)) {
        switch (fault->kind) {
        case Fault::Kind::Status1:
            res.set_content(failure(fault->code, fault->msg).toStdString(),
                            "text/xml;charset=UTF-8");
            return;
        case Fault::Kind::Status2:
            res.set_content(QStringLiteral("<response status=\"2\" msg=\"%1\"/>")
                                .arg(esc(fault->msg))
                                .toStdString(),
                            "text/xml;charset=UTF-8");
            return;
        case Fault::Kind::NotXml:
            res.set_content("<response status=\"0\"><documents>", "text/xml;charset=UTF-8");
            return;
        case Fault::Kind::Body:
            res.set_content(fault->body.toStdString(), "text/xml;charset=UTF-8");
            return;
        case Fault::Kind::HttpError:
            res.status = fault->httpStatus;
            res.set_content("<html><body><h1>Error</h1></body></html>", "text/html");
            return;
        case Fault::Kind::Hang: {
            holdUntilReleased(lock);
            res.set_content(ok().toStdString(), "text/xml;charset=UTF-8");
            return;
        }
        case Fault::Kind::Drop:
            dropConnection(res, "text/xml");
            return;
        case Fault::Kind::None:
            break;
        }
    }

    const Reply reply = route(r);
    res.status = reply.status;
    if (!reply.location.isEmpty())
        res.set_header("Location", reply.location.toStdString());
    res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
}

DocServer::Reply DocServer::route(const Request& r) {
    using Handler = Reply (DocServer::*)(const Request&);
    static const std::map<QString, Handler> routes = {
        {QStringLiteral("getAppsInfoX.do"), &DocServer::appsInfo},
        {QStringLiteral("getAuthKeyX.do"), &DocServer::authKey},
        {QStringLiteral("loginX.do"), &DocServer::login},
        {QStringLiteral("registerMobileUserX.do"), &DocServer::registerUser},
        {QStringLiteral("logoutX.do"), &DocServer::logout},
        {QStringLiteral("getDocumentsX.do"), &DocServer::documents},
        {QStringLiteral("getDocumentUnifiedDetailsX.do"), &DocServer::details},
        {QStringLiteral("downloadDocumentResourceZip.do"), &DocServer::resourceZip},
        {QStringLiteral("saveDocResourceZip.do"), &DocServer::saveResourceZip},
        {QStringLiteral("getDocResource.do"), &DocServer::docResource},
        {QStringLiteral("getThemes.do"), &DocServer::themes},
        {QStringLiteral("secureDocumentNewDocImportAIRX.do"), &DocServer::importDoc},
        {QStringLiteral("secureDocumentCloneDocX.do"), &DocServer::cloneDoc},
        {QStringLiteral("deleteDocsX.do"), &DocServer::deleteDocs},
        {QStringLiteral("updateDocSharedUsersX.do"), &DocServer::share},
        {QStringLiteral("renameX.do"), &DocServer::rename},
        {QStringLiteral("exportDoc.do"), &DocServer::exportDoc},
        {QStringLiteral("downLoadBundle.do"), &DocServer::bundle},
        {QStringLiteral("socialOauthLogin.do"), &DocServer::socialStart},
        {QStringLiteral("socialProviderPage.do"), &DocServer::socialPage},
        {QStringLiteral("authUser.do"), &DocServer::authUser},
        {QStringLiteral("openWebDoc.do"), &DocServer::openWebDoc},
        {QStringLiteral("dummyRedirect.do"), &DocServer::openWebDoc},
    };
    const QString path = r.target.section(QLatin1Char('?'), 0, 0).mid(1);
    if (m_assets.contains(path))
        return {200, m_assets.value(path), assetType(path)};
    const auto it = routes.find(r.endpoint);
    if (it == routes.end())
        return {404, "<html><body>not found</body></html>", "text/html"};
    return (this->*(it->second))(r);
}

// ---- one-time keys and passes -------------------------------------------

std::optional<DocServer::Pass> DocServer::openPass(const QString& hexPass, const QString& n) {
    // Each one-time value opens one pass.
    if (n.isEmpty() || !m_keys.contains(n) || m_keys.value(n))
        return std::nullopt;
    m_keys[n] = true;
    if (!m_key->pkey)
        return std::nullopt;

    const QByteArray cipher = QByteArray::fromHex(hexPass.toLatin1());
    const int block = EVP_PKEY_get_size(m_key->pkey);
    if (cipher.isEmpty() || cipher.size() % block != 0 || cipher.toHex() != hexPass.toLatin1())
        return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(m_key->pkey, nullptr);
    if (!ctx || EVP_PKEY_decrypt_init(ctx) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) <= 0) {
        EVP_PKEY_CTX_free(ctx);
        return std::nullopt;
    }
    QByteArray plain;
    for (int offset = 0; offset < cipher.size(); offset += block) {
        QByteArray out(block, '\0');
        size_t outLen = static_cast<size_t>(block);
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outLen,
                             reinterpret_cast<const unsigned char*>(cipher.constData() + offset),
                             static_cast<size_t>(block)) <= 0) {
            EVP_PKEY_CTX_free(ctx);
            return std::nullopt;
        }
        plain += out.left(static_cast<qsizetype>(outLen));
    }
    EVP_PKEY_CTX_free(ctx);

    // n "\n" secret "\n\n\n" time "\n\n" user
    const QString text = QString::fromUtf8(plain);
    m_lastPassText = text;
    const qsizetype a = text.indexOf(QLatin1Char('\n'));
    const qsizetype b = text.indexOf(QLatin1String("\n\n\n"), a + 1);
    const qsizetype c = text.indexOf(QLatin1String("\n\n"), b + 3);
    if (a < 0 || b < 0 || c < 0)
        return std::nullopt;
    Pass pass{text.left(a), text.mid(a + 1, b - a - 1), text.mid(b + 3, c - b - 3),
              text.mid(c + 2)};
    bool number = false;
    pass.time.toLongLong(&number);
    if (pass.n != n || !number)
        return std::nullopt;
    return pass;
}

// ---- endpoints ----------------------------------------------------------

DocServer::Reply DocServer::appsInfo(const Request& r) {
    QString server = QStringLiteral("<serverinfo>");
    if (!m_baseServer.isEmpty())
        server += QStringLiteral("<base-server url=\"%1\"/>").arg(esc(m_baseServer));
    server += QStringLiteral("</serverinfo>");
    return {200, ok(QStringLiteral("<appsinfo><apps jsid=\"%1\"/><limits maxUpload=\"20\"/>%2"
                                   "</appsinfo>")
                        .arg(esc(r.sessionId), server))};
}

DocServer::Reply DocServer::authKey(const Request&) {
    const QString n = newToken(12);
    m_keys.insert(n, false);
    return {200, ok(QStringLiteral("<n>%1</n><pm>%2</pm><pe>%3</pe>")
                        .arg(n, m_key->modulus, m_key->exponent))};
}

DocServer::Reply DocServer::login(const Request& r) {
    const auto pass =
        openPass(r.queryValue(QStringLiteral("pass")), r.queryValue(QStringLiteral("n")));
    if (!pass || !m_accounts.contains(pass->user) ||
        m_accounts.value(pass->user).password != pass->secret)
        return {200, failure(QStringLiteral("IGN001"), QStringLiteral("Invalid UserID/Password"))};
    m_sessions[r.sessionId] = pass->user;
    return {200, ok(QStringLiteral("<user id=\"%1\" userid=\"%2\"/><authKey>%3</authKey>")
                        .arg(esc(m_accounts.value(pass->user).id), esc(pass->user), r.sessionId))};
}

DocServer::Reply DocServer::registerUser(const Request& r) {
    const QString email = r.queryValue(QStringLiteral("email"));
    const auto pass =
        openPass(r.queryValue(QStringLiteral("pass")), r.queryValue(QStringLiteral("n")));
    if (!pass || pass->user != email || email.isEmpty())
        return {200,
                failure(QStringLiteral("IGN002"), QStringLiteral("Invalid registration request"))};
    if (m_accounts.contains(email))
        return {200, ok(QStringLiteral("<message>Email already registered.</message>"))};
    m_accounts.insert(email, {nextId(), pass->secret});
    return {200, ok(QStringLiteral("<message>User added successfully.</message>"))};
}

DocServer::Reply DocServer::logout(const Request& r) {
    m_sessions[r.sessionId].clear();
    return {200, ok()};
}

bool DocServer::signedIn(const Request& r, Reply& refusal) const {
    if (!m_sessions.value(r.sessionId).isEmpty())
        return true;
    refusal = {200, failure(QStringLiteral("IGN019"), QStringLiteral("Your session has expired"))};
    return false;
}

DocServer::Presentation* DocServer::ownDoc(const Request& r, const QString& id, Reply& refusal) {
    if (!signedIn(r, refusal))
        return nullptr;
    auto it = m_docs.find(id);
    if (it == m_docs.end()) {
        refusal = {200, failure(QStringLiteral("IGN010"), QStringLiteral("Document not found"))};
        return nullptr;
    }
    if (it->owner != m_sessions.value(r.sessionId)) {
        refusal = {200, failure(QStringLiteral("IGN028"), QStringLiteral("Permission denied"))};
        return nullptr;
    }
    return &*it;
}

DocServer::Reply DocServer::documents(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const QString user = m_sessions.value(r.sessionId);
    QList<Presentation> list;
    for (const auto& p : m_docs) {
        if (p.owner == user || p.isPublic || p.read)
            list << p;
    }
    for (int k = 0; r.hasForm(QStringLiteral("filterName[%1]").arg(k)); ++k) {
        const QString name = r.formValue(QStringLiteral("filterName[%1]").arg(k));
        const QString want = r.formValue(QStringLiteral("filterValue[%1]").arg(k));
        if (name == QLatin1String("doc.type")) {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Presentation& p) {
                                          return p.type.compare(want, Qt::CaseInsensitive) != 0;
                                      }),
                       list.end());
        }
    }
    const QString sortBy = r.formValue(QStringLiteral("sortBy"));
    const bool desc = r.formValue(QStringLiteral("sortOrder")) == QLatin1String("DESC");
    const auto compare = [&](const Presentation& a, const Presentation& b) {
        if (sortBy == QLatin1String("doc.name"))
            return a.name.compare(b.name, Qt::CaseInsensitive);
        if (sortBy == QLatin1String("doc.owner"))
            return a.owner.compare(b.owner);
        return a.createdOn < b.createdOn ? -1 : a.createdOn > b.createdOn ? 1 : 0;
    };
    std::stable_sort(list.begin(), list.end(), [&](const Presentation& a, const Presentation& b) {
        return desc ? compare(a, b) > 0 : compare(a, b) < 0;
    });
    QString inner = QStringLiteral("<documents>");
    for (const auto& p : list) {
        qint64 size = 0;
        for (const auto& part : p.parts)
            size += part.size();
        inner += QStringLiteral("<document name=\"%1\" id=\"%2\" type=\"%3\" owner=\"%4\" "
                                "createdon=\"%5\"><properties><size>%6</size><lastmodified>%7"
                                "</lastmodified></properties></document>")
                     .arg(esc(p.name), p.id, esc(p.type), esc(p.owner), isoDate(p.createdOn))
                     .arg(size)
                     .arg(isoDate(p.modifiedOn));
    }
    inner += QStringLiteral("</documents>");
    return {200, ok(inner)};
}

DocServer::Reply DocServer::details(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const QString id = r.queryValue(QStringLiteral("docId"));
    const auto it = m_docs.find(id);
    if (it == m_docs.end())
        return {200, failure(QStringLiteral("IGN010"), QStringLiteral("Document not found"))};
    const bool owner = it->owner == m_sessions.value(r.sessionId);
    const bool read = owner || it->read;
    if (!read && !it->isPublic)
        return {200, failure(QStringLiteral("IGN028"), QStringLiteral("Permission denied"))};
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return {200,
            ok(QStringLiteral("<document id=\"%1\" name=\"%2\"/><timestamp>%3</timestamp>"
                              "<docinfo><info><tsRef>%4</tsRef><docId>%1</docId></info></docinfo>"
                              "<permissions read=\"%5\" edit=\"%6\" clone=\"%7\" public=\"%8\" "
                              "owner=\"%9\"/>")
                   .arg(it->id, esc(it->name), QString::number(QDateTime::currentMSecsSinceEpoch()),
                        esc(it->stamp), flag(read), flag(owner || it->edit),
                        flag(owner || it->clone), flag(it->isPublic), flag(owner)))};
}

DocServer::Reply DocServer::resourceZip(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const auto it = m_docs.find(r.formValue(QStringLiteral("docId")));
    if (it == m_docs.end())
        return {200, failure(QStringLiteral("IGN010"), QStringLiteral("Document not found"))};
    ZipBytes::Entries entries;
    for (int k = 0; r.hasForm(QStringLiteral("resourcePath[%1]").arg(k)); ++k) {
        const QString path = r.formValue(QStringLiteral("resourcePath[%1]").arg(k));
        if (r.formValue(QStringLiteral("filter[%1]").arg(k)) != QLatin1String("include"))
            continue;
        if (it->parts.contains(path))
            entries.emplace_back(("/" + path).toStdString(), it->parts.value(path).toStdString());
    }
    return {200, QByteArray::fromStdString(ZipBytes::zip(entries)), "application/zip"};
}

DocServer::Reply DocServer::saveResourceZip(const Request& r) {
    Reply refusal;
    Presentation* doc = ownDoc(r, r.queryValue(QStringLiteral("docId")), refusal);
    if (!doc)
        return refusal;
    const QByteArray archive =
        QByteArray::fromBase64(r.formValue(QStringLiteral("fileContent")).toLatin1());
    const auto entries = ZipBytes::unzip(archive.toStdString());
    if (!entries)
        return {200,
                failure(QStringLiteral("IGN030"), QStringLiteral("The archive cannot be read"))};
    for (const auto& [name, data] : *entries) {
        QString path = QString::fromStdString(name);
        while (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        doc->parts.insert(path, QByteArray::fromStdString(data));
    }
    doc->modifiedOn = QDateTime::currentMSecsSinceEpoch();
    doc->stamp = QStringLiteral("ts-%1").arg(++m_nextId);
    return {200, ok()};
}

DocServer::Reply DocServer::docResource(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const auto it = m_docs.find(r.queryValue(QStringLiteral("docId")));
    const QString file = r.queryValue(QStringLiteral("fileName"));
    if (it == m_docs.end() || !it->parts.contains(file))
        return {404, {}, "application/octet-stream"};
    return {200, it->parts.value(file), "application/octet-stream"};
}

DocServer::Reply DocServer::themes(const Request&) {
    return {200, m_themes};
}

DocServer::Reply DocServer::importDoc(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const QByteArray archive =
        QByteArray::fromBase64(r.formValue(QStringLiteral("zippedData")).toLatin1());
    const auto entries = ZipBytes::unzip(archive.toStdString());
    const QString name = r.formValue(QStringLiteral("docName"));
    if (!entries || name.isEmpty())
        return {200,
                failure(QStringLiteral("IGN030"), QStringLiteral("The package cannot be read"))};
    Presentation p;
    p.id = nextId();
    p.name = name;
    p.type = r.formValue(QStringLiteral("docType"));
    p.owner = m_sessions.value(r.sessionId);
    p.createdOn = p.modifiedOn = QDateTime::currentMSecsSinceEpoch();
    p.stamp = QStringLiteral("ts-%1").arg(++m_nextId);
    for (const auto& [entry, data] : *entries)
        p.parts.insert(QString::fromStdString(entry), QByteArray::fromStdString(data));
    m_docs.insert(p.id, p);
    return {200, ok(QStringLiteral("<doc id=\"%1\" name=\"%2\"/>").arg(p.id, esc(p.name)))};
}

DocServer::Reply DocServer::cloneDoc(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const auto it = m_docs.find(r.queryValue(QStringLiteral("docID")));
    if (it == m_docs.end())
        return {200, failure(QStringLiteral("IGN010"), QStringLiteral("Document not found"))};
    Presentation copy = *it;
    copy.id = nextId();
    copy.name = r.queryValue(QStringLiteral("docName"));
    copy.owner = m_sessions.value(r.sessionId);
    copy.isPublic = false;
    copy.createdOn = copy.modifiedOn = QDateTime::currentMSecsSinceEpoch();
    copy.stamp = QStringLiteral("ts-%1").arg(++m_nextId);
    m_docs.insert(copy.id, copy);
    return {200, ok(QStringLiteral("<doc id=\"%1\"/>").arg(copy.id))};
}

DocServer::Reply DocServer::deleteDocs(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const QString user = m_sessions.value(r.sessionId);
    for (const QString& id : r.queryValue(QStringLiteral("docIds")).split(QLatin1Char(','))) {
        const auto it = m_docs.find(id.trimmed());
        if (it != m_docs.end() && it->owner == user)
            m_docs.erase(it);
    }
    return {200, ok()};
}

DocServer::Reply DocServer::share(const Request& r) {
    Reply refusal;
    Presentation* doc = ownDoc(r, r.formValue(QStringLiteral("docId")), refusal);
    if (!doc)
        return refusal;
    // The server takes only the two words.
    const QString flag = r.formValue(QStringLiteral("publicDoc"));
    if (flag != QLatin1String("true") && flag != QLatin1String("false"))
        return {200, failure(QStringLiteral("IGN021"), QStringLiteral("Invalid value"))};
    doc->isPublic = flag == QLatin1String("true");
    return {200, ok()};
}

DocServer::Reply DocServer::rename(const Request& r) {
    Reply refusal;
    Presentation* doc = ownDoc(r, r.queryValue(QStringLiteral("docId")), refusal);
    if (!doc)
        return refusal;
    doc->name = r.queryValue(QStringLiteral("newName"));
    return {200, ok()};
}

DocServer::Reply DocServer::exportDoc(const Request& r) {
    Reply refusal;
    if (!signedIn(r, refusal))
        return refusal;
    const auto it = m_docs.find(r.queryValue(QStringLiteral("docId")));
    if (it == m_docs.end())
        return {404, {}, "application/octet-stream"};
    ZipBytes::Entries entries;
    for (auto part = it->parts.begin(); part != it->parts.end(); ++part)
        entries.emplace_back(part.key().toStdString(), part.value().toStdString());
    return {200, QByteArray::fromStdString(ZipBytes::zip(entries)), "application/octet-stream"};
}

DocServer::Reply DocServer::bundle(const Request& r) {
    const QString id = r.queryValue(QStringLiteral("bundleId"));
    const auto pass =
        openPass(r.queryValue(QStringLiteral("pass")), r.queryValue(QStringLiteral("n")));
    if (!pass || pass->secret != id)
        return {200, failure(QStringLiteral("IGN001"), QStringLiteral("Invalid pass"))};
    if (!m_bundles.contains(id))
        return {200, failure(QStringLiteral("IGN010"), QStringLiteral("No such bundle"))};
    return {200, m_bundles.value(id), "application/octet-stream"};
}

DocServer::Reply DocServer::socialStart(const Request& r) {
    m_socialSession = r.sessionId;
    m_socialDone.clear();
    return {200, SocialProvider::startReply(baseUrl(), r.queryValue(QStringLiteral("id")))};
}

// The provider has signed the account in by the time its page sends the
// browser on; the server then waits for the app to confirm.
DocServer::Reply DocServer::socialPage(const Request&) {
    if (m_socialAccount.isEmpty())
        return {200, "<html><body>Sign-in refused</body></html>", "text/html"};
    if (!m_accounts.contains(m_socialAccount))
        m_accounts.insert(m_socialAccount, {nextId(), newToken()});
    m_socialDone = m_socialAccount;
    const QString user = m_provider.recordUser.isEmpty() ? m_socialAccount : m_provider.recordUser;
    const QString record =
        SocialProvider::record(!m_provider.providerFails, m_provider.failureMsg, user,
                               m_accounts.value(m_socialAccount).id, newToken());
    const QString end = m_provider.endAddress(baseUrl(), record);
    if (m_provider.byRedirect) {
        Reply moved{302, {}, "text/html"};
        moved.location = end.toUtf8();
        return moved;
    }
    return {200, SocialProvider::page(end, m_provider.holdPage), "text/html;charset=UTF-8"};
}

void DocServer::setSocialProvider(const SocialProvider& provider) {
    std::lock_guard lock(m_mutex);
    m_provider = provider;
}

// Confirms the provider's sign-in for the app session that started it.
DocServer::Reply DocServer::authUser(const Request& r) {
    const QString session = r.queryValue(QStringLiteral("n"));
    if (m_provider.refuseConfirmation || m_socialDone.isEmpty() || session.isEmpty() ||
        session != m_socialSession)
        return {200, failure(QStringLiteral("IGN001"), QStringLiteral("Not signed in"))};
    QString user = m_socialDone;
    m_socialDone.clear();
    if (!m_provider.confirmAs.isEmpty()) {
        user = m_provider.confirmAs;
        if (!m_accounts.contains(user))
            m_accounts.insert(user, {nextId(), newToken()});
    }
    m_sessions[session] = user;
    return {200, ok(QStringLiteral("<user userid=\"%1\" id=\"%2\"/><authKey>%3</authKey>")
                        .arg(esc(user), m_accounts.value(user).id, session))};
}

DocServer::Reply DocServer::openWebDoc(const Request& r) {
    if (r.endpoint == QLatin1String("dummyRedirect.do"))
        return {200, "<html><body>Signed in</body></html>", "text/html"};
    const auto it = m_docs.find(r.queryValue(QStringLiteral("docId")));
    if (it == m_docs.end() || !it->isPublic)
        return {404, "<html><body>not found</body></html>", "text/html"};
    return {200,
            QStringLiteral("<html><body><h1>%1</h1></body></html>").arg(esc(it->name)).toUtf8(),
            "text/html"};
}

} // namespace zorv::test
