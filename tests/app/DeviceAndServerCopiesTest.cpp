// Saves through the shell, the app's own document store and the loopback
// document server: each kind of presentation saved while the server answers,
// after it went down, and when it refuses the session. For each: the bytes
// on the device, what the server holds, and the notice the user reads.
#include "PackageParts.h"
#include "ShellFixture.h"
#include "app/SaveFlow.h"
#include "app/StartUpFlow.h"
#include "docserver/DocServer.h"
#include "doubles/FakeLaunchRequests.h"
#include "model/AppSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/net/HttpClient.h"
#include "store/AIRWebController.h"
#include "store/PackageDuplicate.h"
#include "store/package/LocalPackageName.h"
#include "store/package/PackageZip.h"
#include "store/package/ZipEntryReader.h"
#include "store/server/ManualReachabilityMonitor.h"
#include "store/server/ReachabilityMonitor.h"
#include "store/server/ValidateLogin.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

using namespace zorv;
using namespace zorv::test;

namespace {

// nameOf turns the value into an index into its list of texts, so the order here and the order
// there must stay the same.
enum class Source { NewLocal, DuplicateOfServerCopy, ServerFromItsRow };
// Down stops the whole server, while SessionRefused makes only the save request fail; signing in
// and opening have worked before either is applied.
enum class Server { Online, Down, SessionRefused };

// The same path stands in the content, in the manifest and as the name of the package entry, so a
// check can follow one picture through all three.
const QString kPicture = QStringLiteral("Pictures/_QVRN_p1.png");
// No title made by these tests contains this text, so finding it in a package or on the server
// proves that the edit got there.
const QString kEdit = QStringLiteral("Edited on the device");

// Encodes the picture in memory. The image is the same on each call, and the checks rely on that
// when they compare stored bytes with a fresh call.
QByteArray pngBytes() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The title goes into the XML unescaped, so it must not hold characters such as < or &. It lands
// in the first slide, the one that title() and edit() reach; the picture belongs to the second
// slide.
QByteArray contentWithPicture(const QString& title) {
    return "<slides theme=\"marvel\"><slide type=\"top\"><title>" + title.toUtf8() +
           "</title></slide><slide type=\"content\"><title>t</title><image><path>" +
           kPicture.toUtf8() + "</path></image></slide></slides>";
}

QByteArray manifestWithPicture() {
    return "<manifest><file type=\"text/xml\" path=\"content.xml\"/><file type=\"image/jpeg\" "
           "path=\"" +
           kPicture.toUtf8() + "\"/></manifest>";
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so comparisons should
// be made against content known not to be empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A package that cannot be read gives an empty map. A check that an entry is absent therefore
// means something only beside a check that another entry is present, which is how the tests below
// pair them.
QMap<QString, QByteArray> entriesOf(const QString& package) {
    QMap<QString, QByteArray> out;
    const auto read = ZipEntryReader::read(readAll(package));
    if (read.hasValue()) {
        for (const auto& e : read.value())
            out.insert(e.name, e.data);
    }
    return out;
}

// Every package of the documents folder with its bytes.
QMap<QString, QByteArray> packagesIn(const QString& folder) {
    // Keyed by file name, so two snapshots can be compared whole: an added, removed or changed
    // package makes the maps differ. Subfolders are not searched.
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.zorv")}, QDir::Files)) {
        out.insert(name, readAll(QDir(folder).filePath(name)));
    }
    return out;
}

// One row of the table: the first two fields set up the case, the rest are what must be seen after
// the save. Rows are filled by position, so a new field belongs at the end or in every row.
struct Cell {
    Source source;
    Server server;
    // Not looked at when question is set.
    QString notice;     // the notice key the user reads
    // When false, the whole documents folder must be byte for byte what it was before the save.
    bool deviceCopy;    // the presentation's package holds the edit, pictures included
    // Not checked in the rows where the server is down.
    bool serverHasEdit; // the server's presentation holds the edit
    QString question;   // the question shown instead of a notice, if any
};

// Declared ahead because PrintTo calls it. GoogleTest finds PrintTo through the namespace of Cell
// and uses it to print a row in its messages.
std::string nameOf(const Cell& c);
void PrintTo(const Cell& c, std::ostream* os) {
    *os << nameOf(c);
}

// A duplicate saved with the server down has the values 1 and 1, which gives "duplicate of a
// server copy / server down".
std::string nameOf(const Cell& c) {
    const char* sources[] = {"new local", "duplicate of a server copy",
                             "server presentation from its row"};
    const char* servers[] = {"online", "server down", "session refused"};
    return std::string(sources[int(c.source)]) + " / " + servers[int(c.server)];
}

// The shell on fake screens, the app's own store, a loopback document server
// holding the presentation "Plan" with one picture, and the user's own
// unrelated package "Other.zorv".
class ServerShellTest : public ::testing::Test {
protected:
    // The server's address and the monitor factory are in place before the stage is set up and
    // long before a test builds the shell, so whatever reads them from then on gets the loopback
    // server and the hand-driven monitor.
    void SetUp() override {
        resetModels();
        // No connection of an earlier test's server is taken for this one's.
        HttpClient::instance().manager().clearConnectionCache();
        server = std::make_unique<DocServer>();
        ASSERT_TRUE(server->start());
        qputenv(AppSettings::environmentName(AppSettings::KEY_APP_URL), server->baseUrl().toUtf8());
        // The caller of the factory owns the monitor; the fixture keeps a plain pointer so that a
        // test can report a lost or regained connection. The lambda holds this, which is why
        // TearDown takes the factory out again. The monitor starts with true, as online.
        ReachabilityMonitor::setFactory([this] {
            auto m = std::make_unique<ManualReachabilityMonitor>(true);
            monitor = m.get();
            return m;
        });
        stage.setUp();

        server->addAccount(QStringLiteral("ann@example.org"), QStringLiteral("s3cret"));
        // The id the server hands back is used to open the presentation from its row and later to
        // find its copy on the device.
        id = server->addPresentation(
            QStringLiteral("Plan"),
            {{QStringLiteral("content.xml"), contentWithPicture("Plan")},
             {QStringLiteral("META-INF/manifest.xml"), manifestWithPicture()},
             {kPicture, pngBytes()}},
            QStringLiteral("ann@example.org"));
        // The first version stamp. The test with a newer server copy moves it on to ts-2.
        server->updatePresentation(
            id, [](DocServer::Presentation& p) { p.stamp = QStringLiteral("ts-1"); });
        // A package of the user's that no save may touch.
        makePackage(QStringLiteral("Other.zorv"),
                    {{QStringLiteral("content.xml"), "<slides><slide><title>Mine</title>"
                                                     "</slide></slides>"}});
    }
    // The shell is taken down first, while the server and the monitor factory still exist. The
    // factory, the launch requests and the environment variable outlive a single test unless
    // removed here, and would reach into the next one.
    void TearDown() override {
        stage.takeDown(shell);
        ReachabilityMonitor::setFactory({});
        LaunchRequests::setInstance(nullptr);
        qunsetenv(AppSettings::environmentName(AppSettings::KEY_APP_URL));
        server.reset();
        resetModels();
    }

    // Asked from the model at each call and not kept, so it follows the folder in force at that
    // moment.
    static QString docs() { return ManageModel::instance().docsStorageDirectory(); }
    // Where the files of the open presentation lie; a picture fetched from the server shows up
    // here under its package path.
    static QString working() { return AIRWebController::defaultTemporaryFolder(); }

    // A failed ASSERT leaves only this helper, not its caller. The test is still marked as failed.
    static void makePackage(const QString& name, const QMap<QString, QByteArray>& parts) {
        ASSERT_TRUE(packParts(docs() + QLatin1Char('/') + name, parts));
    }
    // Moves the frame clock on by 100 before each look at the condition, so a wait that hangs on
    // overlays or other frame-driven steps can end as well as one that hangs on the network. The
    // result tells whether the condition came true, so callers that depend on it must assert it.
    bool until(const std::function<bool()>& condition) {
        return waitFor([&] {
            FrameClock::instance().advance(100);
            return condition();
        });
    }
    // Brings the app to the document list and then signs in, in that order: the skip value is
    // stored before the shell starts, and the login is sent only once the list is up and the
    // overlay gone. It uses ASSERT, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when it
    // fails.
    void startSignedIn() {
        // The sign-in screen was skipped in an earlier run: the list comes first.
        KeyValueStore skip(StartUpFlow::SO_LOGIN_STATUS);
        skip.setValue(StartUpFlow::KEY_SKIP, QStringLiteral("true"));
        ASSERT_TRUE(skip.flush());
        FakeLaunchRequests::install({});
        // The shell takes ownership on the next line. The plain pointer is how the tests reach the
        // screens, and it must not be used once the shell is gone.
        factory = new FakeScreenFactory;
        shell = std::make_unique<Zorv>(stage.app, std::unique_ptr<ScreenFactory>(factory));
        shell->init();
        shell->resize(1024, 768);
        // The streamed text is put together only when the wait fails: the view, the overlay's
        // message, the login count and the requests the server saw show how far the start got.
        ASSERT_TRUE(until([this] { return factory->docList && !shell->isOverlayShown(); }))
            << shell->currentView().toStdString() << " overlay "
            << (shell->isOverlayShown() ? shell->progressBar()->message().toStdString() : "")
            << " login " << factory->logins << " requests " <<
            [this] {
                QStringList e;
                for (const auto& r : server->requests())
                    e << r.endpoint;
                return e.join(' ').toStdString();
            }()
            << " started " << (monitor ? monitor->isStarted() : false);
        ASSERT_TRUE(ManageModel::instance().isNetStatus);
        bool done = false;
        QObject guard;
        // The listener is added before the login is sent, so the success event cannot be missed.
        // It writes to a local variable, so it is of use only inside this function.
        EventDispatcher::instance().addEventListener(
            &ValidateLogin::instance(), QZEventConstants::EVENT_LOGIN_SUCCESS, &guard,
            QStringLiteral("signin"), [&done](Event&) { done = true; });
        ValidateLogin::instance().loginUser(QStringLiteral("ann@example.org"),
                                            QStringLiteral("s3cret"));
        ASSERT_TRUE(waitFor([&] { return done; }));
    }
    void openInEditor(const Cell& c) { openInEditor(c.source); }
    // Opens a presentation in one of the three ways and returns with the editor on screen. The
    // packages that the duplicate needs are made here, so a snapshot of the folder for comparison
    // has to be taken afterwards.
    void openInEditor(Source source) {
        AIRWebController* store = shell->store()->controller();
        switch (source) {
        case Source::NewLocal:
            factory->docList->create();
            break;
        case Source::DuplicateOfServerCopy: {
            // The device's copy of the server presentation, duplicated.
            makePackage(QStringLiteral("Plan.zorv"),
                        {{QStringLiteral("content.xml"), contentWithPicture("Plan")},
                         {QStringLiteral("META-INF/manifest.xml"), manifestWithPicture()},
                         {kPicture, pngBytes()},
                         {QStringLiteral("docInfo.xml"), "<response status=\"0\"><document id=\"" +
                                                             id.toUtf8() +
                                                             "\" name=\"Plan\"/></response>"}});
            // The duplicate is made from a package whose docInfo.xml names the server's
            // presentation. The table then expects its saves to stay in "Plan copy.zorv" and to
            // send nothing to the server.
            ASSERT_TRUE(PackageDuplicate::make(docs() + QStringLiteral("/Plan.zorv"),
                                               docs() + QStringLiteral("/Plan copy.zorv"))
                            .ok());
            // Both packages were written straight into the folder after the list had come up, so
            // the list is read again before the copy is opened by name.
            store->getRecentDocumentsList();
            factory->docList->edit(QStringLiteral("Plan copy"));
            break;
        }
        case Source::ServerFromItsRow:
            // Passing the id as well as the name opens the server's presentation; the device cases
            // pass a name alone.
            factory->docList->edit(QStringLiteral("Plan"), id);
            break;
        }
        ASSERT_NO_FATAL_FAILURE(untilInEditor());
        // A row may stop the server right after this, and the copy then saved on the device must
        // still hold the picture, so the picture has to have arrived first.
        if (source == Source::ServerFromItsRow) {
            // Its pictures come to the device while it is open.
            ASSERT_TRUE(until([] { return QFileInfo::exists(working() + '/' + kPicture); }));
        }
    }
    // The editor shown and the document list gone: a reachability change
    // reloads a list that is still there, which forgets the open identity.
    void untilInEditor() {
        ASSERT_TRUE(until(
            [this] { return factory->editor && !shell->isOverlayShown() && !shell->docList(); }));
    }
    // The title of the first slide of the open presentation.
    static QDomElement title() {
        // Gives an element of the live document, not a copy. Without a slide or a title it is a
        // null element, whose text is empty.
        return ZorvModel::instance()
            .xmlDocContent.firstChildElement(QStringLiteral("slide"))
            .firstChildElement(QStringLiteral("title"));
    }
    // Empty when there is no notice view, so a comparison with the text of a real notice fails
    // instead of crashing.
    static QString noticeShown() {
        UserAlerts* view = UserAlertsController::instance().view();
        return view ? view->message() : QString();
    }
    // The tests compare notices by key through this, so a change of wording does not break them.
    static QString noticeOf(const QString& key) {
        return UserAlertsController::instance().getAlertMessage(key);
    }
    // Saves the way the editor asks for it and waits for the flow to end. It answers no name
    // prompt, so it suits presentations that already have a place; the table test handles a new
    // one itself. The last wait only lets the overlay clear, and its outcome is not checked.
    void save() {
        requestView(factory->editor, QStringLiteral("docSave"));
        ASSERT_TRUE(until([this] { return !shell->saveFlow().isSaving(); }));
        until([this] { return !shell->isOverlayShown(); });
    }
    void backToList() {
        requestView(factory->editor, QStringLiteral("docListView"));
        ASSERT_TRUE(until(
            [this] { return factory->docList && !shell->editor() && !shell->isOverlayShown(); }));
        // Cleared so that a title read after the next open can only come from that open, not from
        // the edited document left behind.
        ZorvModel::instance().xmlDocContent = XmlTree();
    }
    void edit() {
        QDomElement title = ZorvModel::instance()
                                .xmlDocContent.firstChildElement(QStringLiteral("slide"))
                                .firstChildElement(QStringLiteral("title"));
        ASSERT_FALSE(title.isNull());
        // All child nodes go, so the title ends up holding the new text alone and its text()
        // equals kEdit.
        while (title.hasChildNodes())
            title.removeChild(title.firstChild());
        title.appendChild(title.ownerDocument().createTextNode(kEdit));
        // The document is changed directly and not through the editor, so the mark for unsaved
        // changes is set by hand. The table test expects the save to clear it.
        ZorvModel::instance().hasChanges = true;
    }
    // The package on the device that holds the presentation after the save.
    QString packageOf(const Cell& c) const {
        // "Fresh" is the name the table test gives to the prompt.
        if (c.source == Source::NewLocal)
            return docs() + QStringLiteral("/Fresh.zorv");
        if (c.source == Source::DuplicateOfServerCopy)
            return docs() + QStringLiteral("/Plan copy.zorv");
        // Looked up by the server's id, because the tests do not fix the file name of this copy.
        // If the result is empty, no name matches it and the table test compares every earlier
        // package.
        return LocalPackageName::findByServerId(docs(), id, QStringLiteral("zorv"));
    }

    std::unique_ptr<DocServer> server;
    // Set when the factory above runs, and owned by whoever asked for the monitor.
    ManualReachabilityMonitor* monitor = nullptr;
    TestStage stage;
    // Owned by the shell, and null until startSignedIn has run.
    FakeScreenFactory* factory = nullptr;
    std::unique_ptr<Zorv> shell;
    QString id;
};

// Adds the table parameter to the fixture without changing it, so the plain tests further down can
// share the same fixture.
class SaveOutcomeTable : public ServerShellTest, public ::testing::WithParamInterface<Cell> {};

// Runs one row: open, edit, take a snapshot, break the server if the row asks for it, save, then
// compare the device, the server and what the user sees.
TEST_P(SaveOutcomeTable, DeviceServerAndNotice) {
    const Cell c = GetParam();
    SCOPED_TRACE(nameOf(c));
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openInEditor(c));
    ASSERT_NO_FATAL_FAILURE(edit());
    // Taken after the open, so the packages that openInEditor made count as already there and must
    // survive the save too.
    const QMap<QString, QByteArray> before = packagesIn(docs());
    const QByteArray serverContentBefore =
        server->presentation(id)->parts.value(QStringLiteral("content.xml"));

    // The server is broken only now, because signing in and opening need it. The refusal is set on
    // the save request alone, with a status 1 answer.
    if (c.server == Server::Down)
        server->stop(); // the monitor has not noticed yet
    else if (c.server == Server::SessionRefused)
        server->setFault(QStringLiteral("saveDocResourceZip.do"),
                         DocServer::Fault::status1(QStringLiteral("IGN019"),
                                                   QStringLiteral("Your session has expired")));
    // Not done through save(), because a new presentation asks for its name in the middle and
    // would wait for the answer.
    requestView(factory->editor, QStringLiteral("docSave"));
    if (factory->prompt && c.source == Source::NewLocal)
        factory->prompt->accept(QStringLiteral("Fresh"));
    ASSERT_TRUE(until([this] { return !shell->saveFlow().isSaving(); }));
    until([this] { return !shell->isOverlayShown(); });

    // Nothing the user made is left unsaved, and no other package changed.
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    QMap<QString, QByteArray> after = packagesIn(docs());
    const QString mine = QFileInfo(packageOf(c)).fileName();
    // The presentation's own package may change, the others may not. A package that disappeared
    // gives empty bytes here and fails the comparison.
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key() != mine) {
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    EXPECT_TRUE(after.contains(QStringLiteral("Other.zorv")));

    if (c.deviceCopy) {
        ASSERT_FALSE(mine.isEmpty());
        const auto entries = entriesOf(packageOf(c));
        EXPECT_TRUE(entries.value(QStringLiteral("content.xml")).contains(kEdit.toUtf8()));
        // A new presentation has no picture from these tests, so only the other two sources can be
        // checked for it.
        if (c.source != Source::NewLocal) {
            EXPECT_EQ(entries.value(kPicture), pngBytes()); // every picture it shows
        }
    } else {
        // A server save leaves the device as it was.
        EXPECT_EQ(after, before);
    }
    if (c.server != Server::Down) {
        const QByteArray serverContent =
            server->presentation(id)->parts.value(QStringLiteral("content.xml"));
        EXPECT_EQ(serverContent.contains(kEdit.toUtf8()), c.serverHasEdit);
        // Lacking the edit is not enough: a save that did not reach the server must leave its
        // content exactly as it was.
        if (!c.serverHasEdit) {
            EXPECT_EQ(serverContent, serverContentBefore);
        }
        // A presentation of the device never sends the save request, which is why its rows succeed
        // even with the session refused.
        if (c.source != Source::ServerFromItsRow) {
            EXPECT_EQ(server->countOf(QStringLiteral("saveDocResourceZip.do")), 0);
        }
    }
    // A row with a question shows a popup where the others show a notice. The cast gives null for
    // another kind of popup, and the next check catches that.
    if (!c.question.isEmpty()) {
        auto* question = qobject_cast<PopupCustomAlert*>(shell->popupSlot().popup());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->popupType(), c.question);
    } else {
        UserAlerts* view = UserAlertsController::instance().view();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->message(), UserAlertsController::instance().getAlertMessage(c.notice));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Saves, SaveOutcomeTable, ::testing::Values(
    //   source                         server                  notice                  device server question
    Cell{Source::NewLocal,              Server::Online,         "savesuccess",          true,  false, {}},
    Cell{Source::NewLocal,              Server::Down,           "savesuccess",          true,  false, {}},
    Cell{Source::NewLocal,              Server::SessionRefused, "savesuccess",          true,  false, {}},
    Cell{Source::DuplicateOfServerCopy, Server::Online,         "savesuccess",          true,  false, {}},
    Cell{Source::DuplicateOfServerCopy, Server::Down,           "savesuccess",          true,  false, {}},
    Cell{Source::DuplicateOfServerCopy, Server::SessionRefused, "savesuccess",          true,  false, {}},
    Cell{Source::ServerFromItsRow,      Server::Online,         "savesuccess",          false, true,  {}},
    Cell{Source::ServerFromItsRow,      Server::Down,           "savedondevice",        true,  false, {}},
    Cell{Source::ServerFromItsRow,      Server::SessionRefused, {},                     true,  false, "sessionEnded"}),
    [](const ::testing::TestParamInfo<Cell>& info) { return std::to_string(info.index); });
// clang-format on

TEST_F(ServerShellTest, OfflineEditsOpenFromTheOnlineRowAndANewerServerCopySaysSo) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openInEditor(Source::ServerFromItsRow));
    ASSERT_NO_FATAL_FAILURE(edit());
    // Saved while the server cannot be reached: the device's copy holds the edit.
    monitor->report(false);
    // Here the app has been told that it is offline although the server still runs, the reverse of
    // the Down rows, where the server is gone and the monitor still says online.
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("savedondevice")));
    const QString copy = LocalPackageName::findByServerId(docs(), id, QStringLiteral("zorv"));
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_NO_FATAL_FAILURE(backToList());

    // Online again, opened from its row of the server's list.
    monitor->report(true);
    // The first open also talked to the server. Clearing the record makes the count below cover
    // the second open only.
    server->clearRequests();
    factory->docList->edit(QStringLiteral("Plan"), id);
    ASSERT_NO_FATAL_FAILURE(untilInEditor());
    EXPECT_EQ(title().text(), kEdit);
    // The server's version still has the stamp ts-1, so the device's copy with the edit opens and
    // nothing is downloaded.
    EXPECT_EQ(server->countOf(QStringLiteral("downloadDocumentResourceZip.do")), 0);
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("openeddevicecopy")));
    ASSERT_NO_FATAL_FAILURE(backToList());

    // Someone saved a newer version on the server: that one opens, and the
    // device's copy is as it was.
    const QByteArray deviceBytes = readAll(copy);
    // Stamp and content change together, while the picture and the manifest stay. The new title
    // tells the two versions apart.
    server->updatePresentation(id, [](DocServer::Presentation& p) {
        p.stamp = QStringLiteral("ts-2");
        p.parts.insert(QStringLiteral("content.xml"), contentWithPicture("Newer on the server"));
    });
    factory->docList->edit(QStringLiteral("Plan"), id);
    ASSERT_NO_FATAL_FAILURE(untilInEditor());
    EXPECT_EQ(title().text(), QStringLiteral("Newer on the server"));
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("openedservercopy")));
    EXPECT_EQ(readAll(copy), deviceBytes);
}

TEST_F(ServerShellTest, APictureNotOnTheDeviceKeepsItsReferenceAndComesAtTheNextOpen) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // Only the request for pictures fails, so the presentation itself still opens.
    server->setFault(QStringLiteral("getDocResource.do"), DocServer::Fault::httpError(503));
    // Opened directly, because openInEditor would wait for the picture, which cannot arrive here.
    factory->docList->edit(QStringLiteral("Plan"), id);
    ASSERT_NO_FATAL_FAILURE(untilInEditor());
    // At least one picture request has reached the server before the app goes offline, so the
    // picture is missing because the request failed and not because it was never made.
    ASSERT_TRUE(until([this] { return server->countOf(QStringLiteral("getDocResource.do")) > 0; }));
    ASSERT_NO_FATAL_FAILURE(edit());
    monitor->report(false);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("savedondevicepicturesmissing")));
    const QString copy = LocalPackageName::findByServerId(docs(), id, QStringLiteral("zorv"));
    const auto entries = entriesOf(copy);
    // The saved content still names the picture although the package has no entry for it; that
    // reference is what lets the picture be fetched at a later open.
    EXPECT_TRUE(entries.value(QStringLiteral("content.xml")).contains(kPicture.toUtf8()));
    EXPECT_FALSE(entries.contains(kPicture));
    ASSERT_NO_FATAL_FAILURE(backToList());

    // Online again: the device's copy opens and the picture comes.
    server->clearFaults();
    // The fault is gone before the app hears that it is online, so the picture requests from here
    // on can succeed.
    monitor->report(true);
    factory->docList->edit(QStringLiteral("Plan"), id);
    ASSERT_NO_FATAL_FAILURE(untilInEditor());
    EXPECT_EQ(title().text(), kEdit);
    ASSERT_TRUE(until([] { return QFileInfo::exists(working() + '/' + kPicture); }));
    EXPECT_EQ(readAll(working() + '/' + kPicture), pngBytes());
}

TEST_F(ServerShellTest, TheDevicesCopyOfAPresentationDeletedOnTheServerOpensAsItsOwn) {
    // The server was given only "Plan", so the id 9999 in docInfo.xml belongs to nothing it holds.
    makePackage(QStringLiteral("Gone.zorv"),
                {{QStringLiteral("content.xml"), contentWithPicture("Kept")},
                 {QStringLiteral("META-INF/manifest.xml"), manifestWithPicture()},
                 {kPicture, pngBytes()},
                 {QStringLiteral("docInfo.xml"),
                  "<response status=\"0\"><document id=\"9999\" name=\"Gone\"/></response>"}});
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    shell->store()->controller()->getRecentDocumentsList();
    factory->docList->edit(QStringLiteral("Gone"));
    ASSERT_NO_FATAL_FAILURE(untilInEditor());
    EXPECT_EQ(title().text(), QStringLiteral("Kept"));
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("serverdocdeleted")));
    // The tie to the server is dropped at the open already, not first at the save.
    EXPECT_TRUE(ManageModel::instance().strDocId.isEmpty());
    EXPECT_FALSE(ZorvModel::instance().isWebEnabled);

    // Saved, it stays where it was, as a presentation of the device.
    ASSERT_NO_FATAL_FAILURE(edit());
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("savesuccess")));
    const auto entries = entriesOf(docs() + QStringLiteral("/Gone.zorv"));
    EXPECT_TRUE(entries.value(QStringLiteral("content.xml")).contains(kEdit.toUtf8()));
    EXPECT_EQ(entries.value(kPicture), pngBytes());
    // The entry that carried the server's id is gone, so the package no longer names a server
    // presentation.
    EXPECT_FALSE(entries.contains(QStringLiteral("docInfo.xml")));
    EXPECT_EQ(server->countOf(QStringLiteral("saveDocResourceZip.do")), 0);
}

TEST_F(ServerShellTest, LosingTheServerIsToldAndSoIsItsReturn) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // Makes sure the offline notice is not up already, so the one seen later comes from the
    // report.
    EXPECT_NE(noticeShown(), noticeOf(QStringLiteral("workingoffline")));
    const int webOptions = factory->docList->webOptions;
    monitor->report(false);
    until([this] { return !shell->isOverlayShown(); });
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("workingoffline")));
    // The list has to hear of the change at least once more; how often is left open.
    EXPECT_GT(factory->docList->webOptions, webOptions);
    monitor->report(true);
    until([this] { return !shell->isOverlayShown(); });
    EXPECT_EQ(noticeShown(), noticeOf(QStringLiteral("backonline")));
}

} // namespace
