/*
 * Makes a theme catalogue with matching files and loads them into a DocServer. The table kServed
 * ties the parts together: install() serves a thumbnail in two sizes and a preview for each row,
 * and bundle() looks up the same row to put the same pictures into the zip. A catalogue entry
 * whose module has no row therefore gets no pictures and no preview. Thumbnails are drawn when
 * needed, so the fixture reads just the test theme folder and the preview file from disk.
 */
#include "docserver/ThemeCatalogueFixture.h"

#include "docserver/DocServer.h"
#include "docserver/ZipBytes.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace zorv::test {

namespace {
// The module links a row to its catalogue entry and forms the file names; name and rgb (0xRRGGBB)
// are the text and base colour of the drawn thumbnail. A new row needs a theme with the same
// module in catalogue() to be reachable from there.
struct Served {
    const char* module;
    const char* name;
    unsigned rgb;
};
// Themes the server has files for (thumbnails and a preview module).
const Served kServed[] = {
    {"harbourLights", "Harbour Lights", 0x1F4E79}, {"fontPack", "Font Pack", 0x7A3E9D},
    {"autumnLeaves", "Autumn Leaves", 0xC0571B},   {"chalkBoard", "Chalk Board", 0x2F4F2F},
    {"neonNights", "Neon Nights", 0xD81B60},       {"blueprint", "Blueprint", 0x1565C0},
};
} // namespace

QByteArray ThemeCatalogueFixture::catalogue() {
    // The numbers and type of the test theme the bundles are made from
    // ("testPause"), so that a downloaded theme plays.
    auto theme = [](const QString& name, const QString& description, const QString& module,
                    const QString& id, const QString& extra = {}) {
        // The values go into the attributes unescaped, so they must not contain quotes, "<" or
        // "&". The extra text follows the last attribute directly and must bring its own leading
        // space.
        return QStringLiteral("<theme name=\"%1\" description=\"%2\" module=\"%3\" id=\"%4\" "
                              "type=\"SequencePause\" slideCount=\"3\" loopStart=\"3\" "
                              "loopEnd=\"8\" end=\"9\" templateVersion=\"2\"%5/>")
            .arg(name, description, module, id, extra);
    };
    const QString paper = QStringLiteral(
        "<theme name=\"Paper Plane\" description=\"A whimsical tour following a paper plane\" "
        "module=\"paperPlane\" id=\"1002\" type=\"Moduler\" slideCount=\"4\" loopStart=\"3\" "
        "loopEnd=\"10\" end=\"11\" bundle=\"false\"/>");
    QString xml = QStringLiteral("<response status=\"0\" msg=\"\"><themes>");
    // Module and id come from the constants that install() uses for addBundle(), so this entry and
    // its bundle cannot drift apart.
    xml += QStringLiteral("<c1 name=\"Business\">") +
           theme("Harbour Lights", "Evening lights over calm water", DOWNLOAD_MODULE, DOWNLOAD_ID,
                 " bundle=\"false\" themeBgColor=\"0x102030\"") +
           theme("Blueprint", "Plans drawn on paper in white ink", "blueprint", "T310") +
           QStringLiteral("</c1>");
    // The same string is added twice, giving the category two entries with equal id and module, so
    // a reader of the catalogue meets a duplicate.
    xml += QStringLiteral("<c2 name=\"Travel\">") + paper + paper +
           theme("Autumn Leaves", "Warm colours of a fall walk", "autumnLeaves", "T320") +
           QStringLiteral("</c2>");
    xml += QStringLiteral("<c3 name=\"School\">") +
           theme("Chalk Board", "Write it on the board", "chalkBoard", "T330") +
           QStringLiteral("</c3>");
    xml += QStringLiteral("<c4 name=\"Party\">") +
           theme("Neon Nights", "Bright signs for a loud show", "neonNights", "T340") +
           theme("Font Pack", "Extra faces for every theme", BUNDLE_MODULE, BUNDLE_ID,
                 " bundle=\"true\"") +
           QStringLiteral("</c4>");
    xml += QStringLiteral("<c5 name=\"Classic\">") +
           QStringLiteral("<theme name=\"Classic slides\" description=\"A new spin on an old way "
                          "to present\" module=\"marvel\" id=\"1001\" type=\"Moduler\" "
                          "slideCount=\"1\" loopStart=\"3\" loopEnd=\"4\" end=\"5\"/>") +
           theme("Ghost Town", "Nothing of it is on the server", MISSING_MODULE, "T350") +
           QStringLiteral("</c5>");
    // "secretGarden" has no row in kServed either, so like "ghostTown" it is listed without any
    // files behind it.
    xml += QStringLiteral("<c6 name=\"Purchased\">") +
           theme("Secret Garden", "Only in the purchased list", "secretGarden", "T360") +
           QStringLiteral("</c6>");
    xml += QStringLiteral("</themes></response>");
    return xml.toUtf8();
}

// Packs the files directly inside themeFolder, without descending into subfolders, and renames
// their folder to the module. With module "fontPack", a file "a.xml" becomes the entry
// "fontPack/a.xml". A file that cannot be opened is left out, and a missing folder gives a bundle
// without theme files.
QByteArray ThemeCatalogueFixture::bundle(const QString& themeFolder, const QString& module) {
    ZipBytes::Entries entries;
    // A name ending in "/" with no data is how a zip stores a folder.
    entries.emplace_back((module + QStringLiteral("/")).toStdString(), std::string());
    QDirIterator it(themeFolder, QDir::Files);
    QStringList files;
    while (it.hasNext())
        files.append(it.next());
    // QDirIterator promises no order; sorting keeps the entry order the same from run to run.
    files.sort();
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        entries.emplace_back((module + QLatin1Char('/') + QFileInfo(path).fileName()).toStdString(),
                             f.readAll().toStdString());
    }
    const Served* served = nullptr;
    for (const Served& s : kServed)
        if (module == QLatin1String(s.module))
            served = &s;
    // These come after the theme's own files because ZipBytes::zip() lets a later entry replace an
    // earlier one of the same name. A module outside kServed gets no thumbnails.
    if (served) {
        entries.emplace_back(
            (module + QLatin1Char('/') + module + QStringLiteral(".jpg")).toStdString(),
            thumbnail(QString::fromLatin1(served->name), 250, 188, served->rgb).toStdString());
        entries.emplace_back(
            (module + QLatin1Char('/') + module + QStringLiteral("@2x.jpg")).toStdString(),
            thumbnail(QString::fromLatin1(served->name), 500, 376, served->rgb).toStdString());
    }
    return QByteArray::fromStdString(ZipBytes::zip(entries));
}

QByteArray ThemeCatalogueFixture::thumbnail(const QString& name, int width, int height,
                                            unsigned rgb) {
    // A new QImage holds undefined pixels; the gradient below covers the whole area, so none of
    // them remain. Drawing the name needs a running QGuiApplication for the fonts.
    QImage image(width, height, QImage::Format_RGB32);
    const QColor base = QColor::fromRgb(rgb);
    QLinearGradient fill(0, 0, width, height);
    fill.setColorAt(0, base.lighter(140));
    fill.setColorAt(1, base.darker(130));
    QPainter p(&image);
    p.fillRect(image.rect(), fill);
    p.setPen(QColor(255, 255, 255, 60));
    // Faint diagonals rise to the right at 45 degrees. Starting at -height also covers the upper
    // left corner: for 250 x 188 the lines start at x = -188, -147, -106 and so on, 250 / 6 = 41
    // apart. The width must be at least 6, or the step is 0 and the loop does not end.
    for (int x = -height; x < width; x += width / 6)
        p.drawLine(x, height, x + height, 0);
    p.setPen(Qt::white);
    QFont font;
    // Scaling with the height keeps both sizes alike: 188 gives 26 pixels and 376 gives 53.
    font.setPixelSize(height / 7);
    font.setBold(true);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, name);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QStringList ThemeCatalogueFixture::servedModules() {
    QStringList modules;
    for (const Served& s : kServed)
        modules.append(QString::fromLatin1(s.module));
    return modules;
}

// Fills the server in one go; testThemes must contain the folder "testPause", and the preview is
// looked for one level above testThemes.
void ThemeCatalogueFixture::install(DocServer& server, const QString& testThemes) {
    server.setThemeCatalogue(catalogue());
    const QString source = testThemes + QStringLiteral("/testPause");
    // A playable preview, seen from its first frame (tests/themes/data/preview.zam).
    QFile previewFile(testThemes + QStringLiteral("/../preview.zam"));
    // Without the file, the preview addresses are still served, with empty content.
    const QByteArray preview =
        previewFile.open(QIODevice::ReadOnly) ? previewFile.readAll() : QByteArray();
    for (const Served& s : kServed) {
        const QString module = QString::fromLatin1(s.module);
        const QString name = QString::fromLatin1(s.name);
        server.addAsset(QStringLiteral("flex/zorv/assets/thumbnails/") + module +
                            QStringLiteral(".jpg"),
                        thumbnail(name, 250, 188, s.rgb));
        server.addAsset(QStringLiteral("flex/zorv/assets/thumbnails@2x/") + module +
                            QStringLiteral("@2x.jpg"),
                        thumbnail(name, 500, 376, s.rgb));
        server.addAsset(
            QStringLiteral("flex/zorv/assets/preview/") + module + QStringLiteral(".zam"), preview);
    }
    // Bundles are filed under the theme id, not the module. Both are made from the same test theme
    // and differ in folder name and thumbnails; the other catalogue entries have no bundle here.
    server.addBundle(DOWNLOAD_ID, bundle(source, DOWNLOAD_MODULE));
    server.addBundle(BUNDLE_ID, bundle(source, BUNDLE_MODULE));
}

} // namespace zorv::test
