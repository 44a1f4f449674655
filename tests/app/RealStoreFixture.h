#pragma once

// The shell on the app's own document store (AIRWebController), offline, with
// fake screens on a 1024 x 768 stage; started by start().
#include "ShellFixture.h"
#include "doubles/FakeLaunchRequests.h"
#include "store/server/ManualReachabilityMonitor.h"
#include "store/server/ReachabilityMonitor.h"

namespace zorv::test {

class RealStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetModels();
        ReachabilityMonitor::setFactory(
            [] { return std::make_unique<ManualReachabilityMonitor>(false); });
        stage.setUp();
    }
    void TearDown() override {
        stage.takeDown(shell);
        ReachabilityMonitor::setFactory({});
        LaunchRequests::setInstance(nullptr);
        resetModels();
    }
    void start(const QStringList& launch = {}) {
        FakeLaunchRequests::install(launch);
        factory = new FakeScreenFactory;
        shell = std::make_unique<Zorv>(stage.app, std::unique_ptr<ScreenFactory>(factory));
        shell->init();
        shell->resize(1024, 768);
    }
    // The store's chain runs in the event loop; the shell's tweens on the clock.
    bool until(const std::function<bool()>& condition) {
        return waitFor([&] {
            FrameClock::instance().advance(100);
            return condition();
        });
    }
    static QString docs() { return ManageModel::instance().docsStorageDirectory(); }
    // The notice on screen (the last one shown), empty when none was.
    static QString notice() {
        UserAlerts* view = UserAlertsController::instance().view();
        return view ? view->message() : QString();
    }

    TestStage stage;
    FakeScreenFactory* factory = nullptr;
    std::unique_ptr<Zorv> shell;
};

} // namespace zorv::test
