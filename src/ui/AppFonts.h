#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace zorv {

// The app's own font families. The font files under assets/fonts/app/ keep
// their own family names ("Lato", "DejaVu Sans"); this is the one place that
// maps the names the app uses onto them: the embedded app font "ZorvFontFalse"
// is Lato and the device family "Helvatica" of the universal font mode is
// DejaVu Sans, whose wide coverage is why that mode exists. The mapping is
// also installed as Qt font substitutions, so a QFont made with either name
// anywhere in the app draws the right face.
class AppFonts {
public:
    // Registers the font files and the substitutions once; later calls do nothing.
    static void ensureRegistered();
    // The installed family that draws the given family name.
    static QString resolveFamily(const QString& family);
    // A font of the family (resolved), pixel size and weight.
    static QFont font(const QString& family, double pixelSize, bool bold = false,
                      bool italic = false);
    // The font files, relative to the app folder.
    static QStringList fontFiles();

    inline static const QString APP_FONT_FACE = QStringLiteral("Lato");
    inline static const QString DEVICE_FONT_FACE = QStringLiteral("DejaVu Sans");
};

} // namespace zorv
