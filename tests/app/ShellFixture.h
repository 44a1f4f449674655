/*
 * Builds a 1024 x 768 stage, puts a shell on it with fake screens and a fake store, and drives it
 * by store reports, raised events and a clock moved by hand. ShellTest leaves the shell
 * constructed but not started: a test prepares the server, remembered values or missing screens,
 * calls start(), then reports what the store found. Models, stage, popups and the HTTP client are
 * process-wide singletons, so resetModels runs both before and after a test, and takeDownStage
 * dismantles the objects in a fixed order. TestStage gives the same stage to tests that bring
 * their own shell.
 */
#pragma once

#include "FakeScreenFactory.h"
#include "FakeStore.h"
#include "app/PopupSlot.h"
#include "app/Zorv.h"
#include "docserver/DocServer.h"
#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "platform/Xml.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/net/CookieJar.h"
#include "platform/net/HttpClient.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "store/server/ValidateLogin.h"
#include "support/TestSupport.h"
#include "ui/PopupCustomAlert.h"
#include "ui/ProgressBar.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one, and not in zorv::test. With it a failed comparison prints the text in
// quotes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zorv::test {

// Every model field the shell reads or writes, back to a fresh run.
inline void resetModels() {
    ManageModel& m = ManageModel::instance();
    m.strDocName.clear();
    m.strDocId.clear();
    m.signOut();
    m.isNetStatus = false;
    m.isIOSVersion = false;
    m.appBaseURL.clear();
    m.appStorageDirectory = QString();
    m.appScaleFactor = 1;
    m.objTheme = FontState{};
    m.strAppType = QStringLiteral("zorv");
    m.arrDocFileExtensions = {QStringLiteral("zorv")};
    ZorvModel& z = ZorvModel::instance();
    z.clear();
    // The pointers let one loop overwrite all the tables with a null tree, so that isNull() tells
    // a test whether a start-up has filled them.
    for (XmlTree* t :
         {&z.xmlLabel, &z.xmlUserAlert, &z.xmlChartType, &z.xmlNonDataChart, &z.xmlAppThemes,
          &z.xmlInnAppOnlineThemes, &z.xmlDocContent, &z.xmlDocManifest})
        *t = XmlTree();
    z.isPhone = z.isDesktop = z.hasChanges = z.isWebEnabled = z.isDirectPlay = false;
    z.isImageExport = z.inEditing = false;
    z.fontScaleFactor = 1;
    z.arrAllSnapShots.clear();
    DataHelper::xmlTooltips = XmlTree();
    AppScaleValue::resetMetrics();
    ValidateLogin::instance().resetState();
    HttpClient::instance().cookieJar().clear();
    // Undoes a shorter timeout set by a test, such as the 300 ms of the hanging catalogue request.
    HttpClient::instance().setTransferTimeout(5000);
    AnalyticsClient::setInstance(nullptr);
}

// The shell first, then its popups, the stage and what waits to be deleted.
inline void takeDownStage(std::unique_ptr<Zorv>& shell, UIView*& app,
                          std::unique_ptr<QGraphicsScene>& scene) {
    // The shell holds the application view as a plain pointer, so it has to go before the view is
    // deleted below.
    shell.reset();
    PopUpManager::instance().removeAll();
    // The stage outlives the test; its pointers are cleared before the objects behind them are
    // destroyed.
    Stage::instance().setApplication(nullptr);
    Stage::instance().setScene(nullptr);
    // Deleting a graphics item also takes it out of its scene, so the later scene.reset() does not
    // delete it again. The pointer is a reference to the fixture's member, which therefore ends up
    // null.
    delete app;
    app = nullptr;
    // Runs what deleteLater() has queued, for all objects, while the scene still exists. Otherwise
    // those objects would live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scene.reset();
}

// A 1024 x 768 stage with an application view, for the shell of a test.
struct TestStage {
    void setUp() {
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        Stage::instance().setScene(scene.get());
        app = new UIView;
        scene->addItem(app);
        app->setSize(1024, 768);
        Stage::instance().setApplication(app);
    }
    void takeDown(std::unique_ptr<Zorv>& shell) { takeDownStage(shell, app, scene); }
    std::unique_ptr<QGraphicsScene> scene;
    UIView* app = nullptr;
};

// A 1024 x 768 stage with an application view, the shell on fake screens and
// a fake store, not yet started.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModels();
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        // No view shows this scene, so nothing would activate it; the event is sent by hand
        // because items in an inactive scene do not get active focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
        Stage::instance().setScene(scene.get());
        app = new UIView;
        scene->addItem(app);
        app->setSize(1024, 768);
        Stage::instance().setApplication(app);
        factory = new FakeScreenFactory;
        store = new FakeStore;
        // The shell takes over the factory here, and the store when it calls the maker. The maker
        // wraps the same pointer on each call, so it may be called only once.
        shell = std::make_unique<Zorv>(app, std::unique_ptr<ScreenFactory>(factory),
                                       [this] { return std::unique_ptr<ShellStore>(store); });
        shell->setExitHandler([this] { ++exits; });
    }
    void TearDown() override {
        takeDownStage(shell, app, scene);
        // Stopped only after the shell, which may still have a request under way.
        server.reset();
        resetModels();
    }

    void start() {
        shell->init();
        shell->resize(1024, 768);
    }
    // Online against a started loopback server.
    void goOnline() {
        server = std::make_unique<DocServer>();
        // A failed ASSERT leaves only this helper, not the test; isNetStatus then stays false.
        ASSERT_TRUE(server->start());
        // Read after start(), once the server is listening.
        ManageModel::instance().appBaseURL = server->baseUrl();
        ManageModel::instance().isNetStatus = true;
    }
    static void advance(double ms) { FrameClock::instance().advance(ms); }
    // Real I/O (the loopback server) in the event loop, then the clock.
    static bool waitUntil(const std::function<bool()>& condition) {
        return waitFor(condition, 5000);
    }

    // The text of the notice on screen, empty when none was shown.
    static QString notice() {
        UserAlerts* view = UserAlertsController::instance().view();
        return view ? view->message() : QString();
    }
    static QString noticeOf(const QString& key) {
        return UserAlertsController::instance().getAlertMessage(key);
    }
    // Null when no popup is open and also when the open one is of another type, such as ZorvShare.
    PopupCustomAlert* question() const {
        return qobject_cast<PopupCustomAlert*>(shell->popupSlot().popup());
    }
    void answer(bool option) {
        PopupCustomAlert* q = question();
        ASSERT_NE(q, nullptr);
        // Stands in for a press on one of the question's buttons: the popup's own callback and
        // arguments are sent back with the chosen option.
        raise(q, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE,
              {{QStringLiteral("type"), q->popupType()},
               {QStringLiteral("option"), option},
               {QStringLiteral("funcCallBack"), QVariant::fromValue(q->funcCallBack)},
               {QStringLiteral("arrCallBackArgs"), q->arrCallBackArgs}},
              false);
    }
    void pressOutsidePopup() {
        UIView* popup = shell->popupSlot().popup();
        ASSERT_NE(popup, nullptr);
        raise(popup, PopUpManager::MOUSE_DOWN_OUTSIDE, {}, false);
    }
    QString overlayMessage() const {
        return shell->progressBar() ? shell->progressBar()->message() : QString();
    }
    // The tables loaded and the document list shown, offline.
    void startOnDocList() {
        start();
        store->report(QStringLiteral("showSplashScreen"));
        advance(1000);
        ASSERT_TRUE(factory->docList);
    }
    // From the document list, a local package opened in the editor.
    void openFromList(const QString& name = QStringLiteral("Plan")) {
        ASSERT_TRUE(factory->docList);
        // The answer has to be in place before edit() below leads the shell to ask the store for
        // the document.
        store->openWith(
            QStringLiteral("<slides theme=\"marvel\"><slide type=\"top\"><title>A</title>"
                           "</slide></slides>"),
            QStringLiteral("<manifest/>"));
        factory->docList->edit(name);
        advance(3000);
        ASSERT_TRUE(factory->editor);
    }
    // A presentation open in the editor.
    void openInEditor(const QString& name = QStringLiteral("Plan")) {
        startOnDocList();
        openFromList(name);
    }

    std::unique_ptr<QGraphicsScene> scene;
    UIView* app = nullptr;
    // Factory and store are borrowed from the shell, so neither pointer may be used after the
    // shell is reset.
    FakeScreenFactory* factory = nullptr;
    FakeStore* store = nullptr;
    std::unique_ptr<Zorv> shell;
    std::unique_ptr<DocServer> server;
    int exits = 0;
};

} // namespace zorv::test
