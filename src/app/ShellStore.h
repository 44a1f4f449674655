#pragma once

#include "store/package/PackageFileEntry.h"

#include <QList>
#include <QString>

class QObject;

namespace zorv {

class AIRWebController;

// What the shell asks of the document store, and where it hears the store's
// answers. The store dispatches on events():
// - "applicationInitComplete" {type}: the start-up type ("showSplashScreen",
//   "showActivationScreen", "initFileParam" or empty);
// - "netStatusChange" (no data) after every reachability result;
// - "docXMLLoaded" {result, msg, xmlData (texts keyed "/content.xml",
//   "/META-INF/manifest.xml")}, exactly once per open, possibly before the
//   open call returns;
// - "saveComplete" and "saveFailed" {a result object, or nothing}, exactly
//   once per save, possibly before the save call returns;
// - "launchFileWaiting" {path}: a file was handed over while the open
//   presentation has unsaved changes; nothing was touched until the shell
//   calls openWaitingLaunchFile() or dropWaitingLaunchFile().
class ShellStore {
public:
    virtual ~ShellStore();

    virtual QObject* events() = 0;
    // The store lent to the document list; none for a store of tests.
    virtual AIRWebController* controller() = 0;

    virtual void setDocumentFile(const QString& fileName, const QString& path) = 0;
    // Empties the working folder "veskTemp/" and makes the folder the new one.
    virtual void setTemporaryFolder(const QString& folder) = 0;
    virtual void initApplication() = 0;
    // A server presentation (the local flag false).
    virtual void initOpenFile(const QString& docId) = 0;
    // A package of the local document list, by file name ("Plan.zorv").
    virtual void initOpenLocalFile(const QString& fileName) = 0;
    // Writes the entries into the working folder and packs it into the
    // package named after the presentation, or with serverSave sends the
    // changed entries to the server instead.
    virtual void initFileSave(bool serverSave, const QString& name,
                              const QList<PackageFileEntry>& entries,
                              const QList<PackageFileEntry>& changedEntries) = 0;
    // The held-back handed-over file: opened (reporting "initFileParam"), or forgotten.
    virtual void openWaitingLaunchFile() = 0;
    virtual void dropWaitingLaunchFile() = 0;
};

} // namespace zorv
