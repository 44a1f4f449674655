#pragma once

#include "ui/UIView.h"

#include <QString>
#include <functional>
#include <memory>

namespace zorv {

class Event;
class Zorv;

// The application object: the container of every view. At start-up it sets
// the font state; when the platform reports the application complete,
// initApp configures the stage (24 frames per second), installs the Back,
// Enter, release and soft-keyboard handlers, writes the edition settings,
// starts the analytics session, scales the layout metrics and makes the main
// view controller Zorv, which it resizes on every layout pass.
//
// Its y is the application's vertical offset: 0 at rest, negative while the
// soft-keyboard lift holds the view up.
class Base : public UIView {
    Q_OBJECT
public:
    using ZorvMaker = std::function<std::unique_ptr<Zorv>(QGraphicsObject* application)>;

    inline static const QString APP_VERSION = QStringLiteral("2.12");
    inline static const QString TIMED_EVENT_APP_OPEN = QStringLiteral("app Open");
    // Settings of the analytics keys (defaults only show their form: each
    // build gives the keys of its own analytics account).
    inline static const QString KEY_ANALYTICS_IOS = QStringLiteral("analyticsKeyIos");
    inline static const QString KEY_ANALYTICS_ANDROID = QStringLiteral("analyticsKeyAndroid");
    inline static const QString ANDROID_DOCS_FOLDER = QStringLiteral("zorv Presentation");
    static constexpr uint BACKGROUND_COLOR = 0xC1C1C1;
    static constexpr double FRAME_RATE = 24;

    explicit Base(QGraphicsItem* parent = nullptr);
    ~Base() override;

    // The font state with the universal font mode off.
    void setManageTheme();
    // The start-up sequence; runs once.
    void initApp();
    bool isInitialised() const { return m_initialised; }
    void updateApplicationDpi();
    // Scales every metric and the named styles' font sizes.
    void scaleFactor(double layoutFactor, double fontFactor);

    // The layout pass: the application takes the stage's size and passes it on.
    void setStageSize(double width, double height);
    double verticalOffset() const { return y(); }
    void setVerticalOffset(double offset);

    Zorv* zorv() const { return m_zorv.get(); }
    // How initApp makes the main view controller (tests give fakes).
    void setZorvMaker(ZorvMaker maker) { m_makeZorv = std::move(maker); }

    // ---- Device input -------------------------------------------------
    void keyHandler(Event& e);
    void enterHandler(Event& e);
    void mouseDownHander(Event& e);
    void softKeyboardActivate(Event& e);
    // The lift rule for a keyboard of the height.
    void updateUiForKeyBoard(double keyboardHeight);
    void softKeyboardDeactivate(Event& e);
    void deactivateHandler(Event& e);

    // The storage folder of the edition settings: on iOS
    // "Library/PrivateDocument" under the home folder, elsewhere the
    // platform's (the empty text).
    static QString storageFolderFor(bool isIOS);

protected:
    void sizeChanged() override;

private:
    void dropFocus();
    void installHandlers();
    void startAnalytics();

    std::unique_ptr<Zorv> m_zorv;
    ZorvMaker m_makeZorv;
    bool m_initialised = false;
    bool m_handlersInstalled = false;
};

} // namespace zorv
