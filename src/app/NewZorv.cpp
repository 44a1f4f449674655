#include "app/NewZorv.h"

#include "app/AppLog.h"
#include "platform/StyleRegistry.h"
#include "ui/AppFonts.h"
#include "ui/ComponentsUtils.h"

#include <QFont>

namespace zorv {

NewZorv::NewZorv(QGraphicsItem* parent) : Base(parent) {
    registerAppFonts();
    if (const Result<void> installed = installStyleSheet(); installed.failed())
        qCWarning(lcApp, "style sheet: %s", qPrintable(installed.error()));
    graphics().clear();
    graphics().beginFill(BACKGROUND_COLOR);
    graphics().drawRect(0, 0, width(), height());
    graphics().endFill();
}

void NewZorv::registerAppFonts() {
    AppFonts::ensureRegistered();
    // "ZorvFontFalse" comes with the font files; "ZorvFont" is the same face.
    QFont::insertSubstitution(STR_APPLICATION_FONT_FAMILY, AppFonts::APP_FONT_FACE);
}

Result<void> NewZorv::installStyleSheet() {
    // From the sheet's base sizes: start-up scales them once.
    StyleRegistry::instance().clear();
    return StyleRegistry::instance().loadFile(ComponentsUtils::styleSheetPath());
}

void NewZorv::applicationComplete() {
    initApp();
}

} // namespace zorv
