#pragma once

#include "app/Base.h"
#include "platform/Result.h"

namespace zorv {

// The application object as the platform makes it: the platform settings
// (splash, no resizing for the soft keyboard, background), the app's style
// sheet and embedded font, and the hook that runs initApp when the
// application is complete.
class NewZorv : public Base {
    Q_OBJECT
public:
    inline static const QString SPLASH_SCALE_MODE = QStringLiteral("letterbox");
    static constexpr int SPLASH_MIN_DISPLAY_MS = 100;
    // The soft keyboard does not resize the application (the lift does its work).
    static constexpr bool RESIZE_FOR_SOFT_KEYBOARD = false;
    // The family under which the platform's text engine uses the embedded font.
    inline static const QString STR_APPLICATION_FONT_FAMILY = QStringLiteral("ZorvFont");

    explicit NewZorv(QGraphicsItem* parent = nullptr);

    // The platform's application-complete notification.
    void applicationComplete();

    // Registers the embedded app font under both of its family names.
    static void registerAppFonts();
    // Loads the named style declarations; fails when the sheet is missing or broken.
    static Result<void> installStyleSheet();
};

} // namespace zorv
