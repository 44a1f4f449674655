/*
 * Hosts the app in a QGraphicsScene without a view and acts as its user. The constructor replaces
 * the process-wide services (paths, credentials, clock, reachability, launch requests) before it
 * builds the application, then lets it start up. Input goes in as synthetic scene events, which
 * are delivered at once; animations and timed work on the frame clock move on only when settle()
 * advances it, so callers follow input with settle() or until(). render() paints whatever the
 * scene holds at that moment. The services are shared, so one driver at a time can be alive.
 */
#include "ScreenDriver.h"

#include "app/CustomSplashScreen.h"
#include "app/NewZorv.h"
#include "app/Zorv.h"
#include "doubles/FakeLaunchRequests.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "platform/CredentialStore.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/Paths.h"
#include "platform/input/DeviceInput.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "store/server/ManualReachabilityMonitor.h"
#include "store/server/ReachabilityMonitor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace zorv::screens {

ScreenDriver::ScreenDriver(QSize stage, bool phone) : m_size(stage), m_phone(phone) {
    QDir(m_folders.path()).mkpath(QStringLiteral("storage"));
    QDir(m_folders.path()).mkpath(QStringLiteral("documents"));
    // Set before the application object exists, so whatever it reads or writes at start-up lands
    // in the temporary folders, which are deleted with the driver.
    Paths::instance().setStorageFolder(m_folders.filePath(QStringLiteral("storage")));
    Paths::instance().setDocumentsFolder(m_folders.filePath(QStringLiteral("documents")));
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    // From here on frame time stands still until settle() advances it, which makes a picture
    // depend on the steps taken and not on the machine's speed.
    FrameClock::instance().setManual(true);
    // Offline: no server is asked, and the app says so as it would.
    ReachabilityMonitor::setFactory(
        [] { return std::make_unique<ManualReachabilityMonitor>(false); });
    FakeLaunchRequests::install({});
    // The camera roll hands over one of the app's own pictures.
    qputenv("ZORV_CAMERA_ROLL_FILE",
            Paths::instance()
                .appFile(QStringLiteral("assets/chartimage/chartSphere@2x.jpg"))
                .toLocal8Bit());

    DeviceProfile& profile = DeviceProfile::instance();
    profile.setScreenSize(stage);
    profile.setDpi(phone ? 240 : 132);
    profile.setOsText(QStringLiteral("Linux"));

    m_scene = std::make_unique<QGraphicsScene>(0, 0, stage.width(), stage.height());
    // A scene without a view gets no window activation, and an inactive scene gives no item
    // keyboard focus. This event makes it active, so key() reaches the focused item.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m_scene.get(), &activate);
    Stage::instance().setScene(m_scene.get());
    DeviceInput::instance().attach(m_scene.get());

    auto* splash = new CustomSplashScreen; // owned by the scene until it removes itself
    m_scene->addItem(splash);
    m_application = new NewZorv; // owned by the scene
    m_scene->addItem(m_application);
    splash->stageResized(stage.width(), stage.height());
    // The splash may be gone by the time the handler runs, since it can remove itself; the
    // QPointer is then null and only applicationComplete() is left to do.
    QPointer<CustomSplashScreen> preloader = splash;
    splash->setCompletionHandler([preloader, this] {
        if (preloader) {
            preloader->setVisible(false);
            preloader->deleteLater();
        }
        m_application->applicationComplete();
    });
    // Called after the handler is set, so that the handler is in place however soon the splash
    // finishes.
    splash->initializationComplete();
    m_application->setStageSize(stage.width(), stage.height());
    settle(500);
}

ScreenDriver::~ScreenDriver() {
    // The order matters: pop-ups and the application go while the scene and the input still exist,
    // pending deleteLater() objects follow, and only then do the shared services let go of the
    // scene, before it is destroyed.
    PopUpManager::instance().removeAll();
    delete m_application.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DeviceInput::instance().detach();
    Stage::instance().setApplication(nullptr);
    Stage::instance().setScene(nullptr);
    m_scene.reset();
    ReachabilityMonitor::setFactory({});
    LaunchRequests::setInstance(nullptr);
}

Zorv* ScreenDriver::shell() const {
    return m_application ? m_application->zorv() : nullptr;
}

bool ScreenDriver::overlayShown() const {
    return shell() && shell()->isOverlayShown();
}

void ScreenDriver::settle(double ms) {
    // One step is 50 ms of clock time, rounded up: settle(120) advances three times, by 150 ms.
    // Real time is much shorter, as a step spends about 5 ms at most on waiting events.
    for (double t = 0; t < ms; t += 50) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents() does not deliver deferred deletes outside a running event loop, so
        // without this line objects given to deleteLater() would stay in the scene.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrameClock::instance().advance(50);
    }
    QCoreApplication::processEvents();
}

bool ScreenDriver::until(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The limit is real time, while settle() moves the frame clock faster, so the app may live
        // through far more than ten seconds before this gives up. A condition that already holds
        // returns without a step.
        if (timer.elapsed() > 10000)
            return false;
        settle(100);
    }
    return true;
}

namespace {
void mouse(QGraphicsScene* scene, QEvent::Type type, QPointF at, QPointF down) {
    QGraphicsSceneMouseEvent e(type);
    e.setScenePos(at);
    e.setScreenPos(at.toPoint());
    e.setButton(Qt::LeftButton);
    // As in a real release, the left button is the one that changed but is no longer among those
    // held down.
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    e.setButtonDownScenePos(Qt::LeftButton, down);
    e.setSource(Qt::MouseEventSynthesizedBySystem); // a finger on the phone or tablet
    QCoreApplication::sendEvent(scene, &e);
}
} // namespace

void ScreenDriver::tapAt(QPointF scenePos) {
    mouse(m_scene.get(), QEvent::GraphicsSceneMousePress, scenePos, scenePos);
    mouse(m_scene.get(), QEvent::GraphicsSceneMouseRelease, scenePos, scenePos);
}

// The finger moves for 20 steps of 50 ms: an offset of 200 goes in moves of 10 over one second of
// clock time. The settling is included, so callers need none of their own.
void ScreenDriver::drag(QPointF from, QPointF offset) {
    mouse(m_scene.get(), QEvent::GraphicsSceneMousePress, from, from);
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        mouse(m_scene.get(), QEvent::GraphicsSceneMouseMove, from + offset * i / steps, from);
        settle(50);
    }
    settle(300); // at rest before letting go, so the list does not coast
    mouse(m_scene.get(), QEvent::GraphicsSceneMouseRelease, from + offset, from);
    settle(1500);
}

bool ScreenDriver::onStage(const QGraphicsItem* item) const {
    // Part of the item on the stage is enough. Items covering it and its opacity are not looked
    // at.
    return item && item->isVisible() &&
           !item->sceneBoundingRect().intersected(m_scene->sceneRect()).isEmpty();
}

bool ScreenDriver::tap(const QGraphicsItem* item) {
    if (!onStage(item))
        return false; // a tap beside the stage would land on whatever is at its edge
    // On a 480 wide stage an item from x 400 to 600 is tapped at 440; its own centre, 500, would
    // lie outside.
    tapAt(item->sceneBoundingRect().intersected(m_scene->sceneRect()).center());
    return true;
}

void ScreenDriver::key(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(m_scene.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(m_scene.get(), &release);
}

void ScreenDriver::type(const QString& text) {
    for (QChar c : text) {
        // Qt's codes for Latin letters are those of the capitals: "a" is sent as code 65
        // (Qt::Key_A) with the text "a". Shift is not reported for a capital.
        const int code = c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
        key(code, QString(c));
    }
}

void ScreenDriver::requestView(QObject* from, const QString& screen, const QVariantMap& more) {
    QVariantMap data = more;
    // Inserted last, so the screen argument wins over a "screen" entry in more.
    data.insert(QStringLiteral("screen"), screen);
    EventDispatcher::instance().dispatchEvent(
        from, UIEvent(EventConstants::EVENT_VIEW_CHANGE, true, false, data));
}

QImage ScreenDriver::render() const {
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    m_scene->render(&p, QRectF(QPointF(0, 0), QSizeF(m_size)), m_scene->sceneRect());
    p.end();
    return image;
}

} // namespace zorv::screens
