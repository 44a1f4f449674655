/*
 * Downloads themes through the themes screen from a local document server and checks what the
 * user, the disk and the model see afterwards. A download first asks for a key and then for the
 * bundle, unpacks it, puts the theme at the head of ThemeList.xml and makes it the current one.
 * The failure tests take a snapshot of the list and the installed files beforehand and compare it
 * afterwards. The server, the screen and the recorded events come from the fixture.
 */
#include "themes/ThemeDownload.h"

#include "ThemesScreenFixture.h"
#include "docserver/ZipBytes.h"
#include "model/AppSettings.h"
#include "ui/UIButton.h"

using namespace zorv;
using zorv::test::DocServer;
using zorv::test::ThemeCatalogueFixture;
using zorv::test::ZipBytes;

namespace {

class ThemeDownloadTest : public zorv::test::ThemesScreenFixture {
protected:
    void SetUp() override {
        ThemesScreenFixture::SetUp();
        goOnline();
        makeScreen();
        screen->setThemeData();
    }
    // Taps the theme's tile and its popup's Download, and waits for the end.
    void download(const QString& module) {
        ImageThumbnails* t = tile(module);
        // A fatal check in here leaves only this helper; the test that called it goes on with its
        // own checks.
        ASSERT_TRUE(t) << module.toStdString();
        clickOn(t);
        ASSERT_TRUE(screen->popUp());
        ASSERT_EQ(screen->popUp()->actionLabel(), QStringLiteral("Download"));
        clickOn(screen->popUp()->actionButton());
        EXPECT_FALSE(screen->popUp()); // closed at the start of the download
        // Waits for the end of the download, not for its success, so the tests of refused
        // downloads can use this helper too.
        ASSERT_TRUE(zorv::test::waitFor([&] { return !screen->download()->isRunning(); }, 10000));
    }
    static QByteArray themeListBytes() {
        QFile f(resources() + "/ThemeList.xml");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList installedFiles() {
        QStringList out;
        // Hidden files are included so that a staging folder left behind would show up in the
        // comparison.
        QDirIterator it(resources(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(resources()).relativeFilePath(it.next());
        // QDirIterator gives files in no particular order; sorted, two snapshots can be compared.
        out.sort();
        return out;
    }
    // Searches from the newest event back, so the result is the last state the progress bar was
    // told to take.
    QVariantMap lastProgress() const {
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if (it->first == QLatin1String("progressBarUpdate"))
                return it->second;
        return {};
    }
};

TEST_F(ThemeDownloadTest, AnInstalledThemeHeadsTheListIsPlayedAndShowsAsInstalled) {
    download(ThemeCatalogueFixture::DOWNLOAD_MODULE);
    EXPECT_EQ(lastNotice(), QStringLiteral("Download successful"));
    EXPECT_FALSE(lastProgress().value("show").toBool());

    const QByteArray list = themeListBytes();
    EXPECT_TRUE(list.startsWith("<themes>")) << list.left(60).toStdString(); // no declaration
    const QDomElement root = Xml::parse(list).value().documentElement();
    const QDomElement first = root.firstChildElement("c1").firstChildElement("theme");
    EXPECT_EQ(root.firstChildElement("c1").attribute("name"), QStringLiteral("My Themes"));
    EXPECT_EQ(first.attribute("id"), ThemeCatalogueFixture::DOWNLOAD_ID);
    EXPECT_EQ(first.attribute("purchased"), QStringLiteral("true"));
    EXPECT_EQ(first.attribute("templateVersion"), QStringLiteral("2")); // copied whole
    // The three themes the list began with and the new one.
    EXPECT_EQ(root.firstChildElement("c1").childNodes().count(), 4);
    const QString folder = resources() + "/template/harbourLights/";
    EXPECT_TRUE(QFileInfo::exists(folder + "theme.xml"));
    EXPECT_TRUE(QFileInfo::exists(folder + "header.zam"));
    EXPECT_TRUE(QFileInfo::exists(folder + "harbourLights.jpg"));

    EXPECT_EQ(currentTheme(), ThemeCatalogueFixture::DOWNLOAD_MODULE);
    EXPECT_EQ(ZorvModel::instance().xmlDocContent.attribute("themeBgColor"),
              QStringLiteral("0x102030"));
    EXPECT_EQ(DataHelper::instance().getCurrentThemeXml().attribute("id"),
              ThemeCatalogueFixture::DOWNLOAD_ID);
    // The pass was made for the download account, with the theme id as secret.
    EXPECT_TRUE(server->lastPassText().endsWith(AppSettings::instance().themeDownloadAccount()));
    // The line breaks on both sides make the id a whole line of the pass text; as a part of a
    // longer number it would not match.
    EXPECT_TRUE(server->lastPassText().contains("\n" + ThemeCatalogueFixture::DOWNLOAD_ID + "\n"));
    const auto bundleRequest = server->requestsTo("downLoadBundle.do");
    // A single request: the bundle is not fetched a second time.
    ASSERT_EQ(bundleRequest.size(), 1);
    EXPECT_EQ(bundleRequest[0].queryValue("device"), QStringLiteral("android"));

    // Rebuilt: the theme is installed, first, selected, and its popup presents.
    ASSERT_TRUE(zorv::test::waitFor([&] { return thumbnailsSettled(); }, 10000));
    // Looked up again, as the tiles were rebuilt after the download.
    ImageThumbnails* t = tile(ThemeCatalogueFixture::DOWNLOAD_MODULE);
    ASSERT_TRUE(t);
    EXPECT_EQ(tileModules().first(), ThemeCatalogueFixture::DOWNLOAD_MODULE);
    EXPECT_EQ(t->statusIconName(), QStringLiteral("ico_theme_purchased"));
    // The picture now comes from the installed theme's own folder.
    EXPECT_TRUE(t->source().endsWith("/template/harbourLights/harbourLights.jpg"));
    clickOn(t);
    ASSERT_TRUE(screen->popUp());
    EXPECT_EQ(screen->popUp()->actionLabel(), QStringLiteral("Present"));
}

TEST_F(ThemeDownloadTest, DownloadedAgainTheThemeIsListedOnce) {
    download(ThemeCatalogueFixture::DOWNLOAD_MODULE);
    // As if another catalogue still offered it for download.
    QDomElement entry = tile(ThemeCatalogueFixture::DOWNLOAD_MODULE)->data();
    ZorvModel::instance().xmlDocContent.setAttribute("theme", "marvel");
    // Started directly and not through download(): the theme is installed by now, so its popup
    // offers Present instead of Download.
    screen->download()->start(ThemeCatalogueFixture::DOWNLOAD_ID, entry);
    ASSERT_TRUE(zorv::test::waitFor([&] { return !screen->download()->isRunning(); }, 10000));
    EXPECT_EQ(lastNotice(), QStringLiteral("Download successful"));
    const QDomElement c1 =
        Xml::parse(themeListBytes()).value().documentElement().firstChildElement("c1");
    int listed = 0;
    for (QDomElement e = c1.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        listed += e.attribute("id") == ThemeCatalogueFixture::DOWNLOAD_ID;
    EXPECT_EQ(listed, 1);
    // Still four, as after the first download: the entry was replaced, not added.
    EXPECT_EQ(c1.childNodes().count(), 4);
}

TEST_F(ThemeDownloadTest, EveryRefusalLeavesTheInstalledThemesAndTheListAsTheyWere) {
    struct Case {
        const char* what;
        QString endpoint;
        DocServer::Fault fault;
        QString notice;
    };
    // The notice depends on the step that fails: trouble with the key mentions the internet
    // connection, trouble with the bundle does not.
    const QString keyFailed = QStringLiteral("Download failed. Please check your internet connection.");
    const QString failed = QStringLiteral("Download failed");
    // A working bundle made from a test theme under the expected folder name, so each broken
    // variant below differs from it in one way only.
    const QByteArray real = ThemeCatalogueFixture::bundle(
        zorv::test::testData("themes/data/template/testPause"), "harbourLights");
    QByteArray damaged = real; // a byte of the first theme file's deflated data
    // XOR with a value other than zero changes the byte whatever it was. The archive keeps its
    // length, so only a look at the content can tell.
    damaged[200] = char(damaged[200] ^ 0x5A);
    const Case cases[] = {
        {"half an archive", "downLoadBundle.do",
         DocServer::Fault::withBody(real.left(real.size() / 2)), failed},
        {"a damaged entry", "downLoadBundle.do", DocServer::Fault::withBody(damaged), failed},
        {"key refused", "getAuthKeyX.do", DocServer::Fault::status1("IGN001", "no"), keyFailed},
        {"key request failing", "getAuthKeyX.do", DocServer::Fault::httpError(500), keyFailed},
        {"key reply without a key", "getAuthKeyX.do",
         DocServer::Fault::withBody("<response status=\"0\"><n>1</n></response>"), keyFailed},
        {"bundle refused", "downLoadBundle.do", DocServer::Fault::status1("IGN010", "no"), failed},
        {"nine bytes", "downLoadBundle.do", DocServer::Fault::withBody("123456789"), failed},
        {"not a zip", "downLoadBundle.do",
         DocServer::Fault::withBody("these bytes are no zip archive at all"), failed},
        {"connection dropped", "downLoadBundle.do", DocServer::Fault::drop(), failed},
    };
    const QByteArray list = themeListBytes();
    const QStringList files = installedFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a fault set on the key request would still be there when a later case is
        // about the bundle.
        server->clearFaults();
        server->setFault(c.endpoint, c.fault);
        // Replaces the last notice, since several cases expect the same text and one left from the
        // case before would pass the check.
        UserAlertsController::instance().addNewTip(QStringLiteral("-"), QStringLiteral("-"));
        download(ThemeCatalogueFixture::DOWNLOAD_MODULE);
        EXPECT_EQ(lastNotice(), c.notice);
        EXPECT_FALSE(lastProgress().value("show").toBool());
        EXPECT_EQ(themeListBytes(), list);
        EXPECT_EQ(installedFiles(), files);
        EXPECT_EQ(currentTheme(), QStringLiteral("marvel"));
        // The list in memory has to stay as it was, not only the one on disk.
        EXPECT_EQ(ZorvModel::instance().xmlAppThemes.firstChildElement().childNodes().count(), 3);
    }

    // Unreachable server: the key request fails.
    server->clearFaults();
    // Nothing is expected to listen on this port. This comes after the loop because the cases
    // there need requests to reach the test server.
    ManageModel::instance().appBaseURL = QStringLiteral("http://127.0.0.1:9/");
    download(ThemeCatalogueFixture::DOWNLOAD_MODULE);
    EXPECT_EQ(lastNotice(), keyFailed);
    EXPECT_EQ(themeListBytes(), list);
}

TEST_F(ThemeDownloadTest, AnEntryClimbingOutIsNotWrittenWhileTheOthersAre) {
    ZipBytes::Entries entries{{"harbourLights/", ""}};
    for (const char* file : {"theme.xml", "header.zam", "end.zam"}) {
        QFile f(zorv::test::testData("themes/data/template/testPause/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        entries.emplace_back(std::string("harbourLights/") + file, f.readAll().toStdString());
    }
    entries.emplace_back("../escaped.txt", "out");
    // Begins with the right folder and still climbs out. Seen from the template folder,
    // harbourLights/../../ is the resources folder, so the checks below look for both escaped
    // files there.
    entries.emplace_back("harbourLights/../../escaped2.txt", "out");
    entries.emplace_back("bad name/x.txt", "not a module");
    // Takes the place of the bundle served for this id, so download() can be used unchanged.
    server->addBundle(ThemeCatalogueFixture::DOWNLOAD_ID,
                      QByteArray::fromStdString(ZipBytes::zip(entries)));
    download(ThemeCatalogueFixture::DOWNLOAD_MODULE);
    // Entries that don't qualify are skipped one by one; the theme's own files are enough for a
    // success.
    EXPECT_EQ(lastNotice(), QStringLiteral("Download successful"));
    EXPECT_TRUE(QFileInfo::exists(resources() + "/template/harbourLights/theme.xml"));
    EXPECT_FALSE(QFileInfo::exists(resources() + "/escaped.txt"));
    EXPECT_FALSE(QFileInfo::exists(resources() + "/escaped2.txt"));
    EXPECT_FALSE(QFileInfo::exists(resources() + "/template/bad name"));
    for (const QString& f : installedFiles())
        EXPECT_FALSE(f.startsWith(".bundle")) << f.toStdString(); // no staging left behind
}

TEST_F(ThemeDownloadTest, ABundleOnlyUnpacksItsFiles) {
    const QByteArray list = themeListBytes();
    // The bundle's tile belongs to this row, so the row has to be chosen before download() looks
    // for the tile.
    screen->chooseRow(5); // Party
    download(ThemeCatalogueFixture::BUNDLE_MODULE);
    EXPECT_TRUE(QFileInfo::exists(resources() + "/template/fontPack/theme.xml"));
    EXPECT_EQ(themeListBytes(), list);
    EXPECT_EQ(currentTheme(), QStringLiteral("marvel"));
    // A bundle is no theme to present: it gets no entry in the list, does not become the current
    // theme and brings no success notice.
    EXPECT_NE(lastNotice(), QStringLiteral("Download successful"));
    EXPECT_FALSE(lastProgress().value("show").toBool());
    EXPECT_EQ(screen->chosenRow(), 5); // the lists stay as they were
}

TEST_F(ThemeDownloadTest, AThemeWithoutPlayableFilesIsNotListed) {
    // The archive and its folder name are in order, but there is no style file and no module in
    // it. The download therefore fails only after unpacking, before the list or the current theme
    // is touched.
    server->addBundle(
        ThemeCatalogueFixture::DOWNLOAD_ID,
        QByteArray::fromStdString(ZipBytes::zip({{"harbourLights/readme.txt", "hi"}})));
    const QByteArray list = themeListBytes();
    download(ThemeCatalogueFixture::DOWNLOAD_MODULE);
    EXPECT_EQ(lastNotice(), QStringLiteral("Download failed"));
    EXPECT_EQ(themeListBytes(), list);
    EXPECT_EQ(currentTheme(), QStringLiteral("marvel"));
}

} // namespace
