/*
 * Runs start-up, opening and saving of presentations as chains of asynchronous steps: a step adds
 * this object as a listener on a shared service, starts the work and returns, and the handler
 * removes the listener and starts the next step. Start-up goes from the configuration through the
 * network state and the resource copy to the launch request, which may open a file. An open
 * unpacks a package into the working folder, checks permissions, then loads the parts. A save
 * writes the parts into that folder first, so they can be packed on the device even after an
 * upload has failed. Outcomes leave as events, and the flags and lists that link the steps are
 * members.
 */
#include "store/AIRWebController.h"

#include "model/AppSettings.h"
#include "model/ContentLimits.h"
#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "model/XMLLoader.h"
#include "model/ZorvModel.h"
#include "native/ZorvMail.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/native/LaunchRequests.h"
#include "store/AIRWebConstants.h"
#include "store/DocsFolderMigration.h"
#include "store/LocalDocumentList.h"
#include "store/ResourceVersionUpdate.h"
#include "store/StoreLog.h"
#include "store/package/AIRWebUtils.h"
#include "store/package/LocalPackageName.h"
#include "store/package/PackageZip.h"
#include "store/server/AppsInfoController.h"
#include "store/server/DocPermissionEnforcer.h"
#include "store/server/DocumentXMLLoader.h"
#include "store/server/ReachabilityMonitor.h"
#include "store/server/ServerPictureFetch.h"
#include "store/server/ServerPictureRecord.h"
#include "store/server/SessionConstants.h"
#include "store/server/UpdateDocumentXML.h"
#include "store/server/ValidateLogin.h"
#include "store/server/ValidateResponse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace zorv {

namespace {
const QString kConfigFile = QStringLiteral("config/config.xml");

// What a start without a sign-in needs: launchStep() copies both values to the ManageModel when it
// skips the sign-in, and uses only the name, with the stored password, when it does sign in.
struct StoredAccount {
    QString userName;
    QString userId;
};

// "userData.xml" that exists and parses; anything else is no account.
std::optional<StoredAccount> readStoredAccount() {
    const auto read = AIRWebUtils::readXMLFile(ValidateLogin::storedAccountFile());
    if (!read.hasValue())
        return std::nullopt;
    const QDomElement root = read.value().documentElement();
    if (root.isNull())
        return std::nullopt;
    return StoredAccount{Xml::child(root, ManageConstants::STR_USERINFO_NAME).text(),
                         Xml::child(root, ManageConstants::STR_USERINFO_USERID).text()};
}

// Extensions that count as a presentation when opening, listing and moving packages. The
// configured list wins; without one the result is a single entry, the application's own extension
// or, if that is empty too, APP_TYPE_ZORV.
QStringList documentExtensions() {
    const ManageModel& model = ManageModel::instance();
    if (!model.arrDocFileExtensions.isEmpty())
        return model.arrDocFileExtensions;
    const QString ext = model.appFileExtension().isEmpty() ? ManageConstants::APP_TYPE_ZORV
                                                           : model.appFileExtension();
    return {ext};
}

// The one extension used to find and name packages, as opposed to the list in
// documentExtensions(), which may accept several.
QString packageExtension() {
    const QString ext = ManageModel::instance().appFileExtension();
    return ext.isEmpty() ? ManageConstants::APP_TYPE_ZORV : ext;
}

// The text "null" counts as no id, so callers can test isEmpty() to tell a local presentation from
// a server one: "null" gives an empty string, "42" stays "42".
QString serverId() {
    const QString& id = ManageModel::instance().strDocId;
    return id == QLatin1String("null") ? QString() : id;
}
} // namespace

AIRWebController::AIRWebController(QObject* parent) : QObject(parent) {}

// The dispatcher outlives this object and would otherwise call a handler on a destroyed controller
// when a pending answer arrives.
AIRWebController::~AIRWebController() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

// The event lives on the stack for this one call, so a listener must copy whatever it wants to
// keep from it.
void AIRWebController::dispatch(const EventName& type, const QVariantMap& data) {
    UIEvent event(type, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, event);
}

// ---- working folder -----------------------------------------------------

QString AIRWebController::defaultTemporaryFolder() {
    return PackageWorkingFolder().defaultFolder();
}

const std::optional<QString>& AIRWebController::temporaryFolder() const {
    return m_working.temporaryFolder();
}

// Each open passes through here before it unpacks anything. State tied to the old presentation is
// dropped before the folder is reset, so it is gone even when false is returned.
bool AIRWebController::setTemporaryFolder(const std::optional<QString>& folder) {
    // A save whose details are still being refreshed has not been reported yet. This sends its
    // EVENT_SAVE_COMPLETE and takes the listener off the enforcer before the enforcer is cleared.
    endSavedDetailsRefresh();
    // The details and pictures of the presentation that was there go with
    // it; a server presentation opened next is asked about afresh.
    DocPermissionEnforcer::instance().clear();
    DocumentXMLLoader::instance().cancel();
    // The fetch was created for the old folder and document id, so it must go before the folder is
    // reset. Deleting a null pointer does nothing.
    delete m_pictureFetch.data();
    m_unsentPictures.clear();
    // With no own package, localSaveTarget() treats any existing namesake as unrelated. An open or
    // a successful pack sets the path again, which therefore has to happen after this call.
    m_ownPackage.clear();
    const auto reset = m_working.setTemporaryFolder(folder);
    if (reset.failed()) {
        qCDebug(lcStore).noquote() << "working folder -" << reset.error();
        return false;
    }
    return true;
}

void AIRWebController::setDocumentFile(const QString& fileName, const QString& path) {
    m_working.setDocumentFile(fileName, path);
}

const QList<PackageDocumentFile>& AIRWebController::documentFiles() const {
    return m_working.documentFiles();
}

// ---- start-up chain -----------------------------------------------------

void AIRWebController::initApplication() {
    // The chain runs once; a second call would add listeners twice and start another configuration
    // load.
    if (m_initStarted)
        return;
    m_initStarted = true;
    m_firstReportPending = true;

    ManageModel& model = ManageModel::instance();
    // Old packages are moved before anything can list or open them. A failed move is only logged
    // and start-up goes on.
    if (!model.isIOSVersion) {
        const auto moved = DocsFolderMigration::run(
            model.appStorageDirectory.path(), model.docsStorageDirectory(), documentExtensions());
        if (moved.failed())
            qCDebug(lcStore).noquote() << "moving old packages -" << moved.error();
    }
    // An open stopped half way leaves its staging folder: nothing else will.
    PackageZip::removeStaleStaging(defaultTemporaryFolder());

    m_configLoader = new XMLLoader(this);
    // The listener is added before the load starts, so an answer given from within loadXML() is
    // not missed. The other steps in this class keep the same order.
    EventDispatcher::instance().addEventListener(m_configLoader,
                                                 QZEventConstants::EVENT_XML_LOAD_COMPLETE, this,
                                                 &AIRWebController::configLoaded);
    m_configLoader->loadXML(kConfigFile);
}

void AIRWebController::configLoaded(UIEvent& event) {
    EventDispatcher::instance().removeEventListener(m_configLoader,
                                                    QZEventConstants::EVENT_XML_LOAD_COMPLETE, this,
                                                    &AIRWebController::configLoaded);
    // Start-up still has to end with a report to the shell, so a failed load continues as if the
    // server were unreachable, which leads straight to resourceCheck().
    if (event.data.value(ValidateResponse::KEY_RESULT).toString() != ManageConstants::STR_SUCCESS) {
        // No configuration: no server, no monitor.
        reachabilityResult(false);
        return;
    }
    const QDomElement root = UIEvent::element(event.data.value(QStringLiteral("xmlData")));
    // A configured server address (setting or environment) wins over the packaged one.
    QString base = AppSettings::instance().appUrl().value_or(
        Xml::child(root, QStringLiteral("appurl")).text());
    // The endpoint names, such as "getDocResource.do", have no leading slash, so the base has to
    // end in one. An empty base stays empty rather than becoming "/".
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    ManageModel::instance().appBaseURL = base;
    // Set before the monitor starts, because its first result can lead to resourceCheck(), which
    // reads this value.
    m_resourceVersion = Xml::child(root, QStringLiteral("resourceversion")).text();
    startMonitor();
}

void AIRWebController::startMonitor() {
    m_monitor = ReachabilityMonitor::create();
    m_monitor->start(QUrl(ManageModel::instance().appBaseURL),
                     [this](bool reachable) { reachabilityResult(reachable); });
}

// May be called again whenever the network state changes. The first reachable result asks for the
// applications' details and leaves resourceCheck() to their answer; other results go there
// directly. With false, true, true: the first runs the check, the second sends the request, the
// third runs the check at once.
void AIRWebController::reachabilityResult(bool reachable) {
    ManageModel::instance().isNetStatus = reachable;
    dispatch(AIRWebConstants::EVENT_NET_STATUS_CHANGE);
    if (reachable && !m_appsInfoRequested) {
        // Set before init(), so a further network change while the answer is pending does not send
        // a second request.
        m_appsInfoRequested = true;
        AppsInfoController& info = AppsInfoController::instance();
        EventDispatcher::instance().addEventListener(&info,
                                                     QZEventConstants::EVENT_APPS_INFO_COMPLETE,
                                                     this, &AIRWebController::appsInfoComplete);
        info.init();
        return;
    }
    resourceCheck();
}

void AIRWebController::appsInfoComplete(UIEvent&) {
    EventDispatcher::instance().removeEventListener(&AppsInfoController::instance(),
                                                    QZEventConstants::EVENT_APPS_INFO_COMPLETE,
                                                    this, &AIRWebController::appsInfoComplete);
    m_appsInfoAnswered = true;
    resourceCheck();
}

// Reached from the network result and from the applications' answer, possibly several times. A
// failed copy of resources is logged and does not hold up the launch.
void AIRWebController::resourceCheck() {
    const auto outcome = ResourceVersionUpdate::run(
        Paths::instance().appFolder(), ManageModel::instance().appStorageDirectory.path(),
        m_resourceVersion);
    if (outcome.failed())
        qCDebug(lcStore).noquote() << "copy resources error - " + outcome.error();

    // On the first pass the launch step is left to launchRequest(), which has the arguments. Later
    // passes find the listener installed and run the step themselves, with whatever request is
    // still pending.
    if (!m_launchListenerInstalled) {
        m_launchListenerInstalled = true;
        LaunchRequests::instance().setListener(
            this, [this](const QStringList& arguments) { launchRequest(arguments); });
        return;
    }
    launchStep();
}

// There is one slot: a newer request replaces one that has not been taken up. If a sign-in is
// running, launchStep() returns at once and silentSignInAnswer() finds the request here.
void AIRWebController::launchRequest(const QStringList& arguments) {
    m_pendingLaunch = arguments;
    launchStep();
}

// Chooses between the activation screen, a silent sign-in, the splash screen and a handed-over
// file. It may run many times, so each path has to be harmless when repeated; report() sees to
// that for the screens.
void AIRWebController::launchStep() {
    // The sign-in's answer runs the rest of the step.
    if (m_signInRunning)
        return;
    const auto account = readStoredAccount();
    if (!account) {
        notSignedIn();
        return;
    }
    ManageModel& model = ManageModel::instance();
    // The silent sign-in belongs to the first report only. Offline, or on later launch requests,
    // the stored account is taken as it is.
    if (m_firstReportPending && model.isNetStatus) {
        const auto password = ValidateLogin::storedAccountPassword();
        if (!password || password->isEmpty()) {
            // The credential store cannot give the password (locked, gone):
            // no sign-in can succeed, and the account stays for next time.
            notSignedIn();
            return;
        }
        // Set before loginUser(), so a launch request or network change that arrives before the
        // answer does not start a second sign-in.
        m_signInRunning = true;
        ValidateLogin& login = ValidateLogin::instance();
        auto& d = EventDispatcher::instance();
        d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                           &AIRWebController::silentSignInAnswer);
        d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                           &AIRWebController::silentSignInAnswer);
        login.loginUser(account->userName, *password);
        return;
    }
    model.strUserName = account->userName;
    model.strUserId = account->userId;
    ValidateLogin::instance().webEnable = true;
    // value(0) on an empty list gives an empty string, so a request without arguments counts as
    // one without a file.
    const bool filePending = m_pendingLaunch && !m_pendingLaunch->value(0).isEmpty();
    if (!filePending) {
        m_pendingLaunch.reset();
        report(AIRWebConstants::STR_SHOW_SPLASH_SCREEN);
        return;
    }
    takeUpHandedFile();
}

// Handles both login events and tells them apart by type. Only one of them arrives per sign-in, so
// both listeners are removed here; the one left over would otherwise answer the next sign-in as
// well.
void AIRWebController::silentSignInAnswer(UIEvent& event) {
    ValidateLogin& login = ValidateLogin::instance();
    auto& d = EventDispatcher::instance();
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                          &AIRWebController::silentSignInAnswer);
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                          &AIRWebController::silentSignInAnswer);
    // Cleared before any further step, since launchStep() does nothing while it is set.
    m_signInRunning = false;
    if (event.type() != QZEventConstants::EVENT_LOGIN_SUCCESS) {
        notSignedIn();
        return;
    }
    // Looked up again rather than remembered from launchStep(), because a file may have been
    // handed over while the sign-in was running.
    const bool filePending = m_pendingLaunch && !m_pendingLaunch->value(0).isEmpty();
    if (m_firstReportPending && !filePending) {
        m_pendingLaunch.reset();
        report(AIRWebConstants::STR_SHOW_SPLASH_SCREEN);
        return;
    }
    takeUpHandedFile();
}

void AIRWebController::notSignedIn() {
    // A handed-over file opens signed in or not; the sign-in can follow.
    if (m_pendingLaunch && !m_pendingLaunch->value(0).isEmpty()) {
        takeUpHandedFile();
        return;
    }
    report(AIRWebConstants::STR_SHOW_ACTIVATION_SCREEN);
}

// Turns the pending argument into a local path and opens it. A content address is resolved through
// ZorvMail, a "file:" address in upper or lower case through QUrl, and anything else is taken as a
// path already.
void AIRWebController::takeUpHandedFile() {
    const QString argument = m_pendingLaunch ? m_pendingLaunch->value(0) : QString();
    // Emptied before the open, so a later launchStep(), for example after a network change, does
    // not open the same file again.
    m_pendingLaunch.reset();
    QString path;
    if (argument.contains(QLatin1String("content://")))
        path = ZorvMail().getPath(argument);
    else if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl(argument).toLocalFile();
    else
        path = argument;
    // Without a usable file the empty type still ends start-up, so the shell is not left waiting
    // for a report.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        report(QString());
        return;
    }
    if (ZorvModel::instance().hasChanges) {
        // Never under unsaved changes: the shell asks "saveDoc" first.
        m_waitingFile = QFileInfo(path).absoluteFilePath();
        // Start-up is reported as finished first; the shell then learns of the waiting file and
        // can call openWaitingLaunchFile() once the changes are dealt with.
        report(QString());
        dispatch(EVENT_LAUNCH_FILE_WAITING, {{KEY_PATH, m_waitingFile}});
        return;
    }
    // Reported before the open begins, because initOpenFile() can fail at once and send
    // EVENT_DOC_XML_LOADED from within the call.
    report(AIRWebConstants::STR_INIT_FILE_PARAM);
    initOpenFile(QString(), true, path);
}

// Opens the file set aside by takeUpHandedFile(). It does not look at unsaved changes again, so
// the caller must have settled them. False means that nothing was waiting.
bool AIRWebController::openWaitingLaunchFile() {
    if (m_waitingFile.isEmpty())
        return false;
    // Copied and cleared first: the open sends events, and a listener that calls this method again
    // must not open the file twice.
    const QString path = m_waitingFile;
    m_waitingFile.clear();
    report(AIRWebConstants::STR_INIT_FILE_PARAM);
    initOpenFile(QString(), true, path);
    return true;
}

// Only the first report may choose a screen; later ones carry an empty type, unless a file is
// being opened. Example: a network change after the splash screen runs launchStep() again, which
// reports STR_SHOW_SPLASH_SCREEN; the flag is false by then, so the shell receives an empty type
// and stays where it is.
void AIRWebController::report(const QString& type) {
    const bool passOn = m_firstReportPending || type == AIRWebConstants::STR_INIT_FILE_PARAM;
    m_firstReportPending = false;
    dispatch(AIRWebConstants::EVENT_APPLICATION_INIT_COMPLETE,
             {{KEY_TYPE, passOn ? type : QString()}});
}

// ---- opening ------------------------------------------------------------

void AIRWebController::failOpen(const QString& msg, const QString& message) {
    // Cleared before the event goes out: a listener may start the next open from its handler, and
    // clearing the flag afterwards would undo that open's own setting.
    m_opening = false;
    QVariantMap data{{ValidateResponse::KEY_RESULT, ManageConstants::STR_FAULT}, {KEY_MSG, msg}};
    if (!message.isEmpty())
        data.insert(KEY_MESSAGE, message);
    dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, data);
}

// Like failOpen() with STR_DOC_NOT_AVAILABLE, but with KEY_REASON added, by which a listener can
// tell that the file itself was turned down from a failure elsewhere.
void AIRWebController::refuseFile(const QString& reason) {
    m_opening = false;
    dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED,
             {{ValidateResponse::KEY_RESULT, ManageConstants::STR_FAULT},
              {KEY_MSG, AIRWebConstants::STR_DOC_NOT_AVAILABLE},
              {KEY_MESSAGE, reason},
              {KEY_REASON, reason}});
}

bool AIRWebController::resetWorkingFolder() {
    return setTemporaryFolder(defaultTemporaryFolder());
}

// Looks the name up in the list built last. A name that is not listed becomes an empty path, which
// initOpenFile() answers with a fault event, so the caller still hears back.
void AIRWebController::initOpenLocalFile(const QString& fileName) {
    const QDomElement entry = LocalDocumentList::find(m_localList, fileName);
    initOpenFile(QString(), true, entry.isNull() ? QString() : LocalDocumentList::localPath(entry));
}

// Starts an open; the result arrives as EVENT_DOC_XML_LOADED, possibly before this returns. The
// flags set here are read much later, by permissionLoaded() and documentLoaded(), so they are
// reset for each open.
void AIRWebController::initOpenFile(const QString& docId, bool local, const QString& file) {
    m_opening = true;
    m_openHasDeviceCopy = false;
    m_serverCopyGone = false;
    m_openAskedForServer = !local;
    if (local) {
        // The path and extension are checked before the working folder is touched, so a wrong file
        // leaves the presentation that is open now in place.
        const QFileInfo info(file);
        if (file.isEmpty() || !info.isFile()) {
            failOpen(AIRWebConstants::STR_DOC_NOT_AVAILABLE,
                     QStringLiteral("No presentation package at %1").arg(file));
            return;
        }
        // suffix() is the text after the last dot: for "talk.v2.abc" it compares "abc".
        if (!documentExtensions().contains(info.suffix())) {
            refuseFile(QStringLiteral("\u201C%1\u201D is not a Zorv presentation: its name does "
                                      "not end in .%2.")
                           .arg(info.fileName(), packageExtension()));
            return;
        }
        openPackageFile(info.absoluteFilePath());
        return;
    }
    // The folder is emptied even when the device has no copy; parts of the previous presentation
    // would otherwise mix with those of this one.
    if (!resetWorkingFolder()) {
        failOpen(AIRWebConstants::STR_DOC_NOT_AVAILABLE,
                 QStringLiteral("The working folder cannot be emptied"));
        return;
    }
    // The device's copy is found by the server id, whatever its name; its
    // edits are kept unless the server holds a newer version.
    ManageModel& model = ManageModel::instance();
    const QString copy =
        LocalPackageName::findByServerId(model.docsStorageDirectory(), docId, packageExtension());
    if (!copy.isEmpty()) {
        const auto unpacked = AIRWebUtils::doFileUnzip(copy, *m_working.temporaryFolder());
        if (unpacked.failed()) {
            refuseFile(unpacked.error());
            return;
        }
        model.strDocName = QFileInfo(copy).fileName();
        m_ownPackage = QFileInfo(copy).absoluteFilePath();
        // Tells permissionLoaded() that there is something to open if the server no longer has the
        // document, and documentLoaded() that two copies were in play.
        m_openHasDeviceCopy = true;
    }
    checkPermissions(docId);
}

// Opens a package whose server id, if it has one, is not known yet, hence the empty id for
// checkPermissions(). Expects an absolute path that has already been checked.
void AIRWebController::openPackageFile(const QString& path) {
    if (!resetWorkingFolder()) {
        failOpen(AIRWebConstants::STR_DOC_NOT_AVAILABLE,
                 QStringLiteral("The working folder cannot be emptied"));
        return;
    }
    ManageModel::instance().strDocName = QFileInfo(path).fileName();
    const auto unpacked = AIRWebUtils::doFileUnzip(path, *m_working.temporaryFolder());
    if (unpacked.failed()) {
        refuseFile(unpacked.error());
        return;
    }
    m_openHasDeviceCopy = true;
    // Set after the reset, which clears it, and only once the package has unpacked. From here on a
    // local save may replace this file instead of taking a new name.
    m_ownPackage = path;
    checkPermissions(QString());
}

void AIRWebController::checkPermissions(const QString& docId) {
    // The refresh after a save listens for the same event on the same enforcer. Left in place, its
    // handler would take this open's answer for its own.
    endSavedDetailsRefresh();
    DocPermissionEnforcer& enforcer = DocPermissionEnforcer::instance();
    EventDispatcher::instance().addEventListener(&enforcer,
                                                 AIRWebConstants::EVENT_PERMISSION_LOADED, this,
                                                 &AIRWebController::permissionLoaded);
    // An empty id is passed as no value, which is the case for a package file and for a copy whose
    // server document is gone.
    enforcer.getDocumentPermissions(docId.isEmpty() ? std::nullopt : std::optional<QString>(docId));
}

// Second step of an open: success leads to loading the parts; a fault either ends the open or,
// once at most, retries with the device's copy alone.
void AIRWebController::permissionLoaded(UIEvent& event) {
    DocPermissionEnforcer& enforcer = DocPermissionEnforcer::instance();
    // Removed first, because openWithoutServerCopy() below may call checkPermissions() and add it
    // again for a second round.
    EventDispatcher::instance().removeEventListener(&enforcer,
                                                    AIRWebConstants::EVENT_PERMISSION_LOADED, this,
                                                    &AIRWebController::permissionLoaded);
    const QVariantMap data = event.data;
    if (ValidateResponse::isSuccess(data)) {
        // Either right is enough: a public presentation opens without a read permission of its
        // own.
        if (!enforcer.isRead() && !enforcer.isPublic()) {
            failOpen(AIRWebConstants::STR_NO_READ_PERMISSION);
            return;
        }
        m_openDocId = data.value(DocPermissionEnforcer::KEY_DOC_ID).toString();
        // Without an id nothing can come from the server, whatever the update flag says.
        m_openFromServer =
            !m_openDocId.isEmpty() && data.value(DocPermissionEnforcer::KEY_SERVER_UPDATE).toBool();
        loadRegisteredFiles(m_openDocId, m_openFromServer);
        return;
    }
    // A missing document is not an error if the device has a copy. m_serverCopyGone limits this to
    // one retry: a second "not found" falls through to the plain fault, so the two methods cannot
    // call each other endlessly.
    const QString code = ValidateResponse::xmlResult(data).attribute(QStringLiteral("code"));
    if (code == SessionConstants::STR_RESPONSE_CODE_DOCUMENT_NOT_FOUND && m_openHasDeviceCopy &&
        !m_serverCopyGone)
        openWithoutServerCopy();
    else if (code == SessionConstants::STR_RESPONSE_CODE_NO_PERMISSION)
        failOpen(AIRWebConstants::STR_NO_READ_PERMISSION);
    else
        failOpen(AIRWebConstants::STR_DOC_NOT_AVAILABLE,
                 data.value(ValidateResponse::KEY_MESSAGE).toString());
}

// Turns the unpacked copy into a local presentation by removing what ties it to the server, then
// repeats the permission check without an id.
void AIRWebController::openWithoutServerCopy() {
    m_serverCopyGone = true;
    const QDir working(*m_working.temporaryFolder());
    for (const QString& serverPart :
         {DocPermissionEnforcer::FILE_DOC_INFO, ServerPictureRecord::FILE_NAME}) {
        // A file that is absent is fine. One that cannot be removed ends the open, as the
        // presentation would still carry its server details.
        if (working.exists(serverPart) && !QFile::remove(working.filePath(serverPart))) {
            failOpen(AIRWebConstants::STR_DOC_NOT_AVAILABLE,
                     QStringLiteral("%1 cannot be removed").arg(serverPart));
            return;
        }
    }
    DocPermissionEnforcer::instance().clear();
    ManageModel::instance().strDocId.clear();
    checkPermissions(QString());
}

// Third step of an open. The id may be empty, and serverUpdate is then false, as
// permissionLoaded() works both out together.
void AIRWebController::loadRegisteredFiles(const QString& docId, bool serverUpdate) {
    DocumentXMLLoader& loader = DocumentXMLLoader::instance();
    EventDispatcher::instance().addEventListener(&loader, AIRWebConstants::EVENT_DOC_XML_LOADED,
                                                 this, &AIRWebController::documentLoaded);
    loader.initLoad(docId, m_working.documentFiles(), serverUpdate);
}

void AIRWebController::documentLoaded(UIEvent& event) {
    EventDispatcher::instance().removeEventListener(&DocumentXMLLoader::instance(),
                                                    AIRWebConstants::EVENT_DOC_XML_LOADED, this,
                                                    &AIRWebController::documentLoaded);
    const QVariantMap data = event.data;
    // Passed on unchanged rather than through failOpen(), which would replace the fault's type and
    // message with its own keys.
    if (data.value(ValidateResponse::KEY_TYPE).toString() == ContentLimits::STR_FAULT_TYPE) {
        // Content past its bounds: the shell shows the loader's own message.
        m_opening = false;
        dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, data);
        return;
    }
    if (!ValidateResponse::isSuccess(data)) {
        failOpen(AIRWebConstants::STR_DOC_NOT_AVAILABLE,
                 data.value(ValidateResponse::KEY_MESSAGE).toString());
        return;
    }
    // May set an empty id, which makes later saves treat the presentation as local.
    ManageModel::instance().strDocId = m_openDocId;
    // Done only for parts from the server. Parts from the device may name pictures the server
    // never received, and recording those would keep them from being uploaded.
    if (m_openFromServer)
        recordPicturesOfServerParts();
    m_opening = false;
    startPictureFetch();
    QVariantMap loaded{{ValidateResponse::KEY_RESULT, ManageConstants::STR_SUCCESS},
                       {KEY_XML_DATA, data.value(KEY_XML_DATA)}};
    // At most one mark is set. A copy whose server document is gone says so; a device copy
    // replaced by newer server parts gives STR_COPY_SERVER; a document asked for by id but opened
    // from the device gives STR_COPY_DEVICE. A plain local package, or a document with no device
    // copy, gets none.
    if (m_serverCopyGone)
        loaded.insert(KEY_SERVER_COPY_GONE, true);
    else if (m_openHasDeviceCopy && m_openFromServer)
        loaded.insert(KEY_OPENED_COPY, STR_COPY_SERVER);
    else if (m_openHasDeviceCopy && m_openAskedForServer && !m_openDocId.isEmpty())
        loaded.insert(KEY_OPENED_COPY, STR_COPY_DEVICE); // asked for the server's, the device's won
    dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, loaded);
}

void AIRWebController::recordPicturesOfServerParts() {
    // Parts that came from the server: it holds every picture they name.
    const QString working = *m_working.temporaryFolder();
    const auto written =
        ServerPictureRecord::write(working, ServerPictureRecord::namedPictures(working));
    // A failed write does not stop the open. A picture missing from the record is at worst
    // uploaded again by the next server save.
    if (written.failed())
        qCDebug(lcStore).noquote() << "server picture record -" << written.error();
}

// Does nothing for a local presentation or without a network. Otherwise the fetch runs on after
// the open has been reported, until it ends or setTemporaryFolder() deletes it.
void AIRWebController::startPictureFetch() {
    if (m_openDocId.isEmpty() || !ManageModel::instance().isNetStatus)
        return;
    const QString working = *m_working.temporaryFolder();
    auto* fetch = new ServerPictureFetch(working, m_openDocId,
                                         ServerPictureRecord::namedPictures(working), this);
    m_pictureFetch = fetch;
    fetch->start();
}

// ---- saving -------------------------------------------------------------

QList<PackageFileEntry>
AIRWebController::picturesTheServerLacks(const QList<PackageFileEntry>& uploads) const {
    // Starts from the pictures the parts name and leaves out those already in the upload, those
    // recorded as on the server and those with no file here. Example: of a, b, c and d, with a in
    // uploads, b recorded and c without a file, only d is returned.
    const QString working = *m_working.temporaryFolder();
    const QStringList onServer = ServerPictureRecord::read(working);
    QList<PackageFileEntry> missing;
    for (const QString& path : ServerPictureRecord::namedPictures(working)) {
        const bool listed = std::any_of(uploads.cbegin(), uploads.cend(),
                                        [&](const auto& e) { return e.fileName == path; });
        if (listed || onServer.contains(path))
            continue;
        // A path that does not resolve to a place under the working folder is skipped as well.
        const auto file = Paths::resolveUnder(working, path);
        if (!file || !QFileInfo(*file).isFile())
            continue; // never here: the server's own, fetched when shown
        const auto bytes = AIRWebUtils::readBytes(*file);
        if (bytes.hasValue())
            missing.append({path, bytes.value()});
    }
    return missing;
}

// Records the pictures among the first sentCount uploads, which relies on m_changedEntries being
// in upload order and not yet cleared by forgetSave(). Document parts are passed over. Example:
// with a part, p1 and p2 uploaded and a count of 2, only p1 is added.
void AIRWebController::recordSentPictures(int sentCount) {
    const QString working = *m_working.temporaryFolder();
    QStringList onServer = ServerPictureRecord::read(working);
    for (int i = 0; i < sentCount && i < m_changedEntries.size(); ++i) {
        const QString& name = m_changedEntries.at(i).fileName;
        if (!m_partNames.contains(name) && !onServer.contains(name))
            onServer.append(name);
    }
    const auto written = ServerPictureRecord::write(working, onServer);
    if (written.failed())
        qCDebug(lcStore).noquote() << "server picture record -" << written.error();
}

// Ends a save that failed on this device, adding the notice key that a server fault does not get
// here.
void AIRWebController::failLocalSave(const QString& message) {
    QVariantMap data = ValidateResponse::fault(STR_LOCAL_SAVE_FAILURE, message);
    data.insert(KEY_NOTICE, STR_NOTICE_SAVE_FAILED);
    qCDebug(lcStore).noquote() << "save failed -" << message;
    endSave(AIRWebConstants::EVENT_SAVE_FAILED, data);
}

// Leaves m_unsentPictures alone, since the next server save still has to send them.
void AIRWebController::forgetSave() {
    m_callback = QVariant();
    m_callbackArgs.clear();
    m_changedEntries.clear();
}

// The save is forgotten before the event goes out, so a listener that starts another save from its
// handler does not have that save's state wiped. Data taken from the members must be put into the
// map beforehand.
void AIRWebController::endSave(const EventName& type, const QVariantMap& data) {
    forgetSave();
    dispatch(type, data);
}

void AIRWebController::initFileSave(bool asNew, bool serverSave, const QString& name,
                                    const QList<PackageFileEntry>& entries,
                                    const QList<PackageFileEntry>& changedEntries,
                                    const QVariant& funcCallBack,
                                    const QVariantList& arrCallBackArgs) {
    Q_UNUSED(asNew);
    // Answered with a direct event and not through failLocalSave(), whose endSave() would discard
    // the callback and entries of the save that is still running.
    if (isSaving()) {
        QVariantMap data = ValidateResponse::fault(STR_LOCAL_SAVE_FAILURE,
                                                   QStringLiteral("Another save is running"));
        data.insert(KEY_NOTICE, STR_NOTICE_SAVE_FAILED);
        dispatch(AIRWebConstants::EVENT_SAVE_FAILED, data);
        return;
    }
    // Kept in members because the answer to a server save comes later; the name is needed again if
    // that save ends up on the device.
    m_callback = funcCallBack;
    m_callbackArgs = arrCallBackArgs;
    m_changedEntries = changedEntries;
    m_saveName = name;
    // Both ways of saving need the parts in the folder: packing reads them from there, and so does
    // the fallback after a failed upload.
    if (!writeParts(entries))
        return;
    if (serverSave)
        startServerSave(entries, changedEntries);
    else
        saveOnDevice(name);
}

// Stops at the first entry that cannot be written; those before it stay written. When it returns
// false, EVENT_SAVE_FAILED has already been sent, so the caller just returns.
bool AIRWebController::writeParts(const QList<PackageFileEntry>& entries) {
    if (!m_working.temporaryFolder()) {
        failLocalSave(QStringLiteral("There is no working folder"));
        return false;
    }
    const QString working = *m_working.temporaryFolder();
    for (const PackageFileEntry& entry : entries) {
        const auto written = entry.writeInto(working);
        if (written.failed()) {
            failLocalSave(written.error());
            return false;
        }
    }
    return true;
}

QList<PackageFileEntry>
AIRWebController::serverUploads(const QList<PackageFileEntry>& changedEntries) const {
    // Joins three sources, the earlier one winning when a name occurs twice: this save's changes,
    // pictures left from a failed upload, then pictures the server was never given. A picture
    // changed again since the failure therefore goes up with its new bytes, not the old ones.
    QList<PackageFileEntry> uploads = changedEntries;
    for (const PackageFileEntry& picture : m_unsentPictures) {
        const bool listed = std::any_of(uploads.cbegin(), uploads.cend(), [&](const auto& e) {
            return e.fileName == picture.fileName;
        });
        if (!listed)
            uploads.append(picture);
    }
    uploads += picturesTheServerLacks(uploads);
    return uploads;
}

void AIRWebController::startServerSave(const QList<PackageFileEntry>& entries,
                                       const QList<PackageFileEntry>& changedEntries) {
    // Names of the document parts, by which the handlers later tell parts from pictures in the
    // upload list.
    m_partNames.clear();
    for (const PackageFileEntry& entry : entries)
        m_partNames.append(entry.fileName);
    const QList<PackageFileEntry> uploads = serverUploads(changedEntries);
    // Replaced by the full upload list, so that the accepted count of a failed save can be used as
    // an index into it.
    m_changedEntries = uploads;
    auto* save = new UpdateDocumentXML(this);
    m_serverSave = save;
    auto& d = EventDispatcher::instance();
    d.addEventListener(save, AIRWebConstants::EVENT_SAVE_COMPLETE, this,
                       &AIRWebController::serverSaveComplete);
    d.addEventListener(save, AIRWebConstants::EVENT_SAVE_FAILED, this,
                       &AIRWebController::serverSaveFailed);
    save->saveAllChanges(ManageModel::instance().strDocId, uploads);
}

void AIRWebController::saveOnDevice(const QString& name) {
    const auto packed = packOnDevice(name);
    if (packed.failed()) {
        failLocalSave(packed.error());
        return;
    }
    ManageModel& model = ManageModel::instance();
    // Built before endSave(), which clears the callback it copies.
    QVariantMap data = deviceSaveReport();
    const QString fileName = QFileInfo(*packed).fileName();
    data.insert(KEY_FILE_NAME, fileName);
    // Both names go through validateDocName(), so they compare in the same form.
    const QString asked = model.validateDocName(name);
    const QString savedAs = model.validateDocName(fileName);
    if (savedAs != asked) {
        data.insert(KEY_SAVED_AS, savedAs);
        // True when the name asked for was usable as a file name, so it changed because another
        // package has it; false when it had to be altered to be usable at all.
        data.insert(KEY_NAME_TAKEN, LocalPackageName::fileSafe(asked) == asked);
        // A local presentation now is that package; its next save goes there
        // too. A server presentation keeps the server's name.
        if (serverId().isEmpty())
            model.strDocName = savedAs;
    }
    endSave(AIRWebConstants::EVENT_SAVE_COMPLETE, data);
}

// Shared by the device save and by the fallback after a failed server save. It sends no event; the
// caller decides what to report.
Result<QString> AIRWebController::packOnDevice(const QString& name) {
    ManageModel& model = ManageModel::instance();
    const QString working = *m_working.temporaryFolder();
    // No target also results when there is no documents folder.
    const std::optional<QString> target = localSaveTarget(name);
    if (!target)
        return Result<QString>::fail(
            QStringLiteral("\"%1\" cannot be used as a file name").arg(name));
    const QString fileName = QFileInfo(*target).fileName();
    const auto packed = PackageZip::packToFile(working, *target);
    if (packed.failed())
        return packed;
    // Set only after the package is written: the next local save then replaces it, while a failed
    // one leaves the earlier package as the own one.
    m_ownPackage = *target;
    // Keeps the built list current without a rebuild. A replaced package already has its entry,
    // and if no list has been built there is nothing to add to.
    if (!m_localList.isNull() && LocalDocumentList::find(m_localList, fileName).isNull())
        LocalDocumentList::documents(m_localList)
            .appendChild(
                LocalDocumentList::entry(m_localList, QFileInfo(*target), model.strUserName));
    return packed;
}

// For a local presentation only the callback values are given. A server presentation adds that it
// was saved on the device and how many pictures it names have no file here, as the package goes
// without them.
QVariantMap AIRWebController::deviceSaveReport() const {
    QVariantMap data{{KEY_FUNC_CALLBACK, m_callback}, {KEY_CALLBACK_ARGS, m_callbackArgs}};
    if (serverId().isEmpty())
        return data;
    const QString working = *m_working.temporaryFolder();
    data.insert(KEY_SAVED_ON, STR_SAVED_ON_DEVICE);
    data.insert(KEY_MISSING_PICTURES, int(ServerPictureFetch::missingIn(
                                              working, ServerPictureRecord::namedPictures(working))
                                              .size()));
    return data;
}

// Decides whether a failed upload is kept as a package: yes if the server gave no answer element,
// or for the four fault types below. Any other refusal is reported as a failed save.
bool AIRWebController::keptOnDeviceInstead(const QVariantMap& result) {
    const QString type = result.value(ValidateResponse::KEY_TYPE).toString();
    return ValidateResponse::xmlResult(result).isNull() ||
           type == ValidateResponse::STR_INTERNET_FAILURE ||
           type == ValidateResponse::STR_SESSION_TIME_OUT ||
           type == ValidateResponse::STR_DUPLICATE_LOGIN ||
           type == ValidateResponse::STR_CONSTRAINT_VIOLATION;
}

// Picks the package path for a save, or no value when the name cannot be used or there is no
// documents folder.
std::optional<QString> AIRWebController::localSaveTarget(const QString& name) const {
    const ManageModel& model = ManageModel::instance();
    const QString documents = model.docsStorageDirectory();
    if (documents.isEmpty())
        return std::nullopt;
    const QString stem = model.validateDocName(name);
    if (!serverId().isEmpty()) {
        // A server presentation's name is the server's: kept for display, made
        // file-safe for the package, which never replaces an unrelated one.
        return LocalPackageName::forServerPresentation(documents, stem, serverId(),
                                                       packageExtension());
    }
    // A separator in a local name would point into another folder: "a/b" is refused. Server names
    // skip this check because they are made file-safe above.
    if (stem.trimmed().isEmpty() || stem.contains(QLatin1Char('/')) ||
        stem.contains(QLatin1Char('\\')))
        return std::nullopt;
    // Only the package this presentation came from or was saved to may be
    // replaced; a namesake (a file handed over from elsewhere, a package made
    // since) keeps its bytes and the save takes the next free name.
    return LocalPackageName::firstFree(
        documents, stem, packageExtension(),
        [this](const QString& file) { return LocalPackageName::sameFile(file, m_ownPackage); });
}

// Safe to call twice. The object is removed with deleteLater() because this runs inside an event
// it is still sending, and deleting it at once would destroy it under its own call.
void AIRWebController::finishServerSave() {
    if (m_serverSave) {
        EventDispatcher::instance().removeAllListenersOn(m_serverSave);
        m_serverSave->deleteLater();
        m_serverSave = nullptr;
    }
}

void AIRWebController::serverSaveComplete(UIEvent&) {
    finishServerSave();
    m_unsentPictures.clear();
    // Needs the upload list, so it comes before forgetSave(), as do the two values read below it.
    recordSentPictures(int(m_changedEntries.size()));
    const QVariantMap data{{KEY_FUNC_CALLBACK, m_callback}, {KEY_CALLBACK_ARGS, m_callbackArgs}};
    const bool sent = !m_changedEntries.isEmpty();
    forgetSave();
    // If nothing was uploaded or there is no server id, there are no new details to ask for and
    // the save is reported at once.
    if (!sent || serverId().isEmpty()) {
        dispatch(AIRWebConstants::EVENT_SAVE_COMPLETE, data);
        return;
    }
    // The report is held until the details are refreshed; savedDetailsLoaded() sends it, or the
    // next open or folder change if that comes first.
    m_savedReport = data;
    m_refreshingDetails = true;
    DocPermissionEnforcer& enforcer = DocPermissionEnforcer::instance();
    EventDispatcher::instance().addEventListener(&enforcer,
                                                 AIRWebConstants::EVENT_PERMISSION_LOADED, this,
                                                 &AIRWebController::savedDetailsLoaded);
    enforcer.getDocumentPermissions(serverId());
}

void AIRWebController::savedDetailsLoaded(UIEvent& event) {
    // The parts are on the server whatever the details say: the save stands.
    if (!ValidateResponse::isSuccess(event.data))
        qCWarning(lcStore).noquote() << "the saved presentation's details cannot be refreshed -"
                                     << event.data.value(ValidateResponse::KEY_MESSAGE).toString();
    endSavedDetailsRefresh();
}

// Sends the held report exactly once, and does nothing when no refresh is running, so callers need
// not check.
void AIRWebController::endSavedDetailsRefresh() {
    if (!m_refreshingDetails)
        return;
    // Cleared before the event, and the report is moved out of its member as well, so a listener
    // that opens a presentation from its handler comes back here without sending it again.
    m_refreshingDetails = false;
    DocPermissionEnforcer& enforcer = DocPermissionEnforcer::instance();
    EventDispatcher::instance().removeEventListener(&enforcer,
                                                    AIRWebConstants::EVENT_PERMISSION_LOADED, this,
                                                    &AIRWebController::savedDetailsLoaded);
    dispatch(AIRWebConstants::EVENT_SAVE_COMPLETE, std::exchange(m_savedReport, {}));
}

void AIRWebController::serverSaveFailed(UIEvent& event) {
    const QVariantMap result = event.data;
    // Read before finishServerSave(), which lets go of the object.
    const int accepted = m_serverSave ? m_serverSave->acceptedCount() : 0;
    finishServerSave();
    recordSentPictures(accepted);
    // Pictures count as sent only once the server accepted their batch.
    m_unsentPictures.clear();
    // Example: with a part, p1, p2 and p3 uploaded and 2 accepted, p1 has been recorded as sent,
    // while p2 and p3 are kept for serverUploads() to add to the next save.
    for (int i = accepted; i < m_changedEntries.size(); ++i)
        if (!m_partNames.contains(m_changedEntries.at(i).fileName))
            m_unsentPictures.append(m_changedEntries.at(i));
    if (keptOnDeviceInstead(result)) {
        // The edits are in the working folder: the package on the device
        // holds them until the server takes them.
        const auto packed = packOnDevice(m_saveName);
        if (packed.ok()) {
            // Reported as complete, since the edits are kept. If the server did answer, its type
            // and message go along as KEY_SERVER_REFUSAL, so the shell can still say why they are
            // not there.
            QVariantMap data = deviceSaveReport();
            if (!ValidateResponse::xmlResult(result).isNull())
                data.insert(KEY_SERVER_REFUSAL,
                            QVariantMap{{ValidateResponse::KEY_TYPE,
                                         result.value(ValidateResponse::KEY_TYPE)},
                                        {ValidateResponse::KEY_MESSAGE,
                                         result.value(ValidateResponse::KEY_MESSAGE)}});
            endSave(AIRWebConstants::EVENT_SAVE_COMPLETE, data);
            return;
        }
        qCWarning(lcStore).noquote() << "the device's copy cannot be written -" << packed.error();
    }
    // Carries the server's result even when packing failed too; that second error is only logged.
    endSave(AIRWebConstants::EVENT_SAVE_FAILED, result);
}

// ---- local document list ------------------------------------------------

void AIRWebController::getRecentDocumentsList() {
    ManageModel& model = ManageModel::instance();
    // This document stays private to the controller: packOnDevice() adds entries to it and
    // initOpenLocalFile() searches it. Listeners get the copy, so their changes do not reach it.
    m_localList = LocalDocumentList::build(model.docsStorageDirectory(), documentExtensions(),
                                           model.strUserName);
    // The copy's document lives until the next build, so the element handed
    // out keeps it.
    m_listCopy = m_localList.cloneNode(true).toDocument();
    dispatch(AIRWebConstants::EVENT_DOCS_LIST_LOADED,
             {{KEY_XML, UIEvent::element(m_listCopy.documentElement())}});
}

// Unlike the event, this returns an element of the working list itself; QDom elements share their
// data, so a change made through it alters the list.
QDomElement AIRWebController::localDocumentList() const {
    return m_localList.documentElement();
}

} // namespace zorv
