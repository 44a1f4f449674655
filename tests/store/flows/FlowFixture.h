/*
 * Gives store tests a clean, offline start with a document server on the loopback address, and the
 * means to drive and observe the store. SetUp resets the process-wide singletons and installs the
 * fakes before it builds the controller, then attaches a Recorder that logs the controller's
 * events. Tests act through the controller or the sign-in helpers and wait on the event loop,
 * since network answers arrive later. TearDown takes the recorder, controller and server down in
 * that order and puts the shared settings back, because the singletons outlive each test.
 */
#pragma once

#include "docserver/DocServer.h"
#include "docserver/ZipBytes.h"
#include "doubles/FakeLaunchRequests.h"
#include "doubles/FakeNativeBridge.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "native/ZorvMail.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/net/CookieJar.h"
#include "platform/net/HttpClient.h"
#include "store/AIRWebConstants.h"
#include "store/AIRWebController.h"
#include "store/package/PackageZip.h"
#include "store/package/ZipEntryReader.h"
#include "store/server/DocPermissionEnforcer.h"
#include "store/server/DocumentXMLLoader.h"
#include "store/server/ManualReachabilityMonitor.h"
#include "store/server/ValidateLogin.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Lets GoogleTest print strings readably in failure messages. It stands outside the namespace
// because GoogleTest finds it by argument-dependent lookup, and QString is a global type.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zorv::test {

// The entries of a package's bytes by name (empty when it cannot be read).
inline QMap<QString, QByteArray> entriesOf(const QByteArray& zip) {
    // The map sorts by name, so the order inside the archive is lost, and of two entries with the
    // same name the later one wins. An unreadable archive looks the same as one without entries.
    QMap<QString, QByteArray> out;
    const auto read = ZipEntryReader::read(zip);
    if (read.hasValue())
        for (const auto& e : read.value())
            out.insert(e.name, e.data);
    return out;
}

// Every event of the given names dispatched on a target, in order.
class Recorder : public QObject {
public:
    struct Entry {
        QString type;
        QVariantMap data;
    };
    Recorder(QObject* target, const QList<EventName>& types) {
        for (const EventName& type : types)
            EventDispatcher::instance().addEventListener(target, type, this, QStringLiteral("rec"),
                                                         [this](Event& e) {
                                                             // Type and data are copied out, so the log stays
                                                             // valid after the event is gone.
                                                             entries.append({e.type(), e.data});
                                                         });
    }
    QList<Entry> of(const QString& type) const {
        QList<Entry> out;
        for (const Entry& e : entries)
            if (e.type == type)
                out.append(e);
        return out;
    }
    int count(const QString& type) const { return static_cast<int>(of(type).size()); }
    // Without a matching event this gives an empty map, whose values read as empty strings. Check
    // count() first where an empty value would also be a plausible result.
    QVariantMap last(const QString& type) const {
        const auto all = of(type);
        return all.isEmpty() ? QVariantMap() : all.last().data;
    }
    QStringList types() const {
        QStringList out;
        for (const Entry& e : entries)
            out.append(e.type);
        return out;
    }
    // The start-up types reported, in order.
    QStringList initTypes() const {
        QStringList out;
        for (const Entry& e : of(AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE))
            out.append(e.data.value(QStringLiteral("type")).toString());
        return out;
    }
    // Public so that a test can clear it between rounds and count from zero again.
    QList<Entry> entries;
};

// A store on fresh folders, fake launch requests and native modules, a
// hand-driven monitor and a loopback document server.
class FlowTest : public testing::Test {
protected:
    // The order matters: the server must be running before its address is copied into the model,
    // and the singletons and fakes must be ready before the controller is created.
    void SetUp() override {
        server = std::make_unique<DocServer>();
        // A failure here ends SetUp early. GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(server->start());
        auto& model = ManageModel::instance();
        model.strAppType = QStringLiteral("zorv");
        model.arrDocFileExtensions = {QStringLiteral("zorv")};
        model.isIOSVersion = false;
        model.appStorageDirectory = QString();
        model.strAndroidDocsDirectoryName.clear();
        model.appBaseURL = server->baseUrl();
        // Tests begin offline; signIn() or the test itself switches this on.
        model.isNetStatus = false;
        model.strDocName.clear();
        model.strDocId.clear();
        model.signOut();
        ZorvModel::instance().hasChanges = false;
        ValidateLogin::instance().resetState();
        DocPermissionEnforcer::instance().clear();
        HttpClient::instance().cookieJar().clear();
        // Keeps a hanging request from holding up a test for the full default time. TearDown
        // restores the default.
        HttpClient::instance().setTransferTimeout(5000);

        bridge = FakeNativeBridge::install();
        ZorvMail::resetSharedContext();
        launch = FakeLaunchRequests::install();
        // The factory hands ownership to the caller and keeps a plain pointer so that a test can
        // drive the monitor. If it runs again, the pointer moves to the newest monitor.
        ReachabilityMonitor::setFactory([this] {
            auto m = std::make_unique<ManualReachabilityMonitor>(startOnline);
            monitor = m.get();
            return m;
        });
        // Remembered because makeAppFolder() replaces it for the whole process.
        appFolder = Paths::instance().appFolder();

        store = std::make_unique<AIRWebController>();
        store->setDocumentFile(QStringLiteral("content.xml"), QString());
        store->setDocumentFile(QStringLiteral("manifest.xml"), QStringLiteral("META-INF/"));
        store->setTemporaryFolder(AIRWebController::defaultTemporaryFolder());
        // Attached after the controller is built, so anything dispatched during construction is
        // not in the log.
        rec = std::make_unique<Recorder>(
            store.get(), QList<EventName>{AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE,
                                          AIRWebConstants::EVENT_NET_STATUS_CHANGE,
                                          AIRWebConstants::EVENT_DOC_XML_LOADED,
                                          AIRWebConstants::EVENT_SAVE_COMPLETE,
                                          AIRWebConstants::EVENT_SAVE_FAILED,
                                          AIRWebConstants::EVENT_DOCS_LIST_LOADED,
                                          AIRWebController::EVENT_LAUNCH_FILE_WAITING});
    }

    void TearDown() override {
        // The recorder listens on the controller and therefore goes first.
        rec.reset();
        store.reset();
        // The factory captured this fixture, so it must be gone before the fixture is destroyed.
        ReachabilityMonitor::setFactory({});
        Paths::instance().setAppFolder(appFolder);
        ValidateLogin::instance().resetState();
        DocPermissionEnforcer::instance().clear();
        ZorvMail::resetSharedContext();
        LaunchRequests::setInstance(nullptr);
        HttpClient::instance().setTransferTimeout(HttpClient::DEFAULT_TRANSFER_TIMEOUT_MS);
        server.reset();
        // Runs pending deleteLater() calls now, so that leftover objects do not live on into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString storage() { return Paths::instance().storageFolder(); }
    static QString documents() { return ManageModel::instance().docsStorageDirectory(); }
    static QString working() { return AIRWebController::defaultTemporaryFolder(); }

    // Creates missing parent folders and replaces an existing file. The assertion marks the test
    // as failed but returns only from this helper, so the caller carries on.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file and an empty one both give an empty array; tests that compare before and
    // after should first check that there is something to compare.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every file under a folder, relative, sorted.
    static QStringList filesUnder(const QString& folder) {
        QStringList out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(QDir(folder).relativeFilePath(it.next()));
        // The directory iterator promises no order, so sorting is what makes the list comparable.
        out.sort();
        return out;
    }
    // Lets the event loop run for the whole time given. Used to show that nothing further happens,
    // so it always costs the full wait.
    static void settle(int ms = 100) {
        waitFor([] { return false; }, ms);
    }

    // A package file made from parts (package path -> bytes).
    static QString makePackage(const QString& file, const QMap<QString, QByteArray>& parts) {
        // The parts are laid out in a temporary folder that disappears on return; only the packed
        // file stays. Keys may contain folders, as writeFile() creates them.
        QTemporaryDir dir;
        for (auto it = parts.begin(); it != parts.end(); ++it)
            writeFile(dir.path() + QLatin1Char('/') + it.key(), it.value());
        const auto packed = PackageZip::packToFile(dir.path(), file);
        EXPECT_TRUE(packed.ok()) << packed.error().toStdString();
        return file;
    }

    // An app package folder with config.xml (and, when given, projectResources).
    QString makeAppFolder(const QString& appurl, const QString& version) {
        // A second call replaces the earlier temporary folder, which is deleted along with its
        // files.
        appDir = std::make_unique<QTemporaryDir>();
        writeFile(appDir->path() + QStringLiteral("/config/config.xml"),
                  QStringLiteral("<?xml version=\"1.0\"?>\n<morwenhold xmlns=\"urn:x\">\n  "
                                 "<appurl>%1</appurl>\n  <resourceversion>%2</resourceversion>\n"
                                 "</morwenhold>\n")
                      .arg(appurl, version)
                      .toUtf8());
        Paths::instance().setAppFolder(appDir->path());
        return appDir->path();
    }

    // The document server knows the account and it is stored for the silent sign-in.
    void storeAccount(const QString& email, const QString& password,
                      const QString& storedPassword) {
        // The two passwords are separate so that a test can store one the server does not accept,
        // as after a password change elsewhere.
        const QString id = server->addAccount(email, password);
        auto& model = ManageModel::instance();
        // Name and id go in through the model because writeStoredAccount() is given the password
        // alone. The sign-out at the end leaves the stored account as the starting point.
        model.strUserName = email;
        model.strUserId = id;
        ValidateLogin::writeStoredAccount(storedPassword);
        model.signOut();
    }

    // Signs in on the server (a session for the document requests).
    void signIn(const QString& email = QStringLiteral("ann@example.org"),
                const QString& password = QStringLiteral("s3cret")) {
        // An account that already exists keeps its password; the one passed here is then used only
        // for the login attempt.
        if (!server->hasAccount(email))
            server->addAccount(email, password);
        ManageModel::instance().isNetStatus = true;
        bool done = false;
        // Registered before loginUser() so that the success event cannot slip past.
        EventDispatcher::instance().addEventListener(
            &ValidateLogin::instance(), QZEventConstants::EVENT_LOGIN_SUCCESS, rec.get(),
            QStringLiteral("signin"), [&done](Event&) { done = true; });
        ValidateLogin::instance().loginUser(email, password);
        ASSERT_TRUE(waitFor([&] { return done; }));
        EventDispatcher::instance().removeEventListener(&ValidateLogin::instance(),
                                                        QZEventConstants::EVENT_LOGIN_SUCCESS,
                                                        rec.get(), QStringLiteral("signin"));
    }

    std::unique_ptr<DocServer> server;
    std::unique_ptr<AIRWebController> store;
    std::unique_ptr<Recorder> rec;
    std::unique_ptr<QTemporaryDir> appDir;
    // The fixture does not delete these three. The monitor pointer stays null until the factory
    // has run and is valid only as long as the monitor's owner keeps it.
    FakeNativeBridge* bridge = nullptr;
    FakeLaunchRequests* launch = nullptr;
    ManualReachabilityMonitor* monitor = nullptr;
    // Read when the factory runs, so a change has no effect on a monitor that already exists.
    bool startOnline = false;
    QString appFolder;
};

} // namespace zorv::test
