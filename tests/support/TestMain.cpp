// One main for every test executable: the Qt application on the offscreen
// platform, a hand-driven FrameClock, the in-memory credential store and a
// fresh storage and documents folder for every test.
#include "platform/CredentialStore.h"
#include "platform/FrameClock.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshFolders : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath(QStringLiteral("storage"));
        QDir(m_dir->path()).mkpath(QStringLiteral("documents"));
        zorv::Paths::instance().setStorageFolder(m_dir->path() + QStringLiteral("/storage"));
        zorv::Paths::instance().setDocumentsFolder(m_dir->path() + QStringLiteral("/documents"));
        // A new store for each test, so no password carries over from the one before.
        zorv::CredentialStore::setInstance(std::make_unique<zorv::MemoryCredentialStore>());
        zorv::FrameClock::instance().setManual(true);
        zorv::FrameClock::instance().reset();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        zorv::FrameClock::instance().reset();
        // Objects released with deleteLater wait for an event loop that may not run again. They
        // are destroyed here, while the folders they might still use exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dir.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which is when Qt picks its platform. A value
    // already in the environment wins, so the tests can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZORV_APP_DIR"))
        qputenv("ZORV_APP_DIR", ZORV_SOURCE_DIR);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("zorv-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("zorv-tests"));
    testing::InitGoogleMock(&argc, argv);
    // The listener list takes ownership of the object, so it is not deleted here.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
    return RUN_ALL_TESTS();
}
