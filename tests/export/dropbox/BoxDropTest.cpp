/*
 * Drives the Dropbox client against a server run by the test and a fake browser that records the
 * pages it is asked to open. A login runs from init through a request token, a page in the browser
 * and an approval at the server to an activation, on which the client fetches its access token.
 * Results come back as dispatcher events, which the fixture collects in lists; the tests wait for
 * them and then look at the requests the server recorded. The parameterised suite at the end
 * breaks one step at a time and expects a single failure event.
 */
#include "export/services/BoxDrop.h"

#include "doubles/FakeSystemBrowser.h"
#include "dropboxserver/DropboxServer.h"
#include "export/services/BoxDropConstants.h"
#include "export/services/BoxDropEvents.h"
#include "export/services/OAuthHelper.h"
#include "model/UIEvent.h"
#include "platform/CredentialStore.h"
#include "platform/EventDispatcher.h"
#include "platform/KeyValueStore.h"
#include "platform/Paths.h"
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace zorv {
namespace {

using test::DropboxServer;
using Endpoint = DropboxServer::Endpoint;
using Fault = DropboxServer::Fault;

const QString kKey = QStringLiteral("q3testappkey0x1");
const QString kSecret = QStringLiteral("w8testsecret0z2");

// A Qt message handler is a plain function and cannot capture, so the list to fill is reached
// through this pointer. While it is null, recordTrace drops the messages.
QStringList* g_trace = nullptr;
void recordTrace(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (g_trace)
        g_trace->append(text);
}

// Lets late replies arrive, so that a second event would be seen.
void settle() {
    // The condition never holds, so the wait ends only at its limit and every call costs that
    // time.
    test::waitFor([] { return false; }, 250);
}

// The server and the browser are made anew for each test, but HttpClient, OAuthHelper, the browser
// instance and the environment belong to the whole process. SetUp and TearDown therefore both put
// them into a known state.
class BoxDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<DropboxServer>(kKey, kSecret);
        ASSERT_TRUE(server->start());
        // The API, content and web hosts all lead to the one server, which tells the calls apart
        // by endpoint.
        for (const char* name :
             {"ZORV_DROPBOX_API_HOST", "ZORV_DROPBOX_CONTENT_HOST", "ZORV_DROPBOX_WEB_HOST"})
            qputenv(name, server->baseUrl().toUtf8());
        auto fake = std::make_unique<FakeSystemBrowser>();
        // Taken before the move hands the fake over; the pointer may be used until TearDown sets
        // another browser.
        browser = fake.get();
        SystemBrowser::setInstance(std::move(fake));
        HttpClient::instance().setTransferTimeout(HttpClient::DEFAULT_TRANSFER_TIMEOUT_MS);
        // The token in OAuthHelper is static and outlives a test. Left in place, it could let init
        // sign in without the browser.
        OAuthHelper::clear();
    }

    void TearDown() override {
        // The client goes first, so that nothing of it is left to react while the connections and
        // the server are taken down.
        client.reset();
        // Idle keep-alive connections would hold the server's workers on stop.
        HttpClient::instance().manager().clearConnectionCache();
        // Requests held by a hang fault have to be let go before the server is asked to stop.
        server->releaseHanging();
        server->stop();
        // The key variable is not set in SetUp but by a single test; removing it here keeps its
        // empty value from reaching the tests that follow.
        for (const char* name : {"ZORV_DROPBOX_API_HOST", "ZORV_DROPBOX_CONTENT_HOST",
                                 "ZORV_DROPBOX_WEB_HOST", "ZORV_DROPBOX_KEY"})
            qunsetenv(name);
        SystemBrowser::setInstance(std::make_unique<FakeSystemBrowser>());
        HttpClient::instance().setTransferTimeout(HttpClient::DEFAULT_TRANSFER_TIMEOUT_MS);
        OAuthHelper::clear();
    }

    // Replaces the client and starts with empty lists. The listeners are in place before this
    // returns because init and an empty upload can dispatch their event within the call, and an
    // event sent earlier would be lost.
    BoxDrop& newClient() {
        if (client)
            client->clear();
        // The new client is built before the old one is deleted, so the two cannot share an
        // address. Listeners are registered for a particular client, and those of the old one do
        // not match the new.
        client = std::make_unique<BoxDrop>(BoxDropConstants::STR_APP_TYPE_DROPBOX);
        logins.clear();
        listings.clear();
        uploads.clear();
        auto& d = EventDispatcher::instance();
        d.addEventListener(client.get(), BoxDropEvents::EVENT_LOGIN_COMPLETE, &owner, "t",
                           [this](Event& e) { logins.append(e.data); });
        d.addEventListener(client.get(), BoxDropEvents::EVENT_DOCUMENT_LIST_LOADED, &owner, "t",
                           [this](Event& e) { listings.append(e.data); });
        d.addEventListener(client.get(), BoxDropEvents::EVENT_UPLOAD_COMPLETE, &owner, "t",
                           [this](Event& e) { uploads.append(e.data); });
        return *client;
    }

    // Runs init up to the authorisation page; returns the request token it shows.
    QString startAuthorisation() {
        // Counted before init, so that in a test that authorises twice the page of the first round
        // is not taken for the new one.
        const auto opened = browser->openedUrls.size();
        newClient().init(kKey, kSecret);
        // A login event also ends the wait: a refused request token or a sign-in from the store
        // opens no page, and the result is then an empty string.
        if (!test::waitFor(
                [&] { return browser->openedUrls.size() > opened || !logins.isEmpty(); }))
            return {};
        if (browser->openedUrls.size() == opened)
            return {};
        return QUrlQuery(browser->openedUrls.last()).queryItemValue(QStringLiteral("oauth_token"));
    }

    // The whole authorisation: page, approval, return to the app.
    bool authorise() {
        const QString token = startAuthorisation();
        if (token.isEmpty())
            return false;
        // Approval has to come before the activation, since the client asks for the access token
        // on activation and reports a fault for a token not yet approved.
        server->approve(token);
        browser->notifyActivated();
        return test::waitFor([&] { return !logins.isEmpty(); }) &&
               logins.last().value("result") == BoxDropEvents::STR_SUCCESS;
    }

    // Gives a null element both when no event came in time and when the event carried no model. A
    // test that must tell the two apart has to look at listings itself.
    QDomElement listFolder(const QString& id) {
        listings.clear();
        client->getBoxFolderDetails(id);
        if (!test::waitFor([&] { return !listings.isEmpty(); }))
            return {};
        return UIEvent::element(listings.last().value("xmlData"));
    }

    QString upload(const QVariantList& files, const QString& folder) {
        // Emptied before the call, not after it, because an empty upload reports within
        // initByteArrayUpload. An empty return value means that no event came, which differs from
        // STR_FAULT.
        uploads.clear();
        client->initByteArrayUpload(files, folder);
        if (!test::waitFor([&] { return !uploads.isEmpty(); }))
            return {};
        return uploads.last().value("result").toString();
    }

    static QVariantMap fileEntry(const QString& name, const QByteArray& data) {
        return {{QStringLiteral("fileName"), name}, {QStringLiteral("fileData"), data}};
    }

    // Writes each direct sub-folder as name=id in document order, for example
    // Reports=/Work/Reports, so that one comparison covers names, ids and order.
    static QStringList childIds(const QDomElement& folders) {
        QStringList ids;
        for (QDomElement e = folders.firstChildElement(QStringLiteral("folder")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("folder")))
            ids << e.attribute(QStringLiteral("name")) + QLatin1Char('=') +
                       e.attribute(QStringLiteral("id"));
        return ids;
    }

    std::unique_ptr<DropboxServer> server;
    FakeSystemBrowser* browser = nullptr;
    std::unique_ptr<BoxDrop> client;
    QObject owner;
    // One data map per event, in order of arrival. newClient empties all three, while listFolder
    // and upload empty just their own, so earlier logins stay countable.
    QList<QVariantMap> logins, listings, uploads;
};

TEST_F(BoxDropTest, AuthorisesInTheBrowserThenListsAndUploads) {
    // Adding /Work/Reports also brings /Work into being, which the root listing below relies on.
    // The file notes.txt is there to be left out of that listing.
    server->addFolder(QStringLiteral("/Work/Reports"));
    server->addFolder(QStringLiteral("/Photos"));
    server->addFile(QStringLiteral("/notes.txt"), "x");

    const QString requestToken = startAuthorisation();
    ASSERT_FALSE(requestToken.isEmpty());
    const auto tokenRequest = server->requestsTo(Endpoint::RequestToken).value(0);
    EXPECT_TRUE(tokenRequest.signatureOk) << tokenRequest.refusal.toStdString();
    EXPECT_TRUE(tokenRequest.authorization.isEmpty());
    EXPECT_EQ(tokenRequest.queryValue("oauth_signature_method"), "PLAINTEXT");
    // A PLAINTEXT signature is the app secret, an ampersand and the token secret. There is no
    // token yet, so it ends with the ampersand, which appears as %26 in the query.
    EXPECT_TRUE(tokenRequest.target.contains(kSecret + "%26"));
    EXPECT_EQ(browser->openedUrls.last().toString(),
              server->baseUrl() + "/1/oauth/authorize?oauth_token=" + requestToken);
    EXPECT_TRUE(client->isWaitingForActivation());

    // Back in the app before approving: a Fault, and the client keeps waiting.
    browser->notifyActivated();
    ASSERT_TRUE(test::waitFor([&] { return !logins.isEmpty(); }));
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_FAULT);
    EXPECT_TRUE(client->isWaitingForActivation());

    server->approve(requestToken);
    browser->notifyActivated();
    // The earlier fault is still in the list, so the success is the second entry.
    ASSERT_TRUE(test::waitFor([&] { return logins.size() == 2; }));
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_SUCCESS);
    EXPECT_FALSE(client->isWaitingForActivation());
    const auto access = server->requestsTo(Endpoint::AccessToken).last();
    EXPECT_TRUE(access.signatureOk) << access.refusal.toStdString();
    // Unlike the request token call, this one is signed with HMAC-SHA1 and thus depends on the
    // address and the parameters as well as on the secrets.
    EXPECT_EQ(access.oauth.value("oauth_signature_method"), "HMAC-SHA1");
    // The new pair has to be in both places: in memory for the requests of this client, and in the
    // store for a client made later.
    EXPECT_EQ(OAuthHelper::dropBoxAouthToken, server->lastAccessToken());
    EXPECT_EQ(CredentialStore::instance().read("AppData.dropBoxAouthTokenSecret"),
              server->lastAccessTokenSecret());

    const QDomElement root = listFolder({});
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root.tagName(), "folders");
    // The root has an empty name and id instead of a slash, so its id can be passed back to
    // getBoxFolderDetails and lists the root again.
    EXPECT_EQ(root.attribute("name"), "");
    EXPECT_EQ(root.attribute("id"), "");
    EXPECT_EQ(childIds(root), (QStringList{"Work=/Work", "Photos=/Photos"}));
    EXPECT_EQ(server->requestsTo(Endpoint::Metadata).last().target, "/1/metadata/dropbox/");

    const QDomElement work = listFolder("/Work");
    ASSERT_FALSE(work.isNull());
    EXPECT_EQ(work.attribute("name"), "Work");
    EXPECT_EQ(work.attribute("id"), "/Work");
    EXPECT_EQ(childIds(work), QStringList{"Reports=/Work/Reports"});
    // The fixed part of the address ends with a slash and the id starts with one, hence the double
    // slash. The signature has to cover the address in just this form.
    EXPECT_EQ(server->requestsTo(Endpoint::Metadata).last().target, "/1/metadata/dropbox//Work");
    EXPECT_TRUE(server->requestsTo(Endpoint::Metadata).last().signatureOk);

    // Binary bytes with a NUL, line breaks and what looks like a boundary;
    // the length comes from the literal itself (its closing NUL left out).
    static constexpr char kHead[] = "PK\x03\x04\0\r\n--zorv-\r\n\xff\xfe";
    QByteArray bytes(kHead, sizeof kHead - 1);
    // Together with the 18 bytes of the head this makes 70018 bytes, more than 64 KiB, which have
    // to arrive unchanged as one part.
    bytes += QByteArray(70000, '\x5a');
    EXPECT_EQ(upload({fileEntry(QString::fromUtf8("Bericht über Q3.pdf"), bytes)}, "/Work/Reports"),
              BoxDropEvents::STR_SUCCESS);
    const auto sent = server->requestsTo(Endpoint::Files).last();
    EXPECT_TRUE(sent.signatureOk) << sent.refusal.toStdString();
    // The address names the folder alone, with a closing slash; the file name travels in the
    // multipart body. The empty query shows that the signature is not sent there, unlike in the
    // request token call.
    EXPECT_EQ(sent.target, "/1/files/dropbox//Work/Reports/");
    EXPECT_TRUE(sent.query.isEmpty());
    ASSERT_EQ(sent.parts.size(), 1);
    EXPECT_EQ(sent.parts[0].name, "file");
    EXPECT_EQ(sent.parts[0].contentType, "application/octet-stream");
    EXPECT_EQ(server->file(QString::fromUtf8("/Work/Reports/Bericht über Q3.pdf")), bytes);
    // The last listing was of /Work, so this value can only come from the upload.
    EXPECT_EQ(client->currentFolderId(), "/Work/Reports");

    // Into the root, and a later entry of the same name replaces the earlier one.
    EXPECT_EQ(upload({fileEntry("a.pptx", "one"), fileEntry("a.pptx", "two")}, {}),
              BoxDropEvents::STR_SUCCESS);
    EXPECT_EQ(server->requestsTo(Endpoint::Files).last().target, "/1/files/dropbox/");
    ASSERT_EQ(server->requestsTo(Endpoint::Files).last().parts.size(), 1);
    EXPECT_EQ(server->requestsTo(Endpoint::Files).last().parts[0].data, QByteArray("two"));
    EXPECT_EQ(server->file("/a.pptx"), QByteArray("two"));

    // A later client finds the stored pair within init and requests nothing.
    const int before = int(server->requests().size());
    newClient().init(kKey, kSecret);
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_SUCCESS);
    settle();
    EXPECT_EQ(server->requests().size(), before);
}

TEST_F(BoxDropTest, FolderNamesCannotChangeTheAddress) {
    server->addFolder(QString::fromUtf8("/Q#1 Plan?/Süd"));
    ASSERT_TRUE(authorise());
    const QDomElement folder = listFolder(QString::fromUtf8("/Q#1 Plan?"));
    ASSERT_FALSE(folder.isNull());
    EXPECT_EQ(childIds(folder), QStringList{QString::fromUtf8("Süd=/Q#1 Plan?/Süd")});
    // Sent bare, # would start a fragment and ? a query, and the server would see a shorter path.
    // They go out as %23 and %3F and the space as %20, while the slashes between folders stay as
    // they are.
    EXPECT_EQ(server->requestsTo(Endpoint::Metadata).last().target,
              "/1/metadata/dropbox//Q%231%20Plan%3F");
    EXPECT_EQ(upload({fileEntry("x.pdf", "x")}, QString::fromUtf8("/Q#1 Plan?/Süd")),
              BoxDropEvents::STR_SUCCESS);
    EXPECT_EQ(server->file(QString::fromUtf8("/Q#1 Plan?/Süd/x.pdf")), QByteArray("x"));
}

// The very first call is refused, so no page may open and the client must not wait for a return
// that could bring nothing.
TEST_F(BoxDropTest, WrongAppSecretIsRefusedByTheService) {
    newClient().init(kKey, QStringLiteral("notthesecret000"));
    ASSERT_TRUE(test::waitFor([&] { return !logins.isEmpty(); }));
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_FAULT);
    EXPECT_FALSE(server->requestsTo(Endpoint::RequestToken).value(0).signatureOk);
    EXPECT_TRUE(browser->openedUrls.isEmpty());
    EXPECT_FALSE(client->isWaitingForActivation());
}

// Tests the server's own checking, without the client: requests are signed with OAuthHelper and
// posted directly. The signatureOk checks in the other tests would say nothing if the server
// accepted whatever it was sent.
TEST_F(BoxDropTest, ServerChecksEverySignature) {
    const QString requestToken = startAuthorisation();
    ASSERT_FALSE(requestToken.isEmpty());
    server->approve(requestToken);
    // The request token secret, as the server issued it.
    const QStringList issued = server->issuedSecrets();
    // The server lists a token with its secret right after it, so the entry after the request
    // token is the one needed.
    const QString requestSecret = issued.value(issued.indexOf(requestToken) + 1);
    const QString url = server->baseUrl() + "/1/oauth/access_token";

    struct Case {
        const char* name;
        // signedUrl goes into the signature alone; the request is posted to url in every case. A
        // case with a different signedUrl thus carries a signature made for another address.
        QString signedUrl, consumerSecret, tokenSecret, method, nonce;
        bool accepted;
    };
    // One timestamp serves all cases, so the last case repeats both the nonce and the time of an
    // earlier one and is a true replay.
    const QString now = OAuthHelper::timestamp();
    // The order matters: the replay of n5 must come after the case that used n5 with success. The
    // other nonces differ, so those cases are judged by their signature alone.
    const QList<Case> cases{
        {"wrong consumer secret", url, "x", requestSecret, "HMAC-SHA1", "n1", false},
        {"wrong token secret", url, kSecret, "x", "HMAC-SHA1", "n2", false},
        {"signed for another address", url + "x", kSecret, requestSecret, "HMAC-SHA1", "n3", false},
        {"wrong PLAINTEXT", url, kSecret, "y", "PLAINTEXT", "n4", false},
        {"good HMAC-SHA1", url, kSecret, requestSecret, "HMAC-SHA1", "n5", true},
        {"good PLAINTEXT", url, kSecret, requestSecret, "PLAINTEXT", "n6", true},
        {"replayed nonce", url, kSecret, requestSecret, "HMAC-SHA1", "n5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto params =
            OAuthHelper::buildParams(c.signedUrl, {}, kKey, c.consumerSecret, requestToken,
                                     c.tokenSecret, "POST", c.method, c.nonce, now);
        ASSERT_TRUE(params);
        HttpOptions options;
        options.headers.append({"Authorization", OAuthHelper::headerValue(*params).toUtf8()});
        std::optional<Result<HttpReply>> result;
        HttpClient::instance().postBody(
            QUrl(url), {}, "application/x-www-form-urlencoded",
            [&](const Result<HttpReply>& r) { result = r; }, nullptr, options);
        ASSERT_TRUE(test::waitFor([&] { return result.has_value(); }));
        // A refusal still arrives as a reply with a status, so 401 can be read in the same way as
        // 200.
        EXPECT_EQ((*result)->status, c.accepted ? 200 : 401);
        EXPECT_EQ(server->requestsTo(Endpoint::AccessToken).last().signatureOk, c.accepted);
    }
}

TEST_F(BoxDropTest, RefusedStoredTokenLeadsBackToAuthorisation) {
    server->addFolder("/Work");
    ASSERT_TRUE(authorise());
    const QString oldToken = server->lastAccessToken();
    server->expireAccessTokens();

    // The next visit still signs in from the store, but the service refuses the pair.
    newClient().init(kKey, kSecret);
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_SUCCESS);
    EXPECT_TRUE(listFolder({}).isNull());
    EXPECT_EQ(upload({fileEntry("a.pdf", "x")}, {}), BoxDropEvents::STR_FAULT);
    // The refusal leaves the stored value in place, yet the next init must not sign in with it:
    // authorise below succeeds only if a new page opens.
    EXPECT_EQ(CredentialStore::instance().read("AppData.dropBoxAouthToken"), oldToken);

    // Signing in again goes to the browser and stores a new pair.
    const int pages = int(browser->openedUrls.size());
    ASSERT_TRUE(authorise());
    EXPECT_EQ(browser->openedUrls.size(), pages + 1);
    EXPECT_NE(server->lastAccessToken(), oldToken);
    EXPECT_EQ(CredentialStore::instance().read("AppData.dropBoxAouthToken"),
              server->lastAccessToken());
    EXPECT_EQ(childIds(listFolder({})), QStringList{"Work=/Work"});
}

TEST_F(BoxDropTest, OnlyTheLastOfTwoActivationsCounts) {
    const QString token = startAuthorisation();
    ASSERT_FALSE(token.isEmpty());
    server->approve(token);
    // The fault holds for one request, so the first activation gets no answer and the second is
    // served normally.
    server->setFault(Endpoint::AccessToken, Fault::hang().once());
    browser->notifyActivated();
    // The first request must have reached the server before the second activation; otherwise the
    // second could be the one that meets the fault.
    ASSERT_TRUE(test::waitFor([&] { return server->countOf(Endpoint::AccessToken) == 1; }));
    browser->notifyActivated();
    ASSERT_TRUE(test::waitFor([&] { return !logins.isEmpty(); }));
    // Lets the held request finish while the test still listens. Its late outcome must not add a
    // second login event.
    server->releaseHanging();
    settle();
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_SUCCESS);
}

TEST_F(BoxDropTest, ActivationWithoutAWaitingAuthorisationSendsNothing) {
    // The client is made but init is not called, so there is no request token that an activation
    // could exchange.
    newClient();
    browser->notifyActivated();
    settle();
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(logins.isEmpty());
}

TEST_F(BoxDropTest, EmptyUploadSucceedsWithinTheCall) {
    // No init comes first: with nothing to send, the upload needs no token and reports success
    // before the call returns.
    newClient().initByteArrayUpload({}, "/Work");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.last().value("result"), BoxDropEvents::STR_SUCCESS);
    settle();
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(BoxDropTest, WithoutAppKeyTheFeatureSaysItIsNotConfigured) {
    // An empty value has to count as no key. init is then called without arguments, so the key
    // comes from the configuration and not from the test.
    qputenv("ZORV_DROPBOX_KEY", "");
    EXPECT_FALSE(BoxDrop::isConfigured());
    newClient().init();
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_FAULT);
    EXPECT_EQ(logins.last().value("message"), BoxDropEvents::STR_NOT_CONFIGURED);
    settle();
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(BoxDropTest, AuthorisationPageMustBeHttps) {
    // Only the web host changes. The API host still leads to the test server, so a request token
    // can be had and it is the address of the page that brings the fault.
    qputenv("ZORV_DROPBOX_WEB_HOST", "http://www.example.com");
    newClient().init(kKey, kSecret);
    ASSERT_TRUE(test::waitFor([&] { return !logins.isEmpty(); }));
    EXPECT_EQ(logins.last().value("result"), BoxDropEvents::STR_FAULT);
    EXPECT_TRUE(browser->openedUrls.isEmpty());
}

TEST_F(BoxDropTest, FolderModelFromListingReplies) {
    struct Case {
        const char* name;
        QByteArray reply;
        bool ok;
        QString ownName, ownId;
        QStringList children;
    };
    // Files are left out, and folders keep the order of the reply, so Z stays ahead of A b. A
    // folder's name is the last piece of its path, which is empty for the root. An empty list of
    // sub-folders is a valid model, but a reply without path or contents gives none.
    const QList<Case> cases{
        {"root with files only",
         R"({"path":"/","contents":[{"path":"/a.pdf","is_dir":false}]})",
         true,
         "",
         "",
         {}},
        {"sub-folders in reply order",
         R"({"path":"/Work","contents":[{"path":"/Work/Z","is_dir":true},{"path":"/Work/f","is_dir":false},{"path":"/Work/A b","is_dir":true}]})",
         true,
         "Work",
         "/Work",
         {"Z=/Work/Z", "A b=/Work/A b"}},
        {"no contents", R"({"path":"/"})", false, {}, {}, {}},
        {"no path", R"({"contents":[]})", false, {}, {}, {}},
        {"an array", "[]", false, {}, {}, {}},
        {"cut short", R"({"path":"/","contents":[)", false, {}, {}, {}},
        {"empty", "", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument doc;
        const QDomElement model = BoxDrop::folderModelOf(c.reply, doc);
        ASSERT_EQ(!model.isNull(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(model.attribute("name"), c.ownName);
        EXPECT_EQ(model.attribute("id"), c.ownId);
        EXPECT_EQ(childIds(model), c.children);
    }
}

TEST_F(BoxDropTest, NoTokenOrSecretInFilesStoresOrTrace) {
    QStringList trace;
    g_trace = &trace;
    // Every library's debug lines too, which are off by default.
    QLoggingCategory::setFilterRules(QStringLiteral("zorv.*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(recordTrace);
    server->addFolder("/Work");
    // Nothing may leave the test between installing the handler and putting the previous one back,
    // as g_trace would go on pointing at a list that no longer exists. The outcome is therefore
    // kept here and asserted after the clean-up.
    const bool authorised = authorise();
    listFolder("/Work");
    upload({fileEntry("a.pdf", "pdf")}, "/Work");
    // Forces a failing listing, so that the trace holds error lines too and not just those of a
    // smooth run.
    server->setFault(Endpoint::Metadata, Fault::httpError(500));
    listFolder("/Work");
    newClient().init(kKey, kSecret);
    // Writes out what the store still holds in memory, so that the search through the files below
    // can see it.
    KeyValueStore("QZAIRStatus").flush();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    g_trace = nullptr;
    ASSERT_TRUE(authorised);
    ASSERT_TRUE(trace.join('\n').contains("Dropbox:")); // the failure was traced

    QStringList secrets = server->issuedSecrets();
    secrets << kSecret;
    // A request token and an access token, each with its secret, make four; the app secret is the
    // fifth. Fewer would mean that the search is looking for too little.
    ASSERT_GE(secrets.size(), 5);
    // Shows that the token really was stored; without that, finding it in no file would prove
    // nothing.
    EXPECT_EQ(CredentialStore::instance().read("AppData.dropBoxAouthToken"),
              server->lastAccessToken());

    for (const QString& line : trace)
        for (const QString& s : secrets)
            EXPECT_FALSE(line.contains(s)) << line.toStdString();
    for (const QString& root :
         {Paths::instance().storageFolder(), Paths::instance().documentsFolder()}) {
        // Hidden files and sub-folders are searched as well. The comparison finds a secret written
        // out verbatim in UTF-8.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray content = f.readAll();
            for (const QString& s : secrets)
                EXPECT_FALSE(content.contains(s.toUtf8())) << f.fileName().toStdString();
        }
    }
}

// ---- failures of each step: one failure event each --------------------

struct FailureCase {
    // The generator at the end uses this as the suffix of the test's name, so it has to be unique
    // and limited to letters, digits and underscores.
    const char* name;
    Endpoint endpoint;
    Fault fault;
};

// Its name, not the bytes of the case, in the test's name.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxDropFailureTest : public BoxDropTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BoxDropFailureTest, OneFailureEvent) {
    const FailureCase& c = GetParam();
    // With the default limit a hanging request would hold up the test; the next SetUp and this
    // test's TearDown restore the default.
    if (c.fault.kind == Fault::Kind::Hang)
        HttpClient::instance().setTransferTimeout(300);
    QList<QVariantMap>* events = &logins;
    // The steps before the one under test have to succeed, so each branch sets its fault just
    // before the call that is to meet it. events then points to the list in which the failure must
    // appear; the default branch is the upload.
    switch (c.endpoint) {
    case Endpoint::RequestToken:
        server->setFault(c.endpoint, c.fault);
        newClient().init(kKey, kSecret);
        break;
    case Endpoint::AccessToken: {
        const QString token = startAuthorisation();
        ASSERT_FALSE(token.isEmpty());
        server->approve(token);
        server->setFault(c.endpoint, c.fault);
        browser->notifyActivated();
        break;
    }
    case Endpoint::Metadata:
        ASSERT_TRUE(authorise());
        server->setFault(c.endpoint, c.fault);
        events = &listings;
        client->getBoxFolderDetails({});
        break;
    default:
        ASSERT_TRUE(authorise());
        server->setFault(c.endpoint, c.fault);
        events = &uploads;
        client->initByteArrayUpload({fileEntry("a.pdf", "pdf")}, {});
        break;
    }
    ASSERT_TRUE(test::waitFor([&] { return !events->isEmpty(); }));
    // Released before settling, so that a reply arriving after the timeout has its chance to cause
    // a second event, which the count would reveal.
    server->releaseHanging();
    settle();
    ASSERT_EQ(events->size(), 1);
    // A listing event has no result field to check; its failure shows as a null xmlData.
    if (events == &listings) {
        EXPECT_TRUE(events->first().value("xmlData").isNull());
    } else {
        EXPECT_EQ(events->first().value("result"), BoxDropEvents::STR_FAULT);
    }
    if (c.endpoint == Endpoint::RequestToken) {
        EXPECT_TRUE(browser->openedUrls.isEmpty());
    }
    // The request token is still good after a failed exchange, so the client keeps waiting and a
    // further activation can try again.
    if (c.endpoint == Endpoint::AccessToken) {
        EXPECT_TRUE(client->isWaitingForActivation());
    }
}

// Every step meets an error status, a body it cannot use, a dropped connection and a request left
// unanswered. The reply with oauth_token alone is a partial case: it parses as a pair, but the
// token's secret is not there.
INSTANTIATE_TEST_SUITE_P(
    Steps, BoxDropFailureTest,
    ::testing::Values(
        FailureCase{"RequestTokenRefused", Endpoint::RequestToken, Fault::httpError(503)},
        FailureCase{"RequestTokenOnePair", Endpoint::RequestToken,
                    Fault::withBody("oauth_token=abc")},
        FailureCase{"RequestTokenNotPairs", Endpoint::RequestToken,
                    Fault::withBody("<html>busy</html>")},
        FailureCase{"RequestTokenDropped", Endpoint::RequestToken, Fault::drop()},
        FailureCase{"RequestTokenHangs", Endpoint::RequestToken, Fault::hang()},
        FailureCase{"AccessTokenRefused", Endpoint::AccessToken, Fault::httpError(403)},
        FailureCase{"AccessTokenNotPairs", Endpoint::AccessToken, Fault::withBody("{}")},
        FailureCase{"AccessTokenDropped", Endpoint::AccessToken, Fault::drop()},
        FailureCase{"AccessTokenHangs", Endpoint::AccessToken, Fault::hang()},
        FailureCase{"ListingRefused", Endpoint::Metadata, Fault::httpError(500)},
        FailureCase{"ListingCutShort", Endpoint::Metadata,
                    Fault::withBody(R"({"path":"/","contents":[)")},
        FailureCase{"ListingWithoutContents", Endpoint::Metadata,
                    Fault::withBody(R"({"path":"/"})")},
        FailureCase{"ListingDropped", Endpoint::Metadata, Fault::drop()},
        FailureCase{"ListingHangs", Endpoint::Metadata, Fault::hang()},
        FailureCase{"UploadRefused", Endpoint::Files, Fault::httpError(507)},
        FailureCase{"UploadNotJson", Endpoint::Files, Fault::withBody("<html>ok?</html>")},
        FailureCase{"UploadDropped", Endpoint::Files, Fault::drop()},
        FailureCase{"UploadHangs", Endpoint::Files, Fault::hang()}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zorv
