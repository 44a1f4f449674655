#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorv::test {

class DocServer;

// A theme catalogue for the loopback document server: five categories and
// one named "Purchased", the shipped theme "paperPlane" (id 1002) listed
// twice in one category, themes not installed here with thumbnails under
// "flex/zorv/assets/thumbnails/" and "thumbnails@2x/" and preview modules
// under "flex/zorv/assets/preview/", and bundles that are real, playable
// theme folders made from a test theme.
class ThemeCatalogueFixture {
public:
    // The downloadable ordinary theme, the bundle-only entry and one without
    // any server files at all.
    inline static const QString DOWNLOAD_ID = QStringLiteral("T300");
    inline static const QString DOWNLOAD_MODULE = QStringLiteral("harbourLights");
    inline static const QString BUNDLE_ID = QStringLiteral("T400");
    inline static const QString BUNDLE_MODULE = QStringLiteral("fontPack");
    inline static const QString MISSING_MODULE = QStringLiteral("ghostTown");

    // The catalogue reply (status "0", root's first child `themes`).
    static QByteArray catalogue();
    // A playable theme folder, taken from the test theme in themeFolder,
    // packed as a bundle whose entries stand under module + "/".
    static QByteArray bundle(const QString& themeFolder, const QString& module);
    // A thumbnail of the given size: a colour field with the theme's name.
    static QByteArray thumbnail(const QString& name, int width, int height, unsigned rgb);
    // Serves the catalogue, its thumbnails, previews and bundles; the test
    // theme folder is taken from testThemes ("tests/themes/data/template").
    static void install(DocServer& server, const QString& testThemes);
    // Modules of the catalogue that have server files.
    static QStringList servedModules();
};

} // namespace zorv::test
