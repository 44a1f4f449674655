#pragma once

#include "platform/EventName.h"
#include "platform/Result.h"
#include "store/package/PackageFileEntry.h"
#include "store/package/PackageWorkingFolder.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace zorv {

class Event;
class ReachabilityMonitor;
class UIEvent;
class ServerPictureFetch;
class UpdateDocumentXML;
class XMLLoader;

// The document store: the start-up chain (old docs/ packages, configuration,
// reachability, apps info, resource copy, launch requests, silent sign-in),
// opening a presentation into the working folder, saving it into its package
// or to the server, and the local document list.
//
// Every report is a UIEvent dispatched on the store (names in AIRWebConstants
// and below). Opens of local packages and local saves report before the call
// returns: add listeners first.
//   "applicationInitComplete" {type}: a start-up type.
//   "netStatusChange" {}: ManageModel::isNetStatus holds the new result.
//   "docXMLLoaded" {result "Success", xmlData {"/content.xml": text or none,
//       "/META-INF/manifest.xml": ...}} or {result "Fault", msg "noPermission"
//       | "docNotAvailable", message: why (e.g. the zip reader's message),
//       reason: set when the file itself was refused (not a package, damaged,
//       past its bounds), in words for the user}.
//       A server presentation that has a copy on the device also carries
//       openedCopy: "server" (the server's copy is newer and opened) or, for
//       an open asked of the server, "device" (the device's copy is as new
//       as the server's, and it opened with the edits saved on the device).
//       A package whose presentation the server no longer has opens as a
//       presentation of the device, with serverCopyGone true.
//   "saveComplete" {funcCallBack, arrCallBackArgs}: handed back unchanged;
//       a local save also names its package file (fileName) and, when that
//       is not the name asked for, the name it was saved under (savedAs) and
//       whether that is because another package has the name (nameTaken;
//       otherwise the name cannot be a file name as it stands).
//       A server presentation whose save went into its package on the
//       device (offline, the server out of reach, or the server refusing the
//       session) also carries savedOn "device", missingPictures (how many
//       pictures it names are not on the device; the package keeps their
//       references) and, when the server refused, serverRefusal {type,
//       message}.
//   "saveFailed" {result "Fault", type, message, ...}: a server failure
//       carries the server client's result object; a local write failure has
//       type "localSaveFailure" and notice "savefailed".
//   "docsListLoaded" {xml: the list's root element (a copy)}.
//   "launchFileWaiting" {path}: a file was handed over while the open
//       presentation has unsaved changes; nothing was touched. The shell asks
//       "saveDoc" and then calls openWaitingLaunchFile() (after saving, or
//       at once for No) or dropWaitingLaunchFile().
class AIRWebController : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_LAUNCH_FILE_WAITING = name(u"launchFileWaiting");
    inline static const QString STR_LOCAL_SAVE_FAILURE = QStringLiteral("localSaveFailure");
    inline static const QString STR_NOTICE_SAVE_FAILED = QStringLiteral("savefailed");

    inline static const QString KEY_TYPE = QStringLiteral("type");
    inline static const QString KEY_MSG = QStringLiteral("msg");
    inline static const QString KEY_MESSAGE = QStringLiteral("message");
    inline static const QString KEY_REASON = QStringLiteral("reason");
    inline static const QString KEY_XML_DATA = QStringLiteral("xmlData");
    inline static const QString KEY_FUNC_CALLBACK = QStringLiteral("funcCallBack");
    inline static const QString KEY_CALLBACK_ARGS = QStringLiteral("arrCallBackArgs");
    inline static const QString KEY_NOTICE = QStringLiteral("notice");
    inline static const QString KEY_PATH = QStringLiteral("path");
    inline static const QString KEY_XML = QStringLiteral("xml");
    inline static const QString KEY_OPENED_COPY = QStringLiteral("openedCopy");
    inline static const QString STR_COPY_DEVICE = QStringLiteral("device");
    inline static const QString STR_COPY_SERVER = QStringLiteral("server");
    inline static const QString KEY_SERVER_COPY_GONE = QStringLiteral("serverCopyGone");
    inline static const QString KEY_SAVED_ON = QStringLiteral("savedOn");
    inline static const QString STR_SAVED_ON_DEVICE = QStringLiteral("device");
    inline static const QString KEY_MISSING_PICTURES = QStringLiteral("missingPictures");
    inline static const QString KEY_SERVER_REFUSAL = QStringLiteral("serverRefusal");
    inline static const QString KEY_FILE_NAME = QStringLiteral("fileName");
    inline static const QString KEY_SAVED_AS = QStringLiteral("savedAs");
    inline static const QString KEY_NAME_TAKEN = QStringLiteral("nameTaken");

    explicit AIRWebController(QObject* parent = nullptr);
    ~AIRWebController() override;

    // ---- working folder and registered package files
    // "veskTemp" under ManageModel::appStorageDirectory.
    static QString defaultTemporaryFolder();
    const std::optional<QString>& temporaryFolder() const;
    // Resets the working folder (deleted, then the given folder created
    // empty) and forgets the server details and unsent pictures of the
    // presentation that was there. False when the folder could not be reset.
    bool setTemporaryFolder(const std::optional<QString>& folder);
    void setDocumentFile(const QString& fileName, const QString& path);
    const QList<PackageDocumentFile>& documentFiles() const;

    // ---- start-up
    // Starts the chain once; reports arrive as "applicationInitComplete".
    void initApplication();
    QString resourceVersion() const { return m_resourceVersion; }

    // A handed-over file held back by unsaved changes ("launchFileWaiting").
    bool hasWaitingLaunchFile() const { return !m_waitingFile.isEmpty(); }
    QString waitingLaunchFile() const { return m_waitingFile; }
    // Reports "initFileParam" and opens the waiting file; false when none waits.
    bool openWaitingLaunchFile();
    void dropWaitingLaunchFile() { m_waitingFile.clear(); }

    // ---- opening
    // A server presentation (local false, docId given; only while online), or
    // a package file (local true, no id, file = its path).
    void initOpenFile(const QString& docId, bool local, const QString& file = {});
    // The package of the local document list whose name is fileName.
    void initOpenLocalFile(const QString& fileName);

    // ---- saving
    // entries: the parts written into the working folder, in order.
    // changedEntries: what goes to the server when serverSave is set (the
    // parts followed by the pictures added since the last save).
    void initFileSave(bool asNew, bool serverSave, const QString& name,
                      const QList<PackageFileEntry>& entries,
                      const QList<PackageFileEntry>& changedEntries,
                      const QVariant& funcCallBack = {}, const QVariantList& arrCallBackArgs = {});
    bool isSaving() const { return !m_serverSave.isNull(); }
    // Pictures of a failed server save; they go up with the next one.
    const QList<PackageFileEntry>& unsentPictures() const { return m_unsentPictures; }

    // ---- local document list
    // Builds the list and dispatches "docsListLoaded" before it returns.
    void getRecentDocumentsList();
    // The store's own copy; null before the first build.
    QDomElement localDocumentList() const;

private:
    // start-up chain
    void configLoaded(UIEvent& event);
    void startMonitor();
    void reachabilityResult(bool reachable);
    void appsInfoComplete(UIEvent& event);
    void resourceCheck();
    void launchRequest(const QStringList& arguments);
    void launchStep();
    void silentSignInAnswer(UIEvent& event);
    // No account, or no sign-in: the handed-over file if one waits, else
    // "showActivationScreen".
    void notSignedIn();
    void takeUpHandedFile();
    void report(const QString& type);

    // opening
    void openPackageFile(const QString& path);
    void checkPermissions(const QString& docId);
    void permissionLoaded(UIEvent& event);
    void loadRegisteredFiles(const QString& docId, bool serverUpdate);
    void documentLoaded(UIEvent& event);
    void failOpen(const QString& msg, const QString& message = {});
    // The open ends because the file itself cannot be a presentation.
    void refuseFile(const QString& reason);
    bool resetWorkingFolder();
    // The server no longer has the presentation of the package that was
    // unpacked: its server parts go and it opens as the device's own.
    void openWithoutServerCopy();
    void recordPicturesOfServerParts();

    // saving
    void failLocalSave(const QString& message);
    // The save's callback and entries are let go (before the report goes out,
    // since a listener may start the next save).
    void forgetSave();
    void endSave(const EventName& type, const QVariantMap& data);
    // Writes the parts into the working folder; false (and the save reported
    // failed) when one cannot be written.
    bool writeParts(const QList<PackageFileEntry>& entries);
    // The changed entries followed by the pictures the server still lacks.
    QList<PackageFileEntry> serverUploads(const QList<PackageFileEntry>& changedEntries) const;
    void startServerSave(const QList<PackageFileEntry>& entries,
                         const QList<PackageFileEntry>& changedEntries);
    // Packs the working folder on the device and reports "saveComplete".
    void saveOnDevice(const QString& name);
    // Packs the working folder into the presentation's package on the device.
    Result<QString> packOnDevice(const QString& name);
    // What "saveComplete" carries for a save that went into the package.
    QVariantMap deviceSaveReport() const;
    // A failed server save that the device's package can hold instead: the
    // server out of reach, or the session refused.
    static bool keptOnDeviceInstead(const QVariantMap& result);
    void startPictureFetch();
    // Where a local save of the presentation named name goes; none for a
    // name that cannot be a file name.
    std::optional<QString> localSaveTarget(const QString& name) const;
    void serverSaveComplete(UIEvent& event);
    void serverSaveFailed(UIEvent& event);
    void finishServerSave();
    // The server gave the saved presentation a new version stamp; the working
    // folder's "docInfo.xml" takes it, so that a later offline save of this
    // version is not taken for an older one and replaced by the server's copy.
    void savedDetailsLoaded(UIEvent& event);
    // Reports the save whose details are still being refreshed, if any.
    void endSavedDetailsRefresh();
    // Pictures the presentation names that the server is not known to hold
    // and that uploads does not carry yet, as the bytes in the working folder.
    QList<PackageFileEntry> picturesTheServerLacks(const QList<PackageFileEntry>& uploads) const;
    // Records the pictures among the first sentCount upload entries as held by the server.
    void recordSentPictures(int sentCount);

    void dispatch(const EventName& type, const QVariantMap& data = {});

    PackageWorkingFolder m_working;

    // start-up state
    bool m_initStarted = false;
    bool m_firstReportPending = false;
    QString m_resourceVersion;
    std::unique_ptr<ReachabilityMonitor> m_monitor;
    XMLLoader* m_configLoader = nullptr;
    bool m_appsInfoRequested = false;
    bool m_appsInfoAnswered = false;
    bool m_launchListenerInstalled = false;
    std::optional<QStringList> m_pendingLaunch;
    bool m_signInRunning = false;
    QString m_waitingFile;

    // open state
    QString m_openDocId;
    bool m_opening = false;
    bool m_openFromServer = false;
    // A package of the device was unpacked for this open.
    bool m_openHasDeviceCopy = false;
    bool m_serverCopyGone = false;
    bool m_openAskedForServer = false;

    // save state
    QVariant m_callback;
    QVariantList m_callbackArgs;
    QList<PackageFileEntry> m_changedEntries;
    QPointer<UpdateDocumentXML> m_serverSave;
    QStringList m_partNames;
    QList<PackageFileEntry> m_unsentPictures;
    // The package in the documents folder the open presentation came from or
    // was last saved to: the only one a local save may replace.
    QString m_ownPackage;
    QVariantMap m_savedReport;
    QString m_saveName;
    QPointer<ServerPictureFetch> m_pictureFetch;
    bool m_refreshingDetails = false;

    // local document list
    QDomDocument m_localList;
    QDomDocument m_listCopy;
};

} // namespace zorv
