#pragma once

#include "SocialProvider.h"
#include "loopback/LoopbackFault.h"
#include "loopback/LoopbackServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zorv::test {

// A loopback document server for tests, speaking the app's protocol: RSA
// one-time keys ("getAuthKeyX.do") with the pass decrypted and checked,
// a session cookie, sign-in, registration and sign-out, a store of
// presentations (parts and version stamp), the document list, duplicate,
// delete, upload, download, share, rename, resources, the theme catalogue
// and bundles. It listens on 127.0.0.1 on a free port on a thread of its own,
// records every request, and can be told to fail per endpoint.
class DocServer : public LoopbackServer {
public:
    using Fault = LoopbackFault;

    struct Request {
        QString method;
        QString endpoint; // "loginX.do"
        QString target;   // path and query as sent
        QList<QPair<QString, QString>> query;
        QList<QPair<QString, QString>> form;
        QByteArray body;
        QString contentType;
        QString cookie;
        QString sessionId;
        struct Part {
            QString name, fileName, contentType;
            QByteArray data;
        };
        QList<Part> parts; // of a multipart body

        QString queryValue(const QString& name) const;
        QString formValue(const QString& name) const;
        bool hasQuery(const QString& name) const;
        bool hasForm(const QString& name) const;
        QStringList queryNames() const;
        QStringList formNames() const;
    };

    struct Presentation {
        QString id;
        QString name;
        QString type = QStringLiteral("zorv");
        QString owner;
        qint64 createdOn = 0;
        qint64 modifiedOn = 0;
        bool isPublic = false;
        QString stamp;                   // the version stamp (tsRef)
        QMap<QString, QByteArray> parts; // package path -> bytes
        // Rights reported to a user who is not the owner.
        bool read = false, edit = false, clone = false;
    };

    DocServer();
    ~DocServer() override;

    // "http://127.0.0.1:<port>/"
    QString baseUrl() const;

    // Accounts: e-mail and password; returns the user id.
    QString addAccount(const QString& email, const QString& password);
    bool hasAccount(const QString& email) const;
    // The user signed in on the session, empty when none.
    QString sessionUser(const QString& sessionId) const;
    // The e-mail of every session that is signed in.
    QStringList signedInUsers() const;

    // Presentations; returns the new id.
    QString addPresentation(const QString& name, const QMap<QString, QByteArray>& parts,
                            const QString& owner = {});
    std::optional<Presentation> presentation(const QString& id) const;
    QList<Presentation> presentations() const;
    void updatePresentation(const QString& id, const std::function<void(Presentation&)>& change);

    // The reply of "getThemes.do" and the bundles of "downLoadBundle.do".
    void setThemeCatalogue(const QByteArray& xml);
    void addBundle(const QString& bundleId, const QByteArray& zip);
    // A static file below the base address ("flex/zorv/assets/preview/x.zam").
    void addAsset(const QString& path, const QByteArray& bytes);
    // The apps-info reply's base-server url (none by default).
    void setBaseServer(const QString& url);
    // The account a social provider page signs in, and how the provider part behaves.
    void setSocialAccount(const QString& email);
    void setSocialProvider(const SocialProvider& provider);

    // Scripted faults per endpoint ("loginX.do").
    void setFault(const QString& endpoint, const Fault& fault);
    void clearFaults();

    QList<Request> requests() const;
    QList<Request> requestsTo(const QString& endpoint) const;
    int countOf(const QString& endpoint) const { return requestsTo(endpoint).size(); }
    void clearRequests();

    // The plain text of the last pass the server opened (tests of the pass layout).
    QString lastPassText() const;

private:
    struct Reply {
        Reply(int s = 200, QByteArray b = {}, QByteArray type = "text/xml;charset=UTF-8")
            : status(s), body(std::move(b)), contentType(std::move(type)) {}
        int status;
        QByteArray body;
        QByteArray contentType;
        QByteArray location;
    };
    struct Account {
        QString id;
        QString password;
    };
    struct Pass {
        QString n, secret, time, user;
    };

    void handle(const httplib::Request& req, httplib::Response& res);
    Reply route(const Request& r);
    std::optional<Pass> openPass(const QString& hexPass, const QString& n);
    QString newToken(int bytes = 16);
    QString nextId();

    Reply appsInfo(const Request& r);
    Reply authKey(const Request& r);
    Reply login(const Request& r);
    Reply registerUser(const Request& r);
    Reply logout(const Request& r);
    Reply documents(const Request& r);
    Reply details(const Request& r);
    Reply resourceZip(const Request& r);
    Reply saveResourceZip(const Request& r);
    Reply docResource(const Request& r);
    Reply themes(const Request& r);
    Reply importDoc(const Request& r);
    Reply cloneDoc(const Request& r);
    Reply deleteDocs(const Request& r);
    Reply share(const Request& r);
    Reply rename(const Request& r);
    Reply exportDoc(const Request& r);
    Reply bundle(const Request& r);
    Reply socialStart(const Request& r);
    Reply socialPage(const Request& r);
    Reply authUser(const Request& r);
    Reply openWebDoc(const Request& r);

    // The presentation the session's user may reach, or a refusal.
    Presentation* ownDoc(const Request& r, const QString& id, Reply& refusal);
    bool signedIn(const Request& r, Reply& refusal) const;

    struct Key;
    std::unique_ptr<Key> m_key;
    QMap<QString, bool> m_keys; // issued one-time values -> used
    QMap<QString, Account> m_accounts;
    QMap<QString, QString> m_sessions; // session id -> signed-in e-mail
    QMap<QString, Presentation> m_docs;
    QMap<QString, QByteArray> m_bundles;
    QMap<QString, QByteArray> m_assets;
    QByteArray m_themes;
    QString m_baseServer;
    QString m_socialAccount;
    QString m_socialDone;
    QString m_socialSession; // the app session that started the flow
    SocialProvider m_provider;
    LoopbackFaults<QString> m_faults;
    QList<Request> m_requests;
    QString m_lastPassText;
    int m_nextId = 1000;
};

} // namespace zorv::test
