/*
 * Starts the desktop app and wires its top-level objects together. A second start passes its
 * request on and ends before any window is built, and missing resources end the start with exit
 * code 1. Otherwise one scene holds the splash and, beneath it, the application object. Stage
 * sizes reach the application through a resize event on the view, and the splash's completion
 * handler removes the splash and lets the application finish its start. From then on the close
 * guard asks the shell whether the window may close.
 */
#include "app/AppLog.h"
#include "app/CustomSplashScreen.h"
#include "app/NewZorv.h"
#include "app/StageView.h"
#include "app/StartUpProbe.h"
#include "app/Zorv.h"
#include "model/AppSettings.h"
#include "model/Constants.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/HttpAnalytics.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/StageOrientation.h"
#include "platform/native/DesktopLaunchRequests.h"
#include "platform/native/SingleInstanceChannel.h"
#include "platform/popup/Stage.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

using namespace zorv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("zorv"));
    QCoreApplication::setApplicationName(QStringLiteral("zorv"));
    // Installed, the desktop entry and the icon theme name the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("zorv"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zorv")));
    // A second start hands its request to the running app and ends.
    if (SingleInstanceChannel::forward(DesktopLaunchRequests::commandLineArguments()))
        return 0;
    // Without its styles, fonts and icons the app would show nothing usable.
    if (!Paths::holdsAppResources(Paths::instance().appFolder())) {
        const QString looked = Paths::instance().appFolderCandidates().join(QStringLiteral("\n"));
        // noquote keeps the line breaks between the folders; a quoted string would print them as
        // escapes.
        qCCritical(lcApp).noquote() << "the app's resources are not in" << looked;
        QMessageBox::critical(
            nullptr, QStringLiteral("Zorv cannot start"),
            QStringLiteral("Zorv cannot find its styles, fonts and icons. It looked in:\n\n%1\n\n"
                           "Install Zorv again, or set ZORV_APP_DIR to the folder that holds "
                           "its assets, config and projectResources folders.")
                .arg(looked));
        return 1;
    }

    DeviceProfile& profile = DeviceProfile::instance();
    profile.refresh();
    // Analytics only where a service is configured; otherwise nothing is sent.
    if (const auto service = AppSettings::instance().value(QStringLiteral("analyticsUrl"));
        service && !service->isEmpty())
        AnalyticsClient::setInstance(
            std::make_unique<HttpAnalytics>(QUrl(*service), profile.osText()));

    // Declared before the view, so that it is destroyed after it: locals go in reverse order.
    QGraphicsScene scene;
    Stage::instance().setScene(&scene);
    DeviceInput::instance().attach(&scene);
    StageView view(&scene);
    view.setWindowTitle(QStringLiteral("Zorv"));
    StageOrientation::instance().setHandler([&view](Qt::Orientation o) {
        view.turn(o);
        StageOrientation::instance().reportTurn(o);
    });

    // The preloader display classifies the device on every resize while loading.
    auto* splash = new CustomSplashScreen;
    // The application is added to the scene later and would otherwise be drawn over the splash.
    splash->setZValue(1e6);
    scene.addItem(splash);
    splash->initialize(&view);

    auto* application = new NewZorv;
    scene.addItem(application);
    EventDispatcher::instance().addEventListener(
        &view, CustomSplashScreen::STAGE_RESIZE, &view, QStringLiteral("layout"),
        [application](Event& e) {
            application->setStageSize(e.data.value(QStringLiteral("width")).toDouble(),
                                      e.data.value(QStringLiteral("height")).toDouble());
        });

    // The handler holds a guarded pointer because it deletes the splash itself; a second run would
    // find null and skip that step.
    QPointer<CustomSplashScreen> preloader = splash;
    splash->setCompletionHandler([preloader, application, &view] {
        if (preloader) {
            preloader->setVisible(false);
            preloader->deleteLater();
        }
        application->applicationComplete();
        if (Zorv* shell = application->zorv())
            view.followShows(*shell);
    });

    // Without a shell, during loading, the window closes at once. With one, a false answer keeps
    // the window open while the save question is up.
    view.setCloseGuard([application] {
        Zorv* shell = application->zorv();
        return !shell || shell->closeRequested();
    });
    StartUpProbe::attachIfAsked(view.viewport(), [application] {
        return application->zorv() &&
               application->zorv()->currentView() == Constants::STR_VIEW_DOC_LIST;
    });
    // Opened after the resize listener, the completion handler and the close guard are in place,
    // so whatever opening sets off finds them ready.
    view.open(profile.windowSize(), profile.windowFitsScreen());
    FrameClock::instance().schedule(NewZorv::SPLASH_MIN_DISPLAY_MS, splash,
                                    [splash] { splash->initializationComplete(); });
    const int code = app.exec();
    // The stage and the device input are singletons that outlive this function's scene, so both
    // let go of it before it is destroyed.
    Stage::instance().setScene(nullptr);
    DeviceInput::instance().detach();
    return code;
}
