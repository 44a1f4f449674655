// Sign-in, registration and sign-out end to end against the loopback server.
#include "ServerFixture.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "platform/CredentialStore.h"
#include "platform/KeyValueStore.h"
#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>

namespace zorv::test {
namespace {

const QString kUser = QStringLiteral("ann@example.com");
// The ä makes the password non-ASCII, so a lossy conversion on the way to the server, into the
// event data or into the credential store would break the comparisons below.
const QString kPassword = QStringLiteral("s3cret-Pässword");

class SignIn : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        userId = server->addAccount(kUser, kPassword);
    }
    ValidateLogin& login() { return ValidateLogin::instance(); }
    QString accountFile() const { return ValidateLogin::storedAccountFile(); }
    // Returns void because ASSERT_TRUE needs that. A failed open ends just this helper, not the
    // calling test. The QFile destructor closes the file, so the data is written out by the time
    // the call returns.
    static void writeFile(const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Runs one sign-in or registration to its one outcome.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        QVariantMap data;
    };
    // Both logs are attached before start() runs, because an account that is already signed in is
    // answered inside the call itself. The data comes from the success event if there was one,
    // otherwise from the failure.
    template <class Start> Outcome run(Start start) {
        EventLog ok(&login(), QZEventConstants::EVENT_LOGIN_SUCCESS);
        EventLog failed(&login(), QZEventConstants::EVENT_LOGIN_FAILURE);
        start();
        // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal
        // form.
        EXPECT_TRUE(waitFor([&] { return ok.count() + failed.count() > 0; }, 8000));
        // Gives a second, unwanted event time to arrive before the counts are taken: a success
        // followed by a failure would add up to 2 and fail the check below.
        settle();
        Outcome o{ok.count(), failed.count(), ok.count() ? ok.last() : failed.last()};
        EXPECT_EQ(o.successes + o.failures, 1);
        return o;
    }
    // The ASSERT returns from this helper alone, so a test goes on after a failed sign-in and
    // shows it through its own checks as well.
    void signIn() {
        const Outcome o = run([&] { login().loginUser(kUser, kPassword); });
        ASSERT_EQ(o.successes, 1);
    }
    QString userId;
};

TEST_F(SignIn, SignsInAndStoresTheAccount) {
    const Outcome o = run([&] { login().loginUser(kUser, kPassword, true, false); });
    ASSERT_EQ(o.successes, 1);
    EXPECT_EQ(o.data.value("userName"), kUser);
    EXPECT_EQ(o.data.value("password"), kPassword);
    EXPECT_EQ(o.data.value("userId"), userId);

    EXPECT_TRUE(login().isLoggedIn);
    EXPECT_TRUE(login().webEnable);
    const auto& model = ManageModel::instance();
    EXPECT_EQ(model.strUserName, kUser);
    EXPECT_EQ(model.strUserId.value(), userId);
    EXPECT_FALSE(model.strSessionId.isEmpty());
    EXPECT_EQ(server->sessionUser(model.strSessionId), kUser);

    // The key request, then the sign-in with the pass only.
    const auto sent = server->requests();
    // Fatal on a mismatch because the lines below index sent[0] and sent[1].
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].endpoint, "getAuthKeyX.do");
    EXPECT_EQ(sent[0].queryNames(), QStringList({"cet"}));
    EXPECT_EQ(sent[1].endpoint, "loginX.do");
    EXPECT_EQ(sent[1].method, "POST");
    // The list comparison fixes the order of the parameters as well as their names.
    EXPECT_EQ(sent[1].queryNames(), QStringList({"pass", "n", "mobileApp", "loginApp"}));
    EXPECT_EQ(sent[1].queryValue("mobileApp"), "true");
    EXPECT_EQ(sent[1].queryValue("loginApp"), "zorv");
    // Plain ASCII fragments of the name and password are searched for, as the @ and the ä could
    // appear percent-encoded in the target and hide a match on the whole string.
    EXPECT_FALSE(sent[1].target.contains("ann"));
    EXPECT_FALSE(sent[1].target.contains("s3cret"));
    // The pass carries n, the password, the time and the name.
    const QStringList layout = server->lastPassText().split('\n');
    // Seven lines are expected, with n at index 0, the password at 1 and the name at 6. Indexes 2
    // to 5 are not compared.
    ASSERT_EQ(layout.size(), 7);
    EXPECT_EQ(layout[0], sent[1].queryValue("n"));
    EXPECT_EQ(layout[1], kPassword);
    EXPECT_EQ(layout[6], kUser);

    // "userData.xml": name and id, the password only in the credential store.
    const auto stored = Xml::parseFile(accountFile());
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value().documentElement().tagName(), "userInfo");
    EXPECT_EQ(Xml::child(stored.value().documentElement(), "username").text(), kUser);
    EXPECT_EQ(Xml::child(stored.value().documentElement(), "userid").text(), userId);
    EXPECT_TRUE(Xml::child(stored.value().documentElement(), "password").isNull());
    EXPECT_FALSE(readFile(accountFile()).startsWith("<?xml"));
    EXPECT_EQ(ValidateLogin::storedAccountPassword(), kPassword);
}

TEST_F(SignIn, SignedInAccountAnswersAtOnceOnlyForItsOwnCredentials) {
    signIn();
    // Drops the requests made by signIn(), so the counts below start from zero.
    server->clearRequests();

    // The same account: at once, before the call returns, nothing sent.
    EventLog ok(&login(), QZEventConstants::EVENT_LOGIN_SUCCESS);
    login().loginUser(kUser, kPassword);
    // No event loop has run since loginUser, so a count of 1 proves that the event was sent from
    // within the call.
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(ok.last().value("userId"), userId);
    // A request sent late would reach the server during this wait and show up in the empty-list
    // check.
    settle();
    EXPECT_TRUE(server->requests().isEmpty());

    // Another password or another name goes to the server.
    const Outcome wrong = run([&] { login().loginUser(kUser, "guess"); });
    EXPECT_EQ(wrong.failures, 1);
    EXPECT_EQ(server->countOf("loginX.do"), 1);
    server->addAccount("bob@example.com", "pw2");
    const Outcome other = run([&] { login().loginUser("bob@example.com", "pw2"); });
    EXPECT_EQ(other.successes, 1);
    EXPECT_EQ(other.data.value("userName"), "bob@example.com");
    // The count runs on from clearRequests(): one sign-in for the wrong password and one for the
    // second account.
    EXPECT_EQ(server->countOf("loginX.do"), 2);
}

TEST_F(SignIn, RefusedSignInReportsTheServerTextAndForgetsTheAccount) {
    signIn();
    ASSERT_TRUE(QFile::exists(accountFile()));
    login().resetState();
    const Outcome o = run([&] { login().loginUser(kUser, "wrong"); });
    ASSERT_EQ(o.failures, 1);
    EXPECT_EQ(o.data.value("type"), "Failure");
    EXPECT_EQ(o.data.value("message"), "Invalid UserID/Password");
    EXPECT_FALSE(login().isLoggedIn);
    EXPECT_FALSE(QFile::exists(accountFile()));
    EXPECT_FALSE(ValidateLogin::storedAccountPassword().has_value());
    // The model's user stays as it was.
    EXPECT_EQ(ManageModel::instance().strUserName, kUser);
}

TEST_F(SignIn, FailureDataFollowsTheReply) {
    // Each row pairs a reply with the expected event and the fate of the stored account. The
    // message may come from a message element or a msg attribute, and is empty when the reply has
    // neither. IGN019 and IGN020 keep the account, while IGN003 and a plain status 2 remove it.
    // The last row is not well-formed XML, so its text has to come from the client, and the
    // account stays.
    struct {
        QByteArray reply;
        const char* type;
        const char* message;
        bool keepsAccount;
    } const cases[] = {
        {R"(<r status="1" code="IGN003"/>)", "serverFailure", "", false},
        {R"(<r status="1" code="IGN019"><message>Try again</message></r>)", "sessionTimeOut",
         "Try again", true},
        {R"(<r status="1" code="IGN020" msg="Signed in elsewhere"/>)", "Failure",
         "Signed in elsewhere", true},
        {R"(<r status="2" msg="Too many devices"/>)", "Failure", "Too many devices", false},
        {R"(<r status="0"><unclosed></r>)", "serverFailure",
         "Server failure. Please try after some time", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.constData());
        // The account is planted anew for each row, since an earlier row may have removed it. The
        // name goes into the model first because writeStoredAccount is handed just the password.
        // No row signs in, so each loginUser call still has to ask the server.
        ManageModel::instance().strUserName = kUser;
        ValidateLogin::writeStoredAccount(kPassword);
        // Only the sign-in reply is replaced; the key request before it gets its normal answer.
        server->setFault("loginX.do", DocServer::Fault::withBody(c.reply));
        const Outcome o = run([&] { login().loginUser(kUser, kPassword); });
        ASSERT_EQ(o.failures, 1);
        EXPECT_EQ(o.data.value("result"), "Fault");
        EXPECT_EQ(o.data.value("type"), c.type);
        EXPECT_EQ(o.data.value("message"), c.message);
        // The file and the password in the credential store must be kept or removed together.
        EXPECT_EQ(QFile::exists(accountFile()), c.keepsAccount);
        EXPECT_EQ(ValidateLogin::storedAccountPassword().has_value(), c.keepsAccount);
    }
}

TEST_F(SignIn, NetworkFailureKeepsTheStoredAccount) {
    signIn();
    // Without the reset, these same credentials would be answered at once with a success, as for
    // any signed-in account.
    login().resetState();
    server->stop();
    // With this flag false the failure is expected as internetConnectionFailure. The timeout test
    // below leaves the flag alone and expects serverFailure for a broken exchange.
    ManageModel::instance().isNetStatus = false;
    const Outcome o = run([&] { login().loginUser(kUser, kPassword); });
    ASSERT_EQ(o.failures, 1);
    EXPECT_EQ(o.data.value("type"), "internetConnectionFailure");
    EXPECT_EQ(o.data.value("message"), "Please check your internet connection");
    EXPECT_TRUE(QFile::exists(accountFile()));
    EXPECT_EQ(ValidateLogin::storedAccountPassword(), kPassword);
}

TEST_F(SignIn, TimeoutAndDropEndTheExchangeOnceAndKeepTheAccount) {
    signIn();
    // Half a second lets the hanging request time out well inside the 8000 ms that run() waits.
    HttpClient::instance().setTransferTimeout(500);
    // The first fault leaves the request unanswered until the timeout, the second breaks the
    // connection. Both must end in one failure event, which run() checks.
    for (const auto& fault : {DocServer::Fault::hang(), DocServer::Fault::drop()}) {
        login().resetState();
        server->setFault("loginX.do", fault);
        const Outcome o = run([&] { login().loginUser(kUser, kPassword); });
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(o.data.value("type"), "serverFailure");
        EXPECT_TRUE(QFile::exists(accountFile()));
        server->releaseHanging();
    }
}

TEST_F(SignIn, KeyReplyWithoutUsableKeySendsNoPass) {
    // The reply is well formed and its status is 0, so the refusal has to come from looking at the
    // key values themselves; pe, for one, is empty.
    server->setFault("getAuthKeyX.do",
                     DocServer::Fault::withBody("<r status=\"0\"><n>abc</n><pm>zz</pm><pe/></r>"));
    const Outcome o = run([&] { login().loginUser(kUser, kPassword); });
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.data.value("type"), "serverFailure");
    // Zero sign-in requests show that the exchange ended at the key step.
    EXPECT_EQ(server->countOf("loginX.do"), 0);
}

TEST_F(SignIn, RegistrationSignsInWithASecondKey) {
    const QString email = QStringLiteral("new@example.com");
    const Outcome o = run([&] { login().registerUser(email, "fresh-pw", true, false); });
    // Registration and the sign-in that follows it report a single success between them, or run()
    // would have counted two events.
    ASSERT_EQ(o.successes, 1);
    EXPECT_EQ(o.data.value("userName"), email);
    EXPECT_TRUE(server->hasAccount(email));

    QStringList order;
    for (const auto& r : server->requests())
        order << r.endpoint;
    EXPECT_EQ(order, QStringList({"getAuthKeyX.do", "registerMobileUserX.do", "getAuthKeyX.do",
                                  "loginX.do"}));
    // value(0) gives a default-constructed entry when there was no such request, so a missing one
    // fails the comparisons instead of reading past the list.
    const auto reg = server->requestsTo("registerMobileUserX.do").value(0);
    EXPECT_EQ(reg.queryNames(), QStringList({"email", "pass", "n", "mobileApp", "loginApp"}));
    EXPECT_EQ(reg.queryValue("email"), email);
    const auto keys = server->requestsTo("getAuthKeyX.do");
    // Different n values show that the sign-in used the second key reply and did not reuse the one
    // from the registration.
    EXPECT_NE(reg.queryValue("n"), server->requestsTo("loginX.do").value(0).queryValue("n"));
    EXPECT_EQ(keys.size(), 2);
    EXPECT_EQ(
        Xml::child(Xml::parseFile(accountFile()).value().documentElement(), "username").text(),
        email);
}

TEST_F(SignIn, RegistrationRefusedWithAnotherMessage) {
    // SetUp has already added this account, which is why the server refuses to register it.
    const Outcome o = run([&] { login().registerUser(kUser, "whatever"); });
    ASSERT_EQ(o.failures, 1);
    EXPECT_EQ(o.data.value("message"), "Email already registered.");
    EXPECT_EQ(o.data.value("result"), "Fault");
    EXPECT_EQ(server->countOf("loginX.do"), 0);
    EXPECT_FALSE(login().isLoggedIn);
}

TEST_F(SignIn, RewritingTheAccountKeepsOtherEntries) {
    // The planted file mixes an entry that sign-in does not own, theme, with an old name and an
    // old password. Sign-in must replace the name, drop the password and leave theme alone.
    writeFile(accountFile(), "<userInfo><theme>dark</theme><username>old@example.com</username>"
                             "<password>legacy</password></userInfo>");
    signIn();
    const QDomElement root = Xml::parseFile(accountFile()).value().documentElement();
    EXPECT_EQ(Xml::child(root, "theme").text(), "dark");
    EXPECT_EQ(Xml::children(root, "username").size(), 1);
    EXPECT_EQ(Xml::child(root, "username").text(), kUser);
    // theme is still the first element, so the existing document was edited in place.
    EXPECT_EQ(root.firstChildElement().tagName(), "theme");
    EXPECT_EQ(Xml::child(root, "userid").text(), userId);
    // Searches the raw bytes, so the old password must be gone from the whole file and not just
    // from its element.
    EXPECT_FALSE(readFile(accountFile()).contains("legacy"));
}

TEST_F(SignIn, SignOutForgetsEverythingAtOnce) {
    signIn();
    // The remembered account is kept apart from the stored one that signIn() wrote, so sign-out
    // has two records to clear.
    ValidateLogin::rememberAccount(kUser, kPassword);
    ASSERT_TRUE(ValidateLogin::hasRememberedAccount());
    // The remembered account: the name in "QZAIRStatus", the password apart.
    EXPECT_EQ(KeyValueStore("QZAIRStatus").data(), QVariantMap({{"userName", kUser}}));
    EXPECT_EQ(ValidateLogin::rememberedUserName(), kUser);
    EXPECT_EQ(ValidateLogin::rememberedPassword(), kPassword);
    // Copied now because sign-out empties the model, and the last check still needs the id to ask
    // the server about the session.
    const QString session = ManageModel::instance().strSessionId;

    EventLog out(&login(), QZEventConstants::EVENT_LOGOUT_SUCCESS);
    login().logoutUser();
    // At once, before the server answers.
    EXPECT_FALSE(ValidateLogin::hasRememberedAccount());
    EXPECT_TRUE(KeyValueStore("QZAIRStatus").data().isEmpty());
    // The store's file stays behind; just its entries are gone.
    EXPECT_TRUE(QFile::exists(KeyValueStore("QZAIRStatus").filePath()));
    EXPECT_FALSE(ValidateLogin::rememberedPassword().has_value());
    EXPECT_FALSE(QFile::exists(accountFile()));
    EXPECT_FALSE(ValidateLogin::storedAccountPassword().has_value());
    const auto& model = ManageModel::instance();
    EXPECT_TRUE(model.strUserName.isEmpty());
    EXPECT_TRUE(model.strUserId.isEmpty());
    EXPECT_TRUE(model.strSessionId.isEmpty());
    EXPECT_FALSE(login().isLoggedIn);
    EXPECT_FALSE(login().webEnable);
    // The local state is already cleared here, but the event has yet to come. Nothing since
    // logoutUser has run the event loop.
    EXPECT_EQ(out.count(), 0);

    ASSERT_TRUE(waitFor([&] { return out.count() == 1; }));
    settle();
    EXPECT_EQ(out.count(), 1);
    const auto sent = server->requestsTo("logoutX.do");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].queryNames(), QStringList({"v"}));
    EXPECT_TRUE(server->sessionUser(session).isEmpty());
}

TEST_F(SignIn, SignOutOfflineStillReports) {
    signIn();
    server->stop();
    ManageModel::instance().isNetStatus = false;
    EventLog out(&login(), QZEventConstants::EVENT_LOGOUT_SUCCESS);
    login().logoutUser();
    EXPECT_FALSE(QFile::exists(accountFile()));
    // The event must arrive even though no server is there to answer.
    ASSERT_TRUE(waitFor([&] { return out.count() == 1; }));
}

// ---- no secret in a file, a store or a trace line -------------------------

QMutex traceMutex;
// Points to the running test's local list and is null at other times. Qt takes a plain function as
// its message handler, so the list has to be reached through a global, and traceMutex guards it
// because messages can come from other threads.
QStringList* traceLines = nullptr;
void captureTrace(QtMsgType, const QMessageLogContext&, const QString& text) {
    QMutexLocker lock(&traceMutex);
    if (traceLines)
        traceLines->append(text);
}

TEST_F(SignIn, NoSecretInFilesStoresOrTrace) {
    QStringList lines;
    {
        QMutexLocker lock(&traceMutex);
        traceLines = &lines;
    }
    // Every library's debug lines too, which are off by default.
    QLoggingCategory::setFilterRules(QStringLiteral("zorv.*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureTrace);

    QStringList secrets{kPassword, "fresh-pw-Zq"};
    signIn();
    ValidateLogin::rememberAccount(kUser, kPassword);
    // Read while signed in, since the model's session id is cleared by the sign-out below.
    secrets << ManageModel::instance().strSessionId;
    for (const auto& r : server->requestsTo("loginX.do"))
        secrets << r.queryValue("pass") << r.queryValue("n");
    // Failures and refusals write their trace lines too.
    run([&] { login().registerUser("z@example.com", "fresh-pw-Zq"); });
    // once() limits the fault to one request, so the later signIn() gets a normal reply.
    server->setFault("loginX.do", DocServer::Fault::drop().once());
    login().resetState();
    run([&] { login().loginUser(kUser, kPassword); });
    // Walks the whole request log again to pick up the attempts made since the first pass. Values
    // added twice do no harm to a search.
    for (const auto& r : server->requestsTo("loginX.do"))
        secrets << r.queryValue("pass") << r.queryValue("n");
    secrets << server->requestsTo("registerMobileUserX.do").value(0).queryValue("pass");
    // A marker line. If the capture were not working, the list would be empty and the search for
    // secrets would pass without having looked at anything.
    qDebug() << "trace capture is live";
    login().logoutUser();
    // The condition stays false, so this just runs the event loop for 300 ms and lets the sign-out
    // write its trace lines.
    waitFor([] { return false; }, 300);

    // The handler and the pointer are put back before the first ASSERT in this body, whose early
    // return would otherwise leave traceLines pointing at a destroyed list.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    {
        QMutexLocker lock(&traceMutex);
        traceLines = nullptr;
    }
    ASSERT_TRUE(lines.contains("trace capture is live"));
    // Each string contains the empty string, so a single missing query value would make the
    // searches below fail.
    secrets.removeAll(QString());
    ASSERT_GE(secrets.size(), 6);

    // Everything the run left in the storage folder, the stores included.
    ValidateLogin::rememberAccount(kUser, kPassword);
    // logoutUser removed the account file and emptied the store, so both accounts are written
    // again to give the scan something to read.
    signIn();
    QByteArray files;
    // Hidden files and subfolders are included, so a secret in a dot file is found too.
    QDirIterator it(Paths::instance().storageFolder(), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        files += readFile(it.next());
        ++count;
    }
    EXPECT_GE(count, 2); // userData.xml and the QZAIRStatus store
    for (const QString& secret : secrets) {
        SCOPED_TRACE(secret.left(4).toStdString());
        // The files are raw bytes, so each secret is compared in its UTF-8 form.
        EXPECT_FALSE(files.contains(secret.toUtf8()));
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

} // namespace
} // namespace zorv::test
