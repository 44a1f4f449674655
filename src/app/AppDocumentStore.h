/*
 * Declares the ShellStore implementation that owns an AIRWebController and forwards to it.
 * Listeners attach to the object from events(), which is the same controller that controller()
 * returns.
 */
#pragma once

#include "app/ShellStore.h"

#include <memory>

namespace zorv {

// The app's document store (AIRWebController) behind the shell's interface;
// the store's events arrive on the controller itself.
class AppDocumentStore : public ShellStore {
public:
    AppDocumentStore();
    ~AppDocumentStore() override;

    static std::unique_ptr<ShellStore> create();

    QObject* events() override;
    // The pointer stays owned by this object and must not be used after it is gone.
    AIRWebController* controller() override { return m_controller.get(); }

    void setDocumentFile(const QString& fileName, const QString& path) override;
    void setTemporaryFolder(const QString& folder) override;
    void initApplication() override;
    void initOpenFile(const QString& docId) override;
    void initOpenLocalFile(const QString& fileName) override;
    void initFileSave(bool serverSave, const QString& name, const QList<PackageFileEntry>& entries,
                      const QList<PackageFileEntry>& changedEntries) override;
    void openWaitingLaunchFile() override;
    void dropWaitingLaunchFile() override;

private:
    // Made in the constructor and never replaced, so the forwarding methods use it without a null
    // check.
    std::unique_ptr<AIRWebController> m_controller;
};

} // namespace zorv
