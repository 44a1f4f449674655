/*
 * Loads the bundled fonts into Qt and turns the app's family names into installed ones. font()
 * goes through resolveFamily(), which calls ensureRegistered() first, so callers need no set-up
 * order of their own. One flag and one alias table are shared by them all.
 */
#include "ui/AppFonts.h"

#include "model/Constants.h"
#include "platform/Paths.h"
#include "ui/UiLog.h"

#include <QFontDatabase>
#include <QHash>
#include <cmath>

namespace zorv {

namespace {
bool g_registered = false;

// Holds copies of the names as they were at the first call.
const QHash<QString, QString>& aliases() {
    static const QHash<QString, QString> map = {
        {Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY, AppFonts::APP_FONT_FACE},
        {QStringLiteral("Helvatica"), AppFonts::DEVICE_FONT_FACE},
    };
    return map;
}
} // namespace

QStringList AppFonts::fontFiles() {
    return {QStringLiteral("assets/fonts/app/Lato-Regular.ttf"),
            QStringLiteral("assets/fonts/app/Lato-Bold.ttf"),
            QStringLiteral("assets/fonts/app/DejaVuSans.ttf"),
            QStringLiteral("assets/fonts/app/DejaVuSans-Bold.ttf")};
}

void AppFonts::ensureRegistered() {
    if (g_registered)
        return;
    // Set before loading, so a file that fails is logged once and not tried again.
    g_registered = true;
    for (const QString& file : fontFiles()) {
        if (QFontDatabase::addApplicationFont(Paths::instance().appFile(file)) < 0)
            qCWarning(lcUi, "cannot load %s", qPrintable(file));
    }
    for (auto it = aliases().cbegin(); it != aliases().cend(); ++it)
        QFont::insertSubstitution(it.key(), it.value());
    // The device family's current name, in case start-up set another one.
    if (!aliases().contains(Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY))
        QFont::insertSubstitution(Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY,
                                  DEVICE_FONT_FACE);
}

QString AppFonts::resolveFamily(const QString& family) {
    ensureRegistered();
    if (family.isEmpty())
        return APP_FONT_FACE;
    // Compared on every call, so a universal name changed after registration still resolves here.
    // Other unknown names come back unchanged.
    if (family == Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY)
        return DEVICE_FONT_FACE;
    return aliases().value(family, family);
}

QFont AppFonts::font(const QString& family, double pixelSize, bool bold, bool italic) {
    QFont f(resolveFamily(family));
    // Qt rejects pixel sizes of zero or less: 12.6 becomes 13, while 0.3 rounds to 0 and is raised
    // to 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace zorv
