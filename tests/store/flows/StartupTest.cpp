// The start-up chain from initApplication to the first report and the
// reports that follow later reachability results and launch requests.
#include "FlowFixture.h"
#include "platform/Xml.h"
#include "store/package/AIRWebUtils.h"

namespace zorv::test {
namespace {

// Runs the start-up chain over prepared app and storage folders and a test server, and judges it
// by the recorded events, the files left behind and the requests made. What shapes a start, such
// as the stored account, the online flag, the launch arguments and the app folder, has to be set
// before start() is called. After that, the monitor and launch objects play in later reachability
// results and file requests. The derived fixture for handed-over files adds a ready package and an
// account to the same chain.
class StartupTest : public FlowTest {
protected:
    // Starts the chain and waits for the first report.
    void start() {
        store->initApplication();
        ASSERT_TRUE(waitFor(
            [&] { return rec->count(AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE) > 0; }));
        // Gives late events time to arrive, so that the exact counts in the tests would also catch
        // a second report.
        settle();
    }
    QString appInfoVersion() {
        const auto doc = AIRWebUtils::readXMLFile(storage() + QStringLiteral("/appInfo.xml"));
        return doc.hasValue()
                   ? Xml::child(doc.value().documentElement(), QStringLiteral("resourceVNo")).text()
                   : QStringLiteral("<none>");
    }
};

TEST_F(StartupTest, FirstStartOfflineWithTheAppPackage) {
    // The real app package: config/config.xml (resource version 2.0) and projectResources.
    start();
    EXPECT_EQ(appInfoVersion(), QStringLiteral("2.0"));
    EXPECT_TRUE(QFileInfo::exists(storage() + QStringLiteral("/projectResources/ThemeList.xml")));
    EXPECT_TRUE(QFileInfo(storage() + QStringLiteral("/projectResources/template/marvel")).isDir());
    // An offline start still announces the network status once, and the flag then reads false.
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_NET_STATUS_CHANGE), 1);
    EXPECT_FALSE(ManageModel::instance().isNetStatus);
    // No account is stored, so the activation screen is the expected first report.
    EXPECT_EQ(rec->initTypes(), QStringList{AIRWebConstants::STR_SHOW_ACTIVATION_SCREEN});
    EXPECT_EQ(ManageModel::instance().appBaseURL, QStringLiteral("https://docs.zorv.invalid/"));
    EXPECT_EQ(server->requests().size(), 0);
}

TEST_F(StartupTest, FirstStartOnlineWithStoredAccountSignsInOnce) {
    makeAppFolder(server->baseUrl(), QStringLiteral("2.0"));
    // The last two arguments agree here, and the sign-in succeeds. The refused case further down
    // differs in the last one.
    storeAccount(QStringLiteral("ann@example.org"), QStringLiteral("s3cret"),
                 QStringLiteral("s3cret"));
    startOnline = true;
    start();
    EXPECT_EQ(rec->initTypes(), QStringList{AIRWebConstants::STR_SHOW_SPLASH_SCREEN});
    // Exact counts show that the chain asks for the apps info and signs in once, not again after
    // the first report.
    EXPECT_EQ(server->countOf(QStringLiteral("getAppsInfoX.do")), 1);
    EXPECT_EQ(server->countOf(QStringLiteral("loginX.do")), 1);
    EXPECT_FALSE(ManageModel::instance().strSessionId.isEmpty());
    EXPECT_EQ(server->signedInUsers(), QStringList{QStringLiteral("ann@example.org")});
    // The apps info came before the sign-in.
    const auto all = server->requests();
    EXPECT_EQ(all.first().endpoint, QStringLiteral("getAppsInfoX.do"));

    // A later result of the monitor: a report of the empty type, nothing asked again.
    monitor->report(true);
    settle();
    EXPECT_EQ(rec->initTypes(), (QStringList{AIRWebConstants::STR_SHOW_SPLASH_SCREEN, QString()}));
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_NET_STATUS_CHANGE), 2);
    EXPECT_EQ(server->countOf(QStringLiteral("getAppsInfoX.do")), 1);
    EXPECT_EQ(server->countOf(QStringLiteral("loginX.do")), 1);
}

TEST_F(StartupTest, BaseServerOfTheAppsInfoServesLaterRequests) {
    makeAppFolder(server->baseUrl(), QStringLiteral("2.0"));
    storeAccount(QStringLiteral("ann@example.org"), QStringLiteral("s3cret"),
                 QStringLiteral("s3cret"));
    // The address is given without a closing slash and is expected with one: "edge" becomes
    // "edge/" in appBaseURL.
    server->setBaseServer(server->baseUrl() + QStringLiteral("edge"));
    startOnline = true;
    start();
    EXPECT_EQ(ManageModel::instance().appBaseURL, server->baseUrl() + QStringLiteral("edge/"));
    // The monitor keeps watching the configured address even though requests move to the new base.
    EXPECT_EQ(monitor->address(), QUrl(server->baseUrl()));
    const auto logins = server->requestsTo(QStringLiteral("loginX.do"));
    ASSERT_EQ(logins.size(), 1);
    // The sign-in already goes to the new base, so the apps info must have been applied before it
    // was sent.
    EXPECT_TRUE(logins.first().target.startsWith(QStringLiteral("/edge/")));
}

TEST_F(StartupTest, RefusedStoredPasswordShowsActivation) {
    makeAppFolder(server->baseUrl(), QStringLiteral("2.0"));
    // The two passwords differ, so the server refuses the sign-in.
    storeAccount(QStringLiteral("ann@example.org"), QStringLiteral("s3cret"),
                 QStringLiteral("changed"));
    startOnline = true;
    start();
    EXPECT_EQ(rec->initTypes(), QStringList{AIRWebConstants::STR_SHOW_ACTIVATION_SCREEN});
    // One attempt is expected: a refusal leads to the activation screen, not to another try with
    // the same password.
    EXPECT_EQ(server->countOf(QStringLiteral("loginX.do")), 1);
}

TEST_F(StartupTest, OfflineStartWithAccountSignsInOnlyThroughTheScreenLater) {
    makeAppFolder(server->baseUrl(), QStringLiteral("2.0"));
    storeAccount(QStringLiteral("ann@example.org"), QStringLiteral("s3cret"),
                 QStringLiteral("s3cret"));
    start();
    // The stored account is enough for the splash screen while offline. The user name is filled in
    // from it and nothing is asked of the server.
    EXPECT_EQ(rec->initTypes(), QStringList{AIRWebConstants::STR_SHOW_SPLASH_SCREEN});
    EXPECT_EQ(ManageModel::instance().strUserName, QStringLiteral("ann@example.org"));
    EXPECT_TRUE(ValidateLogin::instance().webEnable);
    EXPECT_EQ(server->requests().size(), 0);

    // Now the apps info is fetched for the first time, because the offline start could not do it.
    // No sign-in follows by itself, and the report has the empty type.
    monitor->report(true);
    ASSERT_TRUE(waitFor([&] { return rec->initTypes().size() == 2; }));
    settle();
    EXPECT_EQ(rec->initTypes().last(), QString());
    EXPECT_EQ(server->countOf(QStringLiteral("getAppsInfoX.do")), 1);
    EXPECT_EQ(server->countOf(QStringLiteral("loginX.do")), 0);
}

TEST_F(StartupTest, MissingConfigurationGoesOnWithoutServer) {
    // The new folder is empty, so there is no configuration to read. Paths must be pointed at it,
    // since the previous temporary folder is deleted by this assignment.
    appDir = std::make_unique<QTemporaryDir>();
    Paths::instance().setAppFolder(appDir->path());
    // ManageModel is shared, so an address already set in it would otherwise still count as the
    // server.
    ManageModel::instance().appBaseURL.clear();
    start();
    EXPECT_EQ(monitor, nullptr); // no monitor was made
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_NET_STATUS_CHANGE), 1);
    EXPECT_EQ(rec->initTypes(), QStringList{AIRWebConstants::STR_SHOW_ACTIVATION_SCREEN});
    EXPECT_EQ(appInfoVersion(), QString()); // the empty version is recorded
}

TEST_F(StartupTest, ConfiguredServerAddressReplacesThePackagedOne) {
    // Set before the start, because the address is settled during the chain.
    qputenv("ZORV_APP_URL", "https://docs.example.test");
    start();
    // Removed before the check so that later tests in this process do not pick it up. A failed
    // ASSERT inside start() returns to this point, so the removal still happens.
    qunsetenv("ZORV_APP_URL");
    EXPECT_EQ(ManageModel::instance().appBaseURL, QStringLiteral("https://docs.example.test/"));
}

TEST_F(StartupTest, NewResourceVersionMergesAndKeepsDownloadedThemes) {
    // The app folder brings version 2.1 while the storage below records 2.0, and this difference
    // sets off the merge.
    const QString app =
        makeAppFolder(QStringLiteral("https://docs.zorv.invalid/"), QStringLiteral("2.1"));
    writeFile(
        app + QStringLiteral("/projectResources/ThemeList.xml"),
        "<themes><c1 name=\"My Themes\"><theme id=\"1001\" module=\"marvel\" name=\"Classic v2\"/>"
        "</c1></themes>");
    writeFile(app + QStringLiteral("/projectResources/template/marvel/marvel.xml"),
              "<module v=\"2\"/>");
    writeFile(app + QStringLiteral("/projectResources/common.css"), ".a { fontSize: 2; }");
    writeFile(app + QStringLiteral("/projectResources/template/order.txt"), "marvel");
    writeFile(app + QStringLiteral("/projectResources/fonts/face.txt"), "v2");

    const QString res = storage() + QStringLiteral("/projectResources");
    // The extra "installed" element shows whether the version is updated in place or the whole
    // file is rewritten.
    writeFile(
        storage() + QStringLiteral("/appInfo.xml"),
        "<mobileAppInfo><resourceVNo>2.0</resourceVNo><installed>yes</installed></mobileAppInfo>");
    // The stored list holds one downloaded theme, 3001, and one shipped theme, 1001. The packaged
    // list knows 1001 alone, under a new name.
    writeFile(
        res + QStringLiteral("/ThemeList.xml"),
        "<themes><c1 name=\"My Themes\"><theme id=\"3001\" module=\"rocket\" name=\"Rocket\"/>"
        "<theme id=\"1001\" module=\"marvel\" name=\"Classic\"/></c1></themes>");
    // This file is missing from the new package. It must disappear, which shows that a shipped
    // theme folder is replaced rather than copied over.
    writeFile(res + QStringLiteral("/template/marvel/old-frame.xml"), "<old/>");
    writeFile(res + QStringLiteral("/template/rocket/rocket.xml"), "<module downloaded=\"1\"/>");
    // Shipped files of the old version, longer than their new copies.
    writeFile(res + QStringLiteral("/common.css"), ".a { fontSize: 1; } .b { fontSize: 1; }");
    writeFile(res + QStringLiteral("/template/order.txt"), "rocket marvel");
    // The longer old text exposes an overwrite that does not shorten the file: "v2" written over
    // "version one" would then read "v2rsion one".
    writeFile(res + QStringLiteral("/fonts/face.txt"), "version one");

    start();
    EXPECT_EQ(appInfoVersion(), QStringLiteral("2.1"));
    const auto info = AIRWebUtils::readXMLFile(storage() + QStringLiteral("/appInfo.xml"));
    EXPECT_EQ(Xml::child(info.value().documentElement(), QStringLiteral("installed")).text(),
              QStringLiteral("yes"));
    // The downloaded theme and its entry survive; the shipped theme is the new one.
    EXPECT_EQ(readFile(res + QStringLiteral("/template/rocket/rocket.xml")),
              "<module downloaded=\"1\"/>");
    EXPECT_EQ(readFile(res + QStringLiteral("/template/marvel/marvel.xml")), "<module v=\"2\"/>");
    EXPECT_FALSE(QFileInfo::exists(res + QStringLiteral("/template/marvel/old-frame.xml")));
    EXPECT_EQ(readFile(res + QStringLiteral("/common.css")), ".a { fontSize: 2; }");
    EXPECT_EQ(readFile(res + QStringLiteral("/template/order.txt")), "marvel");
    EXPECT_EQ(readFile(res + QStringLiteral("/fonts/face.txt")), "v2");
    const auto list = AIRWebUtils::readXMLFile(res + QStringLiteral("/ThemeList.xml"));
    ASSERT_TRUE(list.hasValue());
    const auto themes =
        Xml::children(Xml::child(list.value().documentElement(), QStringLiteral("c1")));
    // Two entries, not three: the new entry for 1001 takes the place of the old one instead of
    // joining it. The downloaded 3001 keeps its place in front.
    ASSERT_EQ(themes.size(), 2);
    EXPECT_EQ(themes.at(0).attribute(QStringLiteral("id")), QStringLiteral("3001"));
    EXPECT_EQ(themes.at(1).attribute(QStringLiteral("name")), QStringLiteral("Classic v2"));
}

TEST_F(StartupTest, SameResourceVersionCopiesNothing) {
    const QString app =
        makeAppFolder(QStringLiteral("https://docs.zorv.invalid/"), QStringLiteral("2.0"));
    // There is something to copy, so the missing folder at the end is due to the equal versions
    // and not to an empty package.
    writeFile(app + QStringLiteral("/projectResources/ThemeList.xml"), "<themes/>");
    writeFile(storage() + QStringLiteral("/appInfo.xml"),
              "<mobileAppInfo><resourceVNo>2.0</resourceVNo></mobileAppInfo>");
    start();
    // The storage never had this folder, so even a partial copy would show up here.
    EXPECT_FALSE(QFileInfo::exists(storage() + QStringLiteral("/projectResources")));
}

TEST_F(StartupTest, OldDocsPackagesMoveWithoutReplacingAny) {
    // The files cover the cases of the move: A has a free name, B meets a different file, C meets
    // an identical one, D has its extension in capitals, and notes.txt is no package.
    const QString docs = storage() + QStringLiteral("/docs");
    writeFile(docs + QStringLiteral("/A.zorv"), "a");
    writeFile(docs + QStringLiteral("/B.zorv"), "b-old-version");
    writeFile(docs + QStringLiteral("/C.zorv"), "same");
    writeFile(docs + QStringLiteral("/notes.txt"), "n");
    writeFile(docs + QStringLiteral("/D.ZORV"), "d");
    writeFile(documents() + QStringLiteral("/B.zorv"), "b-current");
    writeFile(documents() + QStringLiteral("/C.zorv"), "same");
    start();
    EXPECT_EQ(readFile(documents() + QStringLiteral("/A.zorv")), "a");
    EXPECT_EQ(readFile(documents() + QStringLiteral("/B.zorv")), "b-current");
    // The older B gets a numbered name beside the current one, so both contents survive.
    EXPECT_EQ(readFile(documents() + QStringLiteral("/B (2).zorv")), "b-old-version");
    EXPECT_EQ(readFile(documents() + QStringLiteral("/C.zorv")), "same");
    // A and B have left the old folder, so they were moved, not copied. C stays because the same
    // bytes are already in documents, and the capital extension of D is not matched.
    EXPECT_EQ(filesUnder(docs), (QStringList{QStringLiteral("C.zorv"), QStringLiteral("D.ZORV"),
                                             QStringLiteral("notes.txt")}));
}

TEST_F(StartupTest, StagingFoldersLeftByAStoppedOpenAreGoneAfterStart) {
    // What an open killed half way leaves beside the working folder.
    for (const char* name : {"/.veskTemp-unpack-a1B2c3", "/.veskTemp-unpack-Zz9"})
        writeFile(storage() + QLatin1String(name) + QStringLiteral("/Pictures/p.png"),
                  QByteArray(4096, 'p'));
    // The working folder lies beside the leftovers and its name begins the same way, so its
    // content must be shown to survive the cleaning.
    writeFile(working() + QStringLiteral("/content.xml"), "<slides/>");
    // Two near misses: this name has another prefix, and the next one lacks the leading dot. Both
    // must be kept, so the cleaning has to match the full prefix.
    writeFile(storage() + QStringLiteral("/.other-unpack-keep/x"), "x");
    writeFile(storage() + QStringLiteral("/veskTemp-unpack-notHidden/x"), "x");
    start();
    // The Hidden flag is needed because names with a leading dot are left out of the listing
    // otherwise, and leftover staging folders would go unnoticed.
    const QStringList left = QDir(storage()).entryList(
        {QStringLiteral("*unpack*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{QStringLiteral(".other-unpack-keep"),
                                 QStringLiteral("veskTemp-unpack-notHidden")}));
    EXPECT_EQ(readFile(working() + QStringLiteral("/content.xml")), "<slides/>");
}

// ---- handed-over files ----------------------------------------------------

class HandedFileTest : public StartupTest {
protected:
    // The package lies outside the documents folder, as a file handed over by another program
    // would.
    QString package() {
        return makePackage(storage() + QStringLiteral("/outside/Handed.zorv"),
                           {{QStringLiteral("content.xml"), "<slides theme=\"marvel\"/>"},
                            {QStringLiteral("META-INF/manifest.xml"), "<manifest/>"}});
    }
    void account() {
        storeAccount(QStringLiteral("ann@example.org"), QStringLiteral("s3cret"),
                     QStringLiteral("s3cret"));
    }
};

TEST_F(HandedFileTest, StartWithExistingPackageReportsInitFileParamThenOpens) {
    account();
    launch->setStartArguments({package()});
    start();
    EXPECT_EQ(rec->initTypes(), QStringList{AIRWebConstants::STR_INIT_FILE_PARAM});
    const QStringList order = rec->types();
    // The shell must hear of the start before the document arrives. If the load event were
    // missing, its index would be -1 and this comparison would fail as well.
    EXPECT_LT(order.indexOf(AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE),
              order.indexOf(AIRWebConstants::EVENT_DOC_XML_LOADED));
    EXPECT_EQ(
        rec->last(AIRWebConstants::EVENT_DOC_XML_LOADED).value(QStringLiteral("result")).toString(),
        QStringLiteral("Success"));
    // For a handed-over file the document name keeps its extension, unlike the name of a
    // presentation opened from the server.
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Handed.zorv"));
}

TEST_F(HandedFileTest, StartWithMissingFileReportsEmptyType) {
    account();
    launch->setStartArguments({storage() + QStringLiteral("/nowhere/Gone.zorv")});
    start();
    // With the same account and no launch file, an offline start reports the splash screen. A
    // launch file that does not exist gives the empty type instead.
    EXPECT_EQ(rec->initTypes(), QStringList{QString()});
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED), 0);
}

TEST_F(HandedFileTest, PackageOpensWithoutAStoredAccount) {
    launch->setStartArguments({package()});
    start();
    EXPECT_EQ(rec->initTypes(), QStringList{AIRWebConstants::STR_INIT_FILE_PARAM});
    ASSERT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED), 1);
    EXPECT_EQ(
        rec->last(AIRWebConstants::EVENT_DOC_XML_LOADED).value(QStringLiteral("result")).toString(),
        QStringLiteral("Success"));
    // Taken up once: a later reachability result opens nothing again.
    monitor->report(false);
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED), 1);
    // And a file handed over later opens too, still without an account.
    launch->send({package()});
    // Checked without a wait, so the file has to be reported and opened by the time send()
    // returns.
    EXPECT_EQ(rec->initTypes().last(), AIRWebConstants::STR_INIT_FILE_PARAM);
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED), 2);
}

TEST_F(HandedFileTest, LaterRequestsWhileRunning) {
    account();
    start();
    const QString file = package();
    const auto resolver = bridge->module(QStringLiteral("com.zorv.mail"));
    // Gives the path that the resolver module answers with, so that a content address leads to the
    // real package.
    resolver->setResult(QStringLiteral("getPath"), file);

    // The cases differ in whether the path must be resolved. A content address takes one call to
    // the module, while a plain path and a file URL take none. An empty request gives the empty
    // type and opens nothing.
    struct Case {
        QStringList arguments;
        QString type;
        int resolverCalls;
    } cases[] = {
        {{QStringLiteral("content://media/external/file/17")},
         AIRWebConstants::STR_INIT_FILE_PARAM,
         1},
        {{}, QString(), 0},
        {{file}, AIRWebConstants::STR_INIT_FILE_PARAM, 0},
        {{QUrl::fromLocalFile(file).toString()}, AIRWebConstants::STR_INIT_FILE_PARAM, 0},
    };
    for (const Case& c : cases) {
        resolver->calls.clear();
        // The recorder keeps counting across the cases, so the opens of one case are the
        // difference from this value.
        const int opens = rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED);
        launch->send(c.arguments);
        EXPECT_EQ(rec->initTypes().last(), c.type) << c.arguments.value(0).toStdString();
        EXPECT_EQ(resolver->calls.size(), c.resolverCalls);
        EXPECT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED) - opens,
                  c.type.isEmpty() ? 0 : 1);
    }
}

TEST_F(HandedFileTest, UnresolvableContentUriReportsEmptyType) {
    account();
    start();
    // The refusal is switched on before the shared context is reset, so that a context made
    // earlier cannot still answer.
    bridge->module(QStringLiteral("com.zorv.mail"))->refuseContexts = true;
    ZorvMail::resetSharedContext();
    launch->send({QStringLiteral("content://downloads/5")});
    EXPECT_EQ(rec->initTypes().last(), QString());
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED), 0);
}

TEST_F(HandedFileTest, UnsavedChangesHoldTheFileBackUntilTheShellAsked) {
    account();
    start();
    // Stands for edits not yet saved. Opening the handed-over package would replace this file, so
    // its text shows whether the open was really held back.
    writeFile(working() + QStringLiteral("/content.xml"), "<slides>unsaved</slides>");
    ZorvModel::instance().hasChanges = true;
    const QString file = package();

    launch->send({file});
    // The event tells the shell which file is waiting, by its absolute path. Nothing is loaded at
    // this point.
    EXPECT_EQ(rec->count(AIRWebController::EVENT_LAUNCH_FILE_WAITING), 1);
    EXPECT_EQ(rec->last(AIRWebController::EVENT_LAUNCH_FILE_WAITING)
                  .value(QStringLiteral("path"))
                  .toString(),
              QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED), 0);
    EXPECT_EQ(readFile(working() + QStringLiteral("/content.xml")), "<slides>unsaved</slides>");
    // Another reachability result does not ask again.
    monitor->report(false);
    EXPECT_EQ(rec->count(AIRWebController::EVENT_LAUNCH_FILE_WAITING), 1);

    ZorvModel::instance().hasChanges = false; // the shell saved or the user said No
    // The change flag has to be down before this call. The held file is then reported and opened
    // just like one that never had to wait.
    ASSERT_TRUE(store->openWaitingLaunchFile());
    EXPECT_EQ(rec->initTypes().last(), AIRWebConstants::STR_INIT_FILE_PARAM);
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED), 1);
    EXPECT_EQ(readFile(working() + QStringLiteral("/content.xml")), "<slides theme=\"marvel\"/>");
    // The waiting file was used up by the first call, so a second call has nothing to open and
    // returns false.
    EXPECT_FALSE(store->openWaitingLaunchFile());
}

} // namespace
} // namespace zorv::test
