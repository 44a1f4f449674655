/*
 * Adapts AIRWebController to the ShellStore interface, so the shell can drive the document store
 * through an abstract type. Calls pass straight through with no state of their own, and answers
 * come back as events on the controller that events() returns.
 */
#include "app/AppDocumentStore.h"

#include "store/AIRWebController.h"

namespace zorv {

AppDocumentStore::AppDocumentStore() : m_controller(std::make_unique<AIRWebController>()) {}

// Defined here because deleting the controller through unique_ptr needs its complete type.
AppDocumentStore::~AppDocumentStore() = default;

std::unique_ptr<ShellStore> AppDocumentStore::create() {
    return std::make_unique<AppDocumentStore>();
}

QObject* AppDocumentStore::events() {
    return m_controller.get();
}

void AppDocumentStore::setDocumentFile(const QString& fileName, const QString& path) {
    m_controller->setDocumentFile(fileName, path);
}

void AppDocumentStore::setTemporaryFolder(const QString& folder) {
    m_controller->setTemporaryFolder(folder);
}

void AppDocumentStore::initApplication() {
    m_controller->initApplication();
}

void AppDocumentStore::initOpenFile(const QString& docId) {
    // The shell's interface offers no choice for the second argument, so it is fixed to false.
    m_controller->initOpenFile(docId, false);
}

void AppDocumentStore::initOpenLocalFile(const QString& fileName) {
    m_controller->initOpenLocalFile(fileName);
}

void AppDocumentStore::initFileSave(bool serverSave, const QString& name,
                                    const QList<PackageFileEntry>& entries,
                                    const QList<PackageFileEntry>& changedEntries) {
    // The shell keeps the pending action itself.
    m_controller->initFileSave(false, serverSave, name, entries, changedEntries);
}

void AppDocumentStore::openWaitingLaunchFile() {
    m_controller->openWaitingLaunchFile();
}

void AppDocumentStore::dropWaitingLaunchFile() {
    m_controller->dropWaitingLaunchFile();
}

} // namespace zorv
