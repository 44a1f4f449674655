/*
 * Runs the application's start-up and keeps its root view fitted to the stage and the soft
 * keyboard. The constructor sets only font and theme state; initApp then sets up the stage, input,
 * settings, analytics and scaling before it makes the Zorv controller, which relies on those being
 * in place. Later size changes flow through sizeChanged to Zorv. Input events arrive through
 * EventDispatcher and mostly end in the same two acts: dropping the focus and returning the
 * vertical offset to 0.
 */
#include "app/Base.h"

#include "app/ScreenFactory.h"
#include "app/ShellStore.h"
#include "app/Zorv.h"
#include "model/AppScaleValue.h"
#include "model/AppSettings.h"
#include "model/Constants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/input/DeviceInput.h"
#include "platform/popup/Stage.h"

#include <QDir>
#include <QGraphicsScene>
#include <cmath>

namespace zorv {

Base::Base(QGraphicsItem* parent) : UIView(parent) {
    setManageTheme();
}

Base::~Base() {
    // Listeners go first so that no event reaches a half-destroyed object. Zorv is then released
    // while this application object, which it was given at creation, is still whole.
    EventDispatcher::instance().removeAllListenersOf(this);
    m_zorv.reset();
    // Another application may have registered since, and its entry must stay.
    if (Stage::instance().application() == this)
        Stage::instance().setApplication(nullptr);
}

void Base::setManageTheme() {
    ZorvModel::instance().isDesktop = false;
    Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY = QStringLiteral("Helvatica");
    ManageModel::instance().objTheme = FontState{};
    ManageModel::instance().objTheme.setUniversalMode(false);
}

QString Base::storageFolderFor(bool isIOS) {
    return isIOS ? QDir::homePath() + QStringLiteral("/Library/PrivateDocument") : QString();
}

void Base::initApp() {
    if (m_initialised)
        return;
    // Set before the work, so a nested call returns at once and sizeChanged repaints the
    // background from here on.
    m_initialised = true;
    // 1. The application's own background.
    graphics().clear();
    graphics().beginFill(BACKGROUND_COLOR);
    graphics().drawRect(0, 0, width(), height());
    graphics().endFill();
    // 2. XML is written compactly by Xml::toCompactString everywhere.
    // 3. The stage: 24 frames per second, one stage pixel per screen pixel.
    FrameClock::instance().setFrameRate(FRAME_RATE);
    Stage::instance().setApplication(this);
    // 4. Device input.
    installHandlers();
    // 5. Edition settings, in this order (the storage folder follows the system).
    ManageModel& manage = ManageModel::instance();
    manage.strAppType = QStringLiteral("zorv");
    manage.arrDocFileExtensions = QStringList{QStringLiteral("zorv")};
    manage.strAndroidDocsDirectoryName = ANDROID_DOCS_FOLDER;
    const QString os = DeviceProfile::instance().osText();
    // Decided by exclusion: a system text that names neither Linux nor Android counts as iOS here.
    // The storage folder below and the keyboard lift both depend on this flag.
    manage.isIOSVersion =
        !os.contains(QLatin1String("Linux")) && !os.contains(QLatin1String("Android"));
    manage.appStorageDirectory = storageFolderFor(manage.isIOSVersion);
    // 6. Analytics, where the device has a client.
    startAnalytics();
    // 7. Scaling by the factors the preloader fixed.
    updateApplicationDpi();
    // 8. The main view controller.
    if (!m_zorv)
        m_zorv = m_makeZorv ? m_makeZorv(this) : std::make_unique<Zorv>(this);
    // init comes before the first layout. The explicit resize is needed because a size set before
    // Zorv existed could not be passed on by sizeChanged.
    m_zorv->init();
    m_zorv->resize(width(), height());
}

void Base::startAnalytics() {
    AnalyticsClient& analytics = AnalyticsClient::instance();
    // Without a client nothing below runs, and start-up goes on as usual.
    if (!analytics.isSupported())
        return;
    const AppSettings& settings = AppSettings::instance();
    // Version and keys are handed over before the session starts. A key missing from the settings
    // is passed as the empty text.
    analytics.setAppVersion(APP_VERSION);
    // The service keys are settings; none is built in.
    analytics.setKeys(settings.value(KEY_ANALYTICS_IOS, QString()),
                      settings.value(KEY_ANALYTICS_ANDROID, QString()));
    analytics.startSession();
    analytics.setDebugLogs(true);
    analytics.logEvent(TIMED_EVENT_APP_OPEN, {}, true);
}

// Both factors are written by CustomSplashScreen::stageResized, so that has to run before this for
// the device's scaling to apply.
void Base::updateApplicationDpi() {
    scaleFactor(ManageModel::instance().appScaleFactor, ZorvModel::instance().fontScaleFactor);
}

void Base::scaleFactor(double layoutFactor, double fontFactor) {
    AppScaleValue::scale(layoutFactor, fontFactor);
}

void Base::setStageSize(double width, double height) {
    setSize(width, height);
}

// Can run before initApp, when there is neither a background to redraw nor a controller to resize;
// hence the two separate checks.
void Base::sizeChanged() {
    if (m_initialised) {
        graphics().clear();
        graphics().beginFill(BACKGROUND_COLOR);
        graphics().drawRect(0, 0, width(), height());
        graphics().endFill();
    }
    if (m_zorv)
        m_zorv->resize(width(), height());
}

void Base::setVerticalOffset(double offset) {
    setY(offset);
}

void Base::installHandlers() {
    if (m_handlersInstalled)
        return;
    m_handlersInstalled = true;
    DeviceInput& input = DeviceInput::instance();
    // Attaching needs a scene, so this object must be in one before initApp; the flag above lets
    // this method run only once.
    if (scene())
        input.attach(scene());
    auto& d = EventDispatcher::instance();
    d.addEventListener(&input, DeviceInput::BACK_KEY, this, &Base::keyHandler);
    d.addEventListener(&input, DeviceInput::ENTER_KEY, this, &Base::enterHandler);
    d.addEventListener(&input, DeviceInput::STAGE_RELEASE, this, &Base::mouseDownHander);
    // Only the activation is listened to permanently. Its handler adds the matching deactivation
    // listener, which removes itself when the keyboard closes.
    d.addEventListener(&input, DeviceInput::SOFT_KEYBOARD_ACTIVATE, this,
                       &Base::softKeyboardActivate);
    d.addEventListener(&input, DeviceInput::DEACTIVATE, this, &Base::deactivateHandler);
}

void Base::dropFocus() {
    if (QGraphicsScene* s = scene())
        s->setFocusItem(nullptr);
}

void Base::keyHandler(Event& e) {
    // Back never leaves the app through the platform's own action.
    e.preventDefault();
    dropFocus();
    setVerticalOffset(0);
    if (m_zorv)
        m_zorv->closeOnEscape();
}

void Base::enterHandler(Event&) {
    dropFocus();
    setVerticalOffset(0);
}

// Runs on STAGE_RELEASE, not on the press.
void Base::mouseDownHander(Event& e) {
    // A release on a text field keeps the focus and the lift, so that typing can go on there.
    if (e.data.value(QStringLiteral("onTextField")).toBool())
        return;
    setVerticalOffset(0);
    dropFocus();
}

void Base::softKeyboardActivate(Event& e) {
    EventDispatcher::instance().addEventListener(&DeviceInput::instance(),
                                                 DeviceInput::SOFT_KEYBOARD_DEACTIVATE, this,
                                                 &Base::softKeyboardDeactivate);
    // An event without a height reads as 0.
    updateUiForKeyBoard(e.data.value(QStringLiteral("keyboardHeight")).toDouble());
}

void Base::updateUiForKeyBoard(double keyboardHeight) {
    // The offset stays untouched on iOS or when the focused item is not a text field.
    QGraphicsItem* field = scene() ? scene()->focusItem() : nullptr;
    if (!DeviceInput::isTextField(field) || ManageModel::instance().isIOSVersion)
        return;
    const double stageHeight = height();
    // Scales the reported keyboard height to the stage: off the phone, a stage 1200 high gives a
    // factor of 2.
    const double f = ZorvModel::instance().isPhone ? AppScaleValue::INT_PAD_1 : stageHeight / 600;
    const double limit = std::floor(stageHeight - keyboardHeight * f);
    const double top = field->mapToScene(QPointF(0, 0)).y();
    const double h = Stage::heightOf(field);
    const double pad = AppScaleValue::INT_PAD_30;
    double offset = verticalOffset();
    // With a stage 600 high, a factor of 1 and a keyboard of 250, limit is 350. A field at 400, 30
    // high, with a pad of 30 reaches 460, so the offset becomes 350 - 400 - 120 = -170. A field at
    // 100 reaches 160 and the present offset is kept.
    if (top * f + h + pad > limit)
        offset = limit - top - 4 * pad;
    // The lift never moves the view down.
    setVerticalOffset(std::min(offset, 0.0));
    if (m_zorv)
        m_zorv->resizePopup();
}

void Base::softKeyboardDeactivate(Event&) {
    // Undoes the registration made in softKeyboardActivate, so each keyboard session has its own.
    EventDispatcher::instance().removeEventListener(&DeviceInput::instance(),
                                                    DeviceInput::SOFT_KEYBOARD_DEACTIVATE, this,
                                                    &Base::softKeyboardDeactivate);
    setVerticalOffset(0);
    dropFocus();
}

// Resets the lift but, unlike the other handlers, leaves the focus alone.
void Base::deactivateHandler(Event&) {
    setVerticalOffset(0);
}

} // namespace zorv
