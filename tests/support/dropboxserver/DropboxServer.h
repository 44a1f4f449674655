#pragma once

#include "loopback/LoopbackFault.h"
#include "loopback/LoopbackServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace zorv::test {

// A loopback Dropbox API 1 service for tests: OAuth 1.0 request and access
// tokens (the user's approval is played by approve()), folder metadata and
// file upload, on 127.0.0.1 on a free port on a thread of its own. Every
// request's OAuth signature (PLAINTEXT or HMAC-SHA1) is checked with the
// consumer secret and the token secret it issued; a wrong signature, an
// unknown or expired token or a reused nonce is refused with 401. It records
// every request and can be told to refuse, answer a malformed body, hang or
// drop the connection, per endpoint.
class DropboxServer : public LoopbackServer {
public:
    enum class Endpoint { RequestToken, Authorize, AccessToken, Metadata, Files, Unknown };

    using Fault = LoopbackFault;

    struct Request {
        Endpoint endpoint = Endpoint::Unknown;
        QString method;
        QString path;   // decoded
        QString target; // path and query as sent
        QList<QPair<QString, QString>> query;
        QString authorization;
        QMap<QString, QString> oauth; // the header's parameters, decoded
        QByteArray body;
        QString contentType;
        struct Part {
            QString name, fileName, contentType;
            QByteArray data;
        };
        QList<Part> parts;
        bool signatureOk = false;
        QString refusal; // why the OAuth check refused it

        QString queryValue(const QString& name) const;
        bool hasQuery(const QString& name) const;
    };

    DropboxServer(const QString& consumerKey, const QString& consumerSecret);
    ~DropboxServer() override;

    // "http://127.0.0.1:<port>", no trailing "/".
    QString baseUrl() const;

    // The user approves the app for a request token.
    void approve(const QString& requestToken);
    QStringList requestTokens() const;
    // Every access token issued so far is refused from now on.
    void expireAccessTokens();
    // Every token and token secret issued (for scans that no secret leaked).
    QStringList issuedSecrets() const;
    QString lastAccessToken() const;
    QString lastAccessTokenSecret() const;

    // The account's tree: folders ("/Work/Reports") and files by full path.
    void addFolder(const QString& path);
    void addFile(const QString& path, const QByteArray& data);
    std::optional<QByteArray> file(const QString& path) const;

    void setFault(Endpoint endpoint, const Fault& fault);
    void clearFaults();

    QList<Request> requests() const;
    QList<Request> requestsTo(Endpoint endpoint) const;
    int countOf(Endpoint endpoint) const { return int(requestsTo(endpoint).size()); }

    // RFC 5849 section 3.6, written here on its own so the client's encoder is
    // checked against an independent one.
    static QString percentEncode(const QString& text);

private:
    struct Token {
        QString secret;
        bool approved = false;
        bool expired = false;
        QString accessToken; // for a request token: the pair issued for it
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };

    void handle(const httplib::Request& req, httplib::Response& res);
    bool checkOAuth(Request& r, const httplib::Request& req, QString& tokenOut);
    Reply route(const Request& r, const QString& token);
    Reply requestToken();
    Reply accessToken(const QString& requestToken);
    Reply metadata(const Request& r);
    Reply upload(const Request& r);
    QString newToken();
    static Reply error(int status, const QString& message);

    QString m_consumerKey;
    QString m_consumerSecret;

    QMap<QString, Token> m_requestTokens;
    QMap<QString, Token> m_accessTokens;
    QString m_lastAccessToken;
    QSet<QString> m_nonces;
    QStringList m_folders; // in the order they were made; "" is the root
    QList<QPair<QString, QByteArray>> m_files;
    LoopbackFaults<Endpoint> m_faults;
    QList<Request> m_requests;
};

} // namespace zorv::test
