// An export pictures the show as presenting shows it: a freshly opened
// presentation (empty image cache, another theme's font state left over)
// exports its pictures and its titles in the theme's face.
#include "docserver/DocServer.h"
#include "export/ExportLocation.h"
#include "export/ExportType.h"
#include "export/ZorvExport.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/net/CookieJar.h"
#include "platform/net/HttpClient.h"
#include "player/ZorvPlay.h"
#include "player/engine/BaseThemesController.h"
#include "store/server/DocPermissionEnforcer.h"
#include "store/server/ValidateLogin.h"
#include "support/TestSupport.h"
#include "ui/panels/CallBack.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {
namespace {

// The same relative path serves as the slide's image path, as the place below the working folder
// and as the file name asked of the server.
const QString PICTURE = QStringLiteral("Pictures/look.png");

// The left half is magenta and the right half green. magentaPixels looks for the left half, a
// colour by which the tests tell whether the picture is on a page.
QByteArray pictureBytes() {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.fillRect(QRect(160, 0, 160, 240), QColor(0, 200, 0));
    // The painter has to be finished before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The largest mean difference of one 32 x 32 block, over all channels.
double worstBlock(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double worst = 0;
    // Looks at whole blocks only; 1024 x 768 divides evenly into 32 by 24 of them. The loops
    // follow the size of the first image, so the second must be at least as large, which the tests
    // ensure by checking the page size first.
    for (int by = 0; by + 32 <= x.height(); by += 32)
        for (int bx = 0; bx + 32 <= x.width(); bx += 32) {
            double sum = 0;
            for (int j = by; j < by + 32; ++j)
                for (int i = bx; i < bx + 32; ++i) {
                    const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q));
                }
            // The mean is over 32 x 32 pixels and three channels. A block that is off by 24 in one
            // channel and exact in the others gives 8. Taking the worst block keeps a small local
            // difference from being averaged away over the page.
            worst = std::max(worst, sum / (32 * 32 * 3));
        }
    return worst;
}

// Samples every second pixel in both directions, so a count of 500 stands for about 2000 pixels.
// The bounds are loose enough for pixels changed a little by JPEG compression or smoothing.
int magentaPixels(const QImage& image) {
    int n = 0;
    for (int j = 0; j < image.height(); j += 2)
        for (int i = 0; i < image.width(); i += 2) {
            const QRgb p = image.pixel(i, j);
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) > 200)
                ++n;
        }
    return n;
}

class ExportLikeTheShow : public ::testing::Test {
protected:
    // Puts the models shared by the whole process into the state of a freshly opened local
    // presentation: no document id, no cached images, and a document of three slides whose second
    // one holds the picture.
    void SetUp() override {
        auto& model = ZorvModel::instance();
        model.isPhone = false;
        model.isImageExport = false;
        model.isDirectPlay = false;
        model.arrAllImages.clear();
        model.arrAllSnapShots.clear();
        auto& manage = ManageModel::instance();
        manage.objTheme.setUniversalMode(false);
        manage.strDocName = QStringLiteral("Look.zorv");
        manage.strDocId.clear();
        manage.arrDocFileExtensions = QStringList{"zorv"};
        FrameClock::instance().setFrameRate(24);
        const QString resources = Paths::instance().storageFolder() + "/projectResources";
        // The theme files are copied to the storage folder first, because the theme list is read
        // from there.
        copyTree(Paths::instance().appFolder() + "/projectResources", resources);
        list = Xml::parseFile(resources + "/ThemeList.xml", true);
        model.xmlAppThemes = list.value().documentElement();
        content = Xml::parse(QStringLiteral("<slides theme='marvel'>"
                                            "<slide type='top'><title>Hello</title></slide>"
                                            "<slide type='content'><title>Harbour view</title>"
                                            "<image><path>%1</path></image></slide>"
                                            "<slide type='end'><title>Thanks</title></slide>"
                                            "</slides>")
                                 .arg(PICTURE)
                                 .toUtf8(),
                             true);
        model.xmlDocContent = content.value().documentElement();
    }
    void TearDown() override {
        ZorvModel::instance().isImageExport = false;
        ZorvModel::instance().arrAllImages.clear();
        FrameClock::instance().setFrameRate(24);
        ManageModel::instance().strDocId.clear();
    }
    QString workingPicture() const {
        return DocPermissionEnforcer::workingFolder() + "/" + PICTURE;
    }
    void putPictureInTheWorkingFolder() {
        // The picture lies in a sub-folder, which has to exist before the file can be opened for
        // writing.
        QDir().mkpath(QFileInfo(workingPicture()).path());
        QFile f(workingPicture());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pictureBytes());
    }

    // The content slide as the presenting screen shows it on arrival.
    QImage presented() {
        QGraphicsScene scene(0, 0, 1024, 768);
        auto* play = new ZorvPlay();
        scene.addItem(play);
        play->setSize(1024, 768);
        play->init();
        // A theme that failed to load also ends the wait, so that it does not have to run to its
        // limit.
        EXPECT_TRUE(waitFor(
            [play] { return play->baseThemeController()->isReady() || play->themeFailed(); }));
        auto settle = [play] {
            // The clock is stepped by hand until the animation rests. The bound keeps an animation
            // that never ends from hanging the test; 4000 frames are about 167 seconds of show at
            // 24 frames a second.
            for (int f = 0; f < 4000 && play->baseThemeController()->isPlaying(); ++f)
                FrameClock::instance().step();
        };
        settle();
        // Moves from the intro to the content slide, whose own animation then has to come to rest
        // as well.
        play->nextHandler();
        settle();
        // The menus belong to the presenting screen and not to the slide, so they would count as a
        // difference from the exported page.
        play->menuholder()->setVisible(false);
        play->uiMenuBar()->setVisible(false);
        QImage shown(1024, 768, QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&painter, QRectF(shown.rect()), QRectF(0, 0, 1024, 768));
        painter.end();
        play->closeHandler();
        play->clear();
        // Deleting the item also removes it from the scene, so the scene does not delete it a
        // second time.
        delete play;
        return shown;
    }

    // Runs a PDF export to the documents folder; the page of the content slide.
    QImage exportedSlidePage(QStringList* notices = nullptr) {
        ZorvExport popup;
        popup.setWidth(600);
        // The popup does not start the export itself but sends the work along with a progress
        // event. The listener below keeps the latest callable one, and the test runs it in place
        // of the progress bar.
        CallBack queued;
        int closes = 0;
        auto& d = EventDispatcher::instance();
        d.addEventListener(&popup, EventConstants::EVENT_PROGRESS_BAR_UPDATE, &popup, "test",
                           [&queued](Event& e) {
                               const CallBack work = e.data.value("funCall").value<CallBack>();
                               if (work)
                                   queued = work;
                           });
        d.addEventListener(&popup, QZEventConstants::EVENT_CLOSE, &popup, "test",
                           [&closes](Event&) { ++closes; });
        popup.locationView()->choose(Constants::STR_EXPORT_LOC_DOCUMENT);
        popup.typeView()->choose(Constants::STR_EXPORT_TYPE_PDF);
        EXPECT_TRUE(queued);
        if (queued)
            queued({});
        QElapsedTimer time;
        time.start();
        // The export needs both the event loop and the frame clock to move on, so each round
        // drives both until the popup closes or 20 seconds have passed.
        while (closes == 0 && time.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            FrameClock::instance().step();
        }
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(popup.lastNotice(), "PDF export success");
        if (notices)
            *notices = popup.notices();
        const QString pdf = ManageModel::instance().docsStorageDirectory() + "/Look.pdf";
        QTemporaryDir out;
        // The second page: the content slide on arrival, after the intro.
        EXPECT_EQ(
            QProcess::execute("pdfimages", {"-j", "-f", "2", "-l", "2", pdf, out.path() + "/page"}),
            0);
        // pdfimages numbers the pictures from 000 and with -j writes out an embedded JPEG as it
        // is, so this is the exported picture itself and not a rendering of the page. If the file
        // is not there the image is null, which the size checks in the tests catch.
        return QImage(out.path() + "/page-000.jpg");
    }
    // Another theme's font state, as a show of it leaves it behind.
    void leaveAnotherFontState() {
        auto& model = ZorvModel::instance();
        model.normalFont = model.highLightFont = QStringLiteral("DejaVu Sans Mono");
        ManageModel::instance().objTheme.universalFont = QStringLiteral("DejaVu Sans Mono");
        // The show run before may have cached the picture; with the cache empty the export has to
        // fetch it by itself.
        model.arrAllImages.clear();
    }

    // A server presentation holding the picture, opened by a signed-in user.
    void openOnServer(DocServer& server) {
        // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(server.start());
        auto& manage = ManageModel::instance();
        manage.strAppType = QStringLiteral("zorv");
        manage.appBaseURL = server.baseUrl();
        manage.isNetStatus = true;
        HttpClient::instance().cookieJar().clear();
        HttpClient::instance().setTransferTimeout(5000);
        ValidateLogin::instance().resetState();
        server.addAccount("ann@example.org", "s3cret");
        bool signedIn = false;
        QObject owner;
        EventDispatcher::instance().addEventListener(
            &ValidateLogin::instance(), QZEventConstants::EVENT_LOGIN_SUCCESS, &owner,
            QStringLiteral("t"), [&signedIn](Event&) { signedIn = true; });
        ValidateLogin::instance().loginUser("ann@example.org", "s3cret");
        ASSERT_TRUE(waitFor([&] { return signedIn; }));
        // The listener refers to signedIn, which ends with this function, so it has to be removed
        // before returning.
        EventDispatcher::instance().removeAllListenersOf(&owner);
        // The id is what makes this a server presentation; SetUp leaves it empty for a local one.
        manage.strDocId =
            server.addPresentation("Look", {{PICTURE, pictureBytes()}}, "ann@example.org");
        // Forgets the requests of the sign-in, so that the tests see just those of the export.
        server.clearRequests();
    }

    // The parsed documents behind xmlAppThemes and xmlDocContent, kept as members so that they
    // live as long as the test uses their elements.
    Result<QDomDocument> list;
    Result<QDomDocument> content;
};

TEST_F(ExportLikeTheShow, AFreshlyOpenedLocalPresentationExportsItsPictureAndThemeFace) {
    putPictureInTheWorkingFolder();
    const QImage shown = presented();
    // Without this check, a show that had lost its picture would make the comparison with the page
    // meaningless.
    ASSERT_GT(magentaPixels(shown), 500) << "the show holds the picture";
    leaveAnotherFontState();
    const QImage page = exportedSlidePage();
    ASSERT_EQ(page.size(), QSize(1024, 768));
    // The export compresses the page as JPEG, so a few pixels at the edges may fall outside the
    // magenta bounds; a tenth is allowed for that.
    EXPECT_GT(magentaPixels(page), magentaPixels(shown) * 9 / 10);
    EXPECT_LT(worstBlock(page, shown), 8.0);
    // The font state is given back after the run.
    EXPECT_TRUE(ManageModel::instance().objTheme.useNonEmdedFont);
    // leaveAnotherFontState had put a different font here, so this value was set by the export.
    EXPECT_EQ(ManageModel::instance().objTheme.universalFont,
              Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY);
}

TEST_F(ExportLikeTheShow, AServerPresentationFetchesItsPictureFromTheServer) {
    putPictureInTheWorkingFolder();
    const QImage shown = presented();
    // The show needed the local file as a reference. Now it goes, and with the cache emptied
    // below, the server is the one place left that has the picture.
    QFile::remove(workingPicture());

    DocServer server;
    ASSERT_NO_FATAL_FAILURE(openOnServer(server));
    auto& manage = ManageModel::instance();

    leaveAnotherFontState();
    const QImage page = exportedSlidePage();
    ASSERT_EQ(page.size(), QSize(1024, 768));
    const auto asked = server.requestsTo("getDocResource.do");
    // A single request is expected, even though the picture is both exported and kept on disk.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].queryValue("fileName"), PICTURE);
    EXPECT_EQ(asked[0].queryValue("docId"), manage.strDocId);
    EXPECT_TRUE(QFile::exists(workingPicture())); // kept for the next save
    EXPECT_GT(magentaPixels(page), magentaPixels(shown) * 9 / 10);
    EXPECT_LT(worstBlock(page, shown), 8.0);
    manage.isNetStatus = false;
}

TEST_F(ExportLikeTheShow, AServerThatNeverAnswersLeavesThePictureOutAfterTheTimeout) {
    DocServer server;
    ASSERT_NO_FATAL_FAILURE(openOnServer(server));
    server.setFault("getDocResource.do", DocServer::Fault::hang());
    // Set after openOnServer, which sets a limit of 5000 itself and would overwrite this one.
    HttpClient::instance().setTransferTimeout(300);
    QStringList notices;
    const QImage page = exportedSlidePage(&notices);
    server.releaseHanging();
    ASSERT_EQ(page.size(), QSize(1024, 768));
    EXPECT_EQ(server.countOf("getDocResource.do"), 1);
    EXPECT_EQ(magentaPixels(page), 0);
    EXPECT_TRUE(notices.contains("exportpicturemissing"));
    // A fetch that timed out must not leave a file behind, as a later run would take it for the
    // picture.
    EXPECT_FALSE(QFile::exists(workingPicture()));
    ManageModel::instance().isNetStatus = false;
}

TEST_F(ExportLikeTheShow, APictureFoundNowhereIsLeftOutWithANotice) {
    // Without a document id there is no server to ask, and the test puts no file into the working
    // folder, so the picture cannot be found in either place.
    ManageModel::instance().strDocId.clear();
    QStringList notices;
    const QImage page = exportedSlidePage(&notices);
    ASSERT_EQ(page.size(), QSize(1024, 768));
    EXPECT_EQ(magentaPixels(page), 0);
    EXPECT_TRUE(notices.contains("exportpicturemissing"));
}

} // namespace
} // namespace zorv::test
