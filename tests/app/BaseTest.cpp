// The application object: start-up sequence, the Back and Enter keys, taps
// outside text fields and the soft-keyboard lift.
#include "ShellFixture.h"
#include "app/NewZorv.h"
#include "app/ResourceTables.h"
#include "model/AppSettings.h"
#include "platform/DeviceProfile.h"
#include "platform/Paths.h"
#include "platform/StyleRegistry.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/input/DeviceInput.h"
#include "support/SceneInput.h"
#include "ui/UITextField.h"

#include <QDir>
#include <QKeyEvent>

using namespace zorv;
using namespace zorv::test;

namespace {

// Gives each test an application object on a 1024 by 768 scene, with fakes for the screens and the
// store. SetUp stops short of initApp, so a test can first set the model values, system text or
// stage size that start-up reads.
class BaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The models are singletons shared by the whole test run; they are reset here and again in
        // TearDown so that no test sees another's values.
        resetModels();
        savedOs = DeviceProfile::instance().osText();
        // A fixed system text keeps the outcome independent of the machine running the tests,
        // since start-up decides on the iOS edition by it.
        DeviceProfile::instance().setOsText(QStringLiteral("Linux 6.1"));
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        // A scene without a view is not activated by a window; this event activates it so that
        // items can take the keyboard focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
        Stage::instance().setScene(scene.get());
        base = new NewZorv;
        scene->addItem(base);
        base->setStageSize(1024, 768);
        // The maker must be set before initApp makes the shell. The shell owns both fakes through
        // unique pointers; the fixture keeps raw pointers just to watch and drive them.
        base->setZorvMaker([this](QGraphicsObject* app) {
            factory = new FakeScreenFactory;
            store = new FakeStore;
            return std::make_unique<Zorv>(app, std::unique_ptr<ScreenFactory>(factory),
                                          [this] { return std::unique_ptr<ShellStore>(store); });
        });
    }
    void TearDown() override {
        // The application goes first, while the scene and the singletons it uses are still there.
        // Deleting it also takes it off the scene.
        delete base;
        DeviceInput::instance().detach();
        DeviceInput::instance().setSoftKeyboard(false);
        PopUpManager::instance().removeAll();
        Stage::instance().setApplication(nullptr);
        Stage::instance().setScene(nullptr);
        // Views are by default deleted through deleteLater, and no event loop runs here, so the
        // pending deletions are carried out by hand before the scene goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.reset();
        DeviceProfile::instance().setOsText(savedOs);
        resetModels();
    }
    bool key(int qtKey, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        // A new Qt event starts out accepted. Clearing the flag makes the return value tell
        // whether something really took the key.
        e.setAccepted(false);
        QCoreApplication::sendEvent(scene.get(), &e);
        return e.isAccepted();
    }
    void release(QPointF pos) { SceneInput(scene.get()).release(pos); }
    // An input text field with the keyboard focus.
    UITextField* focusedField(double top, double height) {
        // The field is a child of base, so it shares base's coordinates and must be deleted before
        // base or left to it.
        auto* field = new UITextField(base);
        field->setInput(true);
        field->setWidth(300);
        field->setHeight(height);
        field->setPos(10, top);
        scene->setFocusItem(field);
        return field;
    }

    std::unique_ptr<QGraphicsScene> scene;
    // Owned by the scene once added, but deleted by TearDown ahead of it.
    NewZorv* base = nullptr;
    // This pointer and store stay null until the maker has run, so tests use them after initApp.
    FakeScreenFactory* factory = nullptr;
    FakeStore* store = nullptr;
    QString savedOs;
};

TEST_F(BaseTest, StartUpWritesTheEditionSettingsAndMakesTheShell) {
    ZorvModel::instance().isDesktop = true;
    base->initApp();
    const ManageModel& m = ManageModel::instance();
    EXPECT_EQ(m.strAppType, QStringLiteral("zorv"));
    EXPECT_EQ(m.arrDocFileExtensions, QStringList{QStringLiteral("zorv")});
    EXPECT_EQ(m.strAndroidDocsDirectoryName, QStringLiteral("zorv Presentation"));
    EXPECT_FALSE(m.isIOSVersion);
    EXPECT_EQ(m.appStorageDirectory.path(), Paths::instance().storageFolder());
    EXPECT_EQ(FrameClock::instance().frameRate(), 24);
    EXPECT_EQ(m.objTheme.universalFont, QStringLiteral("ZorvFontFalse"));
    EXPECT_TRUE(m.objTheme.useNonEmdedFont);
    EXPECT_EQ(Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY, QStringLiteral("Helvatica"));
    ASSERT_TRUE(base->zorv());
    EXPECT_EQ(store->initApplications, 1);
    EXPECT_EQ(base->zorv()->width(), 1024);
    EXPECT_EQ(Stage::instance().application(), base);
    base->initApp(); // once only
    EXPECT_EQ(store->initApplications, 1);
    // Later layout passes reach the shell.
    base->setStageSize(800, 600);
    EXPECT_EQ(base->zorv()->height(), 600);
}

TEST_F(BaseTest, ASystemWithoutLinuxOrAndroidCountsAsIos) {
    // The rule works by exclusion: this text names neither Linux nor Android, so it is enough to
    // set the iOS flag.
    DeviceProfile::instance().setOsText(QStringLiteral("Windows 7"));
    base->initApp();
    EXPECT_TRUE(ManageModel::instance().isIOSVersion);
    EXPECT_EQ(Base::storageFolderFor(true),
              QDir::homePath() + QStringLiteral("/Library/PrivateDocument"));
    // The argument alone decides the folder; the iOS-like system text set above has no effect on
    // this call.
    EXPECT_TRUE(Base::storageFolderFor(false).isEmpty());
    ManageModel::instance().appStorageDirectory = QString(); // not in the real home
}

TEST_F(BaseTest, ScalingUsesThePreloadersFactorsOnce) {
    ManageModel::instance().appScaleFactor = 2;
    ZorvModel::instance().fontScaleFactor = 1.5;
    // Read before initApp, because start-up changes the registered style itself and the unscaled
    // size is gone afterwards.
    const double plain14 = StyleRegistry::instance().getStyle(".plain14", "fontSize").toDouble();
    base->initApp();
    EXPECT_EQ(AppScaleValue::INT_MAIN_MENU_HEIGHT, 176);
    // 45 matches 30 times 1.5, where a factor of 2 would give 60.
    EXPECT_EQ(AppScaleValue::INT_PAD_30, 45);
    // Scaling twice would give 2.25 times the plain size, so this also catches a repeated pass.
    EXPECT_DOUBLE_EQ(StyleRegistry::instance().getStyle(".plain14", "fontSize").toDouble(),
                     plain14 * 1.5);
}

TEST_F(BaseTest, AnalyticsOnlyWhereSupportedInOrder) {
    base->initApp(); // the base client: nothing, no failure
    resetModels();
    // The client instance takes ownership; the raw pointer is kept to read the records. It is
    // installed after the reset and before the second start-up, which reports to it.
    auto* recorder = new AnalyticsRecorder;
    AnalyticsClient::setInstance(std::unique_ptr<AnalyticsClient>(recorder));
    // A second application object is needed because initApp has already run on base and does its
    // work once per object.
    NewZorv second;
    second.setZorvMaker([](QGraphicsObject* app) {
        return std::make_unique<Zorv>(app, std::make_unique<FakeScreenFactory>(),
                                      [] { return std::make_unique<FakeStore>(); });
    });
    // The service keys are settings, here from the environment.
    qputenv(AppSettings::environmentName(Base::KEY_ANALYTICS_IOS), "IOSKEY");
    qputenv(AppSettings::environmentName(Base::KEY_ANALYTICS_ANDROID), "ANDROIDKEY");
    second.initApp();
    // Start-up has read the keys by now; they are removed so that later tests in the same process
    // do not find them.
    qunsetenv(AppSettings::environmentName(Base::KEY_ANALYTICS_IOS));
    qunsetenv(AppSettings::environmentName(Base::KEY_ANALYTICS_ANDROID));
    EXPECT_EQ(recorder->appVersion(), QStringLiteral("2.12"));
    EXPECT_EQ(recorder->iosKey(), QStringLiteral("IOSKEY"));
    EXPECT_EQ(recorder->androidKey(), QStringLiteral("ANDROIDKEY"));
    EXPECT_EQ(recorder->keyFor(QStringLiteral("Linux 6.1")), recorder->androidKey());
    EXPECT_TRUE(recorder->debugLogs());
    // The session must be recorded before the open event. The assertion on the size stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(recorder->records.size(), 2);
    EXPECT_EQ(recorder->records[0].kind, QStringLiteral("session"));
    EXPECT_EQ(recorder->records[1].name, QStringLiteral("app Open"));
    EXPECT_TRUE(recorder->records[1].timed);
}

TEST_F(BaseTest, EscapeAndTheBackKeyStepBackAndNeverLeaveTheApp) {
    base->initApp();
    // The store's report starts the way to the document list, and the clock, moved by hand,
    // carries it through without real waiting.
    store->report(QStringLiteral("showSplashScreen"));
    FrameClock::instance().advance(1000);
    ASSERT_TRUE(factory->docList);
    UITextField* field = focusedField(100, 40);
    // An offset other than 0 makes the return to rest visible below.
    base->setVerticalOffset(-50);
    EXPECT_FALSE(key(Qt::Key_Escape)); // reaches the views as well
    EXPECT_EQ(scene->focusItem(), nullptr);
    EXPECT_EQ(base->verticalOffset(), 0);
    // With no popup open and the document list showing, the step back becomes the question whether
    // to leave.
    auto* exitQuestion = qobject_cast<PopupCustomAlert*>(base->zorv()->popupSlot().popup());
    ASSERT_NE(exitQuestion, nullptr);
    EXPECT_EQ(exitQuestion->popupType(), QStringLiteral("appExit"));
    // The device key closes only the popup, and its own action is cancelled.
    EXPECT_TRUE(key(Qt::Key_Back));
    // The same kind of key press now finds the question open and closes it without asking again.
    EXPECT_FALSE(base->zorv()->popupSlot().isOpen());
    delete field;
}

// Escape under "Opening..." and "Saving...": nothing is asked or left, and
// the save that runs is the one whose end is heard.
TEST_F(BaseTest, EscapeUnderTheBusyOverlayAsksNothingAndTheRunningSaveIsHeard) {
    base->initApp();
    store->report(QStringLiteral("showSplashScreen"));
    FrameClock::instance().advance(1000);
    ASSERT_TRUE(factory->docList);
    Zorv* shell = base->zorv();
    // The silent store holds the shell in its opening state, so the key press below surely falls
    // under the overlay.
    factory->docList->edit(QStringLiteral("Plan")); // the store has no answer yet
    FrameClock::instance().advance(500);
    ASSERT_EQ(shell->progressBar()->message(), Zorv::MSG_OPENING);
    key(Qt::Key_Escape);
    // Without the overlay, Escape on the document list would have opened the exit question, as the
    // test above shows.
    EXPECT_FALSE(shell->popupSlot().isOpen());
    // The answer comes after Escape. That the editor still appears proves that the key did not
    // drop the opening under way.
    store->dispatch(
        AIRWebConstants::EVENT_DOC_XML_LOADED,
        {{QStringLiteral("result"), QStringLiteral("Success")},
         {QStringLiteral("xmlData"),
          QVariantMap{{QStringLiteral("/content.xml"),
                       QStringLiteral("<slides theme=\"marvel\"><slide "
                                      "type=\"top\"><title>A</title></slide></slides>")}}}});
    FrameClock::instance().advance(3000);
    ASSERT_TRUE(factory->editor);
    ASSERT_FALSE(shell->isOverlayShown());

    // A notice is shown only once its table is loaded, and getAlertMessage would return the bare
    // key without it, so the comparison with the notice's text below needs this.
    ResourceTables::load();
    store->answerSaves = false; // a server save: it ends later
    // Set by hand so that the flag's fall to false can be seen once the save ends.
    ZorvModel::instance().hasChanges = true;
    raise(factory->editor, EventConstants::EVENT_VIEW_CHANGE,
          {{QStringLiteral("screen"), QStringLiteral("docSave")}});
    ASSERT_EQ(shell->progressBar()->message(), Zorv::MSG_SAVING);
    key(Qt::Key_Escape);
    EXPECT_FALSE(shell->popupSlot().isOpen());
    // Escape neither started a second save nor replaced the first.
    EXPECT_EQ(store->saves.size(), 1);
    store->dispatch(AIRWebConstants::EVENT_SAVE_COMPLETE);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    // Comparing with the table's entry rather than a fixed text keeps the test valid when the
    // wording changes.
    EXPECT_EQ(UserAlertsController::instance().view()->message(),
              UserAlertsController::instance().getAlertMessage(QStringLiteral("savesuccess")));
    // The earlier Escape did not leave the editor once the save was over either.
    EXPECT_TRUE(factory->editor);

    // "Rendering..": a show still being prepared is left, its overlay with it.
    raise(factory->editor, EventConstants::EVENT_VIEW_CHANGE,
          {{QStringLiteral("screen"), QStringLiteral("playView")}});
    ASSERT_TRUE(factory->play);
    ASSERT_EQ(shell->progressBar()->message(), Zorv::MSG_RENDERING);
    key(Qt::Key_Escape);
    // Here Escape does act under an overlay: the show is told to close exactly once.
    EXPECT_EQ(factory->play->closed, 1);
    FrameClock::instance().advance(2000);
    EXPECT_FALSE(shell->isOverlayShown());
    // One key press steps back one screen, to the editor and not on to the document list.
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
}

TEST_F(BaseTest, EnterEndsTextEntry) {
    base->initApp();
    // Enter is recognised in two forms: as the Return key with a carriage return, and by its line
    // feed text when the key code is unknown.
    for (const auto& [qtKey, text] : {std::pair{int(Qt::Key_Return), QStringLiteral("\r")},
                                      std::pair{int(Qt::Key_unknown), QStringLiteral("\n")}}) {
        UITextField* field = focusedField(100, 40);
        // Set anew in each round, since the previous Enter brought the offset back to 0.
        base->setVerticalOffset(-120);
        key(qtKey, text);
        EXPECT_EQ(scene->focusItem(), nullptr);
        EXPECT_EQ(base->verticalOffset(), 0);
        delete field;
    }
}

TEST_F(BaseTest, AReleaseOutsideATextFieldDropsTheFocus) {
    base->initApp();
    UITextField* field = focusedField(100, 40);
    base->setVerticalOffset(-80);
    // The point is mapped after the offset is set, so it follows the field to its lifted place;
    // the unlifted position could miss it.
    release(field->mapToScene(QPointF(20, 10))); // on the field, where it is shown
    EXPECT_EQ(scene->focusItem(), field);
    EXPECT_EQ(base->verticalOffset(), -80);
    // The field reaches from x 10 to 310, so this point is well clear of it.
    release(QPointF(900, 700));
    EXPECT_EQ(scene->focusItem(), nullptr);
    EXPECT_EQ(base->verticalOffset(), 0);
    delete field;
}

TEST_F(BaseTest, LiftOnAPhone) {
    ZorvModel::instance().isPhone = true;
    ZorvModel::instance().fontScaleFactor = 1.2;
    ManageModel::instance().appScaleFactor = 1.2;
    // The phone flag, the factors and the stage size are all in place before start-up reads them.
    base->setStageSize(720, 1280);
    base->initApp();
    UITextField* field = focusedField(900, 84);
    DeviceInput::instance().setSoftKeyboard(true, QRectF(0, 680, 720, 600));
    // The 560 equals 1280 - 600 * 1.2, the keyboard's height scaled and taken from the stage's,
    // and 144 equals 120 * 1.2. The result is -484, a move upwards.
    EXPECT_EQ(base->verticalOffset(), 560 - 900 - 144);
    // Closing the keyboard returns to rest.
    DeviceInput::instance().setSoftKeyboard(false);
    EXPECT_EQ(base->verticalOffset(), 0);
    // Closing the keyboard drops the focus as well, so a test that opens it again must focus the
    // field first.
    EXPECT_EQ(scene->focusItem(), nullptr);
    delete field;
}

TEST_F(BaseTest, LiftOnATabletNeverMovesTheViewDown) {
    base->setStageSize(1280, 800);
    base->initApp();
    UITextField* field = focusedField(260, 40);
    DeviceInput::instance().setSoftKeyboard(true, QRectF(0, 500, 1280, 300));
    EXPECT_EQ(base->verticalOffset(), 0); // 400 - 260 - 120 = 20, cut to 0
    DeviceInput::instance().setSoftKeyboard(false);
    // A field low on the stage is lifted by the tablet factor 800 / 600.
    scene->setFocusItem(field);
    field->setPos(10, 600);
    DeviceInput::instance().setSoftKeyboard(true, QRectF(0, 500, 1280, 300));
    // The 400 equals 800 - 300 * 800 / 600, so the offset is -320. The same keyboard gave 0 above
    // because the field then stood higher.
    EXPECT_EQ(base->verticalOffset(), 400 - 600 - 120);
    DeviceInput::instance().setSoftKeyboard(false);
    delete field;
}

TEST_F(BaseTest, NoLiftOnIosOrWithoutATextField) {
    DeviceProfile::instance().setOsText(QStringLiteral("iPhone OS 6.1"));
    base->initApp();
    ManageModel::instance().appStorageDirectory = QString();
    // At 700 the field lies under the keyboard, whose top is at 400, so the offset of 0 comes from
    // the system and not from the field's place.
    UITextField* field = focusedField(700, 40);
    DeviceInput::instance().setSoftKeyboard(true, QRectF(0, 400, 1024, 368));
    EXPECT_EQ(base->verticalOffset(), 0);
    DeviceInput::instance().setSoftKeyboard(false);
    // With the iOS flag taken away, the lack of a focused text field is the one reason left for
    // the offset to stay 0.
    ManageModel::instance().isIOSVersion = false;
    scene->setFocusItem(nullptr);
    DeviceInput::instance().setSoftKeyboard(true, QRectF(0, 400, 1024, 368));
    EXPECT_EQ(base->verticalOffset(), 0);
    DeviceInput::instance().setSoftKeyboard(false);
    delete field;
}

TEST_F(BaseTest, GoingToTheBackgroundReturnsToRest) {
    base->initApp();
    // The offset is set without a keyboard or a focused field, so its return to 0 must come from
    // the deactivation itself.
    base->setVerticalOffset(-200);
    DeviceInput::instance().notifyDeactivated();
    EXPECT_EQ(base->verticalOffset(), 0);
}

} // namespace
