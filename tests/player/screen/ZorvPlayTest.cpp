/*
 * Drives the slide show screen as a user would and checks what it does to the theme engine, the
 * picture cache, the fonts, the stage orientation and the events it sends. A fixture puts shared
 * singletons into a known state, copies the theme resources into the storage folder and parses a
 * small show from generated XML. Tests then set the model flags and content, build the screen in a
 * graphics scene and call init, in that order, because init reads what was set before it. Time
 * moves by stepping the frame clock by hand, so animations and delays run without real waiting.
 * Tests that build several screens in a loop clear, delete and null each one before the next
 * round.
 */
#include "player/ZorvPlay.h"

#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ImageCacheBudget.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/input/StageOrientation.h"
#include "player/ZorvPlayScreen.h"
#include "support/SceneInput.h"
#include "support/TestSupport.h"
#include "ui/PlatformEvents.h"
#include "ui/UIButton.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {
namespace {

// Builds a show with a top slide, contentSlides numbered content slides, then extra, then an end
// slide. contentXml("marvel", 3) thus gives five slides, three of them content. Anything passed as
// extra must be complete slide elements, since it is inserted as is before the end slide.
QString contentXml(const QString& theme, int contentSlides, const QString& extra = {}) {
    QString xml =
        QStringLiteral("<slides theme='%1'><slide type='top'><title>Hello</title></slide>")
            .arg(theme);
    for (int i = 0; i < contentSlides; ++i)
        xml += QStringLiteral("<slide type='content'><title>Slide %1</title></slide>").arg(i + 1);
    xml += extra;
    return xml + QStringLiteral("<slide type='end'><title>Thanks</title></slide></slides>");
}

// The models, paths, dispatcher and stage orientation are singletons that outlive a test, so the
// fixture resets the parts the tests change. Tests that set other shared state, such as the
// snapshot list, clear it themselves.
class ZorvPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& model = ZorvModel::instance();
        model.isPhone = false;
        model.isImageExport = false;
        model.isDirectPlay = false;
        // Pictures cached by an earlier test would otherwise count in the cache sizes checked
        // later.
        model.arrAllImages.clear();
        ManageModel::instance().objTheme.setUniversalMode(false);
        StageOrientation::instance().reset();
        resources = Paths::instance().storageFolder() + "/projectResources";
        // Tests work on a copy in the storage folder, so a theme can be damaged without touching
        // the application's own resources.
        copyTree(Paths::instance().appFolder() + "/projectResources", resources);
        list = Xml::parseFile(resources + "/ThemeList.xml", true);
        model.xmlAppThemes = list.value().documentElement();
        // Default content, which a test may replace with setContent before it calls create and
        // init.
        setContent(contentXml("marvel", 3));
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        input = SceneInput(scene.get());
        // There is no window here to activate the scene. Qt gives items focus only in an active
        // scene, so the activation is sent by hand.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
    }
    // The screen goes before the scene. A scene deletes the items it still holds, so resetting it
    // first would leave play dangling for the delete; deleting the item first takes it out of the
    // scene.
    void TearDown() override {
        if (play) {
            play->clear();
            delete play;
        }
        scene.reset();
        ZorvModel::instance().isDirectPlay = false;
        ZorvModel::instance().isPhone = false;
        ManageModel::instance().objTheme.setUniversalMode(false);
    }
    // The parsed document is kept in the fixture while the model holds its root element. A screen
    // picks up new content at its next init.
    void setContent(const QString& xml) {
        content = Xml::parse(xml.toUtf8(), true);
        ZorvModel::instance().xmlDocContent = content.value().documentElement();
    }
    // Builds the screen and lays it out on the full stage but does not start it. The listeners are
    // added before init so that events sent during init are recorded as well. Calling this again
    // overwrites play, so the earlier screen must have been cleared and deleted.
    void create() {
        play = new ZorvPlay();
        scene->addItem(play);
        play->setSize(1024, 768);
        auto& d = EventDispatcher::instance();
        d.addEventListener(play, EventConstants::EVENT_VIEW_CHANGE, play, "test",
                           [this](Event& e) { views.append(e.data); });
        d.addEventListener(play, EventConstants::EVENT_PROGRESS_BAR_UPDATE, play, "test",
                           [this](Event& e) { overlay.append(e.data.value("show").toBool()); });
    }
    // Starts the show and waits until the theme is ready and the intro has played.
    void startShow() {
        create();
        play->init();
        ASSERT_TRUE(play->baseThemeController());
        // Failure ends the wait too, so a theme that cannot load is reported by the check below
        // instead of by a timeout.
        ASSERT_TRUE(waitFor(
            [this] { return play->baseThemeController()->isReady() || play->themeFailed(); }));
        ASSERT_FALSE(play->themeFailed());
        settle();
    }
    // Steps frames until the engine stops playing. It returns at once when there is no engine or
    // nothing is moving, and gives up after 4000 frames so that an endless animation cannot hang
    // the run.
    void settle() {
        for (int f = 0;
             f < 4000 && play->baseThemeController() && play->baseThemeController()->isPlaying();
             ++f)
            FrameClock::instance().step();
    }
    // Clicks the middle of the item through scene input rather than calling its handler. The
    // ASSERT returns from this helper alone: it prevents a click on a null or hidden item, but the
    // calling test goes on.
    void tap(QGraphicsItem* item) {
        ASSERT_TRUE(item && item->isVisible());
        input.click(item->mapToScene(item->boundingRect().center()));
    }

    QString resources;
    // Both parsed documents stay alive for the whole test, next to the elements the model takes
    // from them.
    Result<QDomDocument> list;
    Result<QDomDocument> content;
    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;
    // Deleted by TearDown unless a test does it first, in which case the test must set it back to
    // null to prevent a second delete.
    ZorvPlay* play = nullptr;
    // Data of each view change event, in order of arrival. Like overlay below, it keeps growing
    // across screens, so loops clear it per round.
    QList<QVariantMap> views;
    // The "show" flag of each progress bar event: true asks for the busy overlay, false takes it
    // away.
    QList<bool> overlay;
};

TEST_F(ZorvPlayTest, ShellGetsThePresentingScreen) {
    EXPECT_TRUE(ZorvPlayScreen::isAvailable());
    std::unique_ptr<ZorvPlayScreen> screen = ZorvPlayScreen::create();
    EXPECT_TRUE(dynamic_cast<ZorvPlay*>(screen.get()));
    // This screen belongs to the local pointer and not to the fixture, so the test clears it
    // itself before it is destroyed.
    screen->clear();
}

TEST_F(ZorvPlayTest, InitSetsTheFontStateFromTheThemeOrTheUniversalFamily) {
    const QDomElement title = Xml::parseFile(resources + "/template/paperPlane/theme.xml", true)
                                  .value()
                                  .documentElement()
                                  .firstChildElement("title");
    const QString family = title.attribute("fontFamily");
    const QString highlight = title.firstChildElement("highlight").attribute("fontFamily");
    // With an empty family the comparisons below could pass without the theme having set anything.
    ASSERT_FALSE(family.isEmpty());
    for (bool universal : {false, true}) {
        SCOPED_TRACE(universal);
        // Must come before init, which chooses between the theme's families and the universal one.
        ManageModel::instance().objTheme.setUniversalMode(universal);
        setContent(contentXml("paperPlane", 1));
        create();
        play->init();
        const auto& model = ZorvModel::instance();
        const QString u = Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY;
        // Checked straight after init with no frames stepped: the font state has to be in place
        // before the theme finishes loading.
        EXPECT_EQ(ManageModel::instance().objTheme.universalFont, universal ? u : family);
        EXPECT_EQ(model.normalFont, universal ? u : family);
        EXPECT_EQ(model.highLightFont, universal ? u : highlight);
        play->closeHandler();
        // Closing also settles this flag: true after a show in the theme's fonts, false when
        // universal mode was on.
        EXPECT_EQ(ManageModel::instance().objTheme.useNonEmdedFont, !universal);
        play->clear();
        delete play;
        play = nullptr;
    }
}

TEST_F(ZorvPlayTest, PicturesComeFromTheWorkingFolderOnceAndUnreadableOnesAreSkipped) {
    const QString work = Paths::instance().storageFolder() + "/veskTemp/Pictures/";
    QDir().mkpath(work);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(work + "jpeg.png", "JPG"); // JPEG bytes whatever the extension says
    // Exists and can be opened, but its bytes are no image, so it is the decoding that fails.
    QFile broken(work + "broken.png");
    broken.open(QIODevice::WriteOnly);
    broken.write("not a picture");
    broken.close();
    // No file of this name is written, and the odd size of 8 x 8 shows later that the cached entry
    // was left alone.
    QImage cached(8, 8, QImage::Format_RGB32);
    ZorvModel::instance().arrAllImages.insert("Pictures/kept.png",
                                              {cached, "Pictures/kept.png", true, {}});
    auto slide = [](const QString& p) {
        return QString(
                   "<slide type='content'><title>P</title><image><path>%1</path></image></slide>")
            .arg(p);
    };
    setContent(contentXml("marvel", 0,
                          slide("Pictures/jpeg.png") + slide("Pictures/broken.png") +
                              slide("Pictures/kept.png") + slide("../outside.png")));
    create();
    play->init();
    const auto& cache = ZorvModel::instance().arrAllImages;
    // The total counts the pictures the slides name, whether or not they load: four here, although
    // two end up in the cache.
    EXPECT_EQ(play->intTotalImageCount(), 4);
    ASSERT_TRUE(cache.contains("Pictures/jpeg.png"));
    EXPECT_EQ(cache["Pictures/jpeg.png"].bmpd.size(), QSize(64, 48));
    EXPECT_FALSE(cache.contains("Pictures/broken.png"));
    EXPECT_EQ(cache["Pictures/kept.png"].bmpd.size(), QSize(8, 8)); // not loaded again
    // jpeg.png and kept.png. Neither the unreadable file nor the path outside the folder leaves an
    // entry behind.
    EXPECT_EQ(cache.size(), 2);
}

TEST_F(ZorvPlayTest, BigPicturesAreDecodedAtTheShownSizeWithinTheCacheBudget) {
    const QString work = Paths::instance().storageFolder() + "/veskTemp/Pictures/";
    QDir().mkpath(work);
    // A photo of 12 Mpx in a small file, copied onto many slides.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(work + "p0.jpg", "JPG"));
    // Must stay above the number of decoded pictures that fit into the budget, or the budget would
    // not be what stops the loading.
    const int copies = 30;
    for (int i = 1; i < copies; ++i)
        QFile::copy(work + "p0.jpg", work + QString("p%1.jpg").arg(i));
    // Past the bounds of an imported picture (31 Mpx): refused from its header.
    QImage huge(5600, 5600, QImage::Format_Mono);
    huge.fill(0);
    ASSERT_TRUE(huge.save(work + "huge.png", "PNG"));
    QString slides;
    // The refused picture comes first, so the test also shows that the ones after it are still
    // loaded.
    for (const QString& name : QStringList{"huge.png"} + [&] {
             QStringList l;
             for (int i = 0; i < copies; ++i)
                 l << QString("p%1.jpg").arg(i);
             return l;
         }())
        slides += QString("<slide type='content'><title>P</title><image><path>Pictures/%1</path>"
                          "</image></slide>")
                      .arg(name);
    setContent(contentXml("marvel", 0, slides));
    create();
    play->init();
    const auto& cache = ZorvModel::instance().arrAllImages;
    EXPECT_FALSE(cache.contains("Pictures/huge.png"));
    ASSERT_TRUE(cache.contains("Pictures/p0.jpg"));
    for (const ImageCacheEntry& e : cache) {
        // 4000 x 3000 scaled by 0.512 gives 2048 x 1536, so the proportions are kept. The source
        // size is remembered next to it, which is how an entry can tell that it was reduced.
        EXPECT_EQ(e.bmpd.size(), QSize(2048, 1536)) << e.path.toStdString();
        EXPECT_EQ(e.sourceSize, QSize(4000, 3000));
        EXPECT_TRUE(e.isReduced());
    }
    const qint64 one = cache["Pictures/p0.jpg"].bmpd.sizeInBytes();
    // The cache is filled with as many whole pictures as fit, rounded down, and the rest are left
    // out rather than pushing earlier ones out of the budget.
    EXPECT_EQ(cache.size(), int(ImageCacheBudget::kMaxBytes / one));
    EXPECT_LE(ImageCacheBudget::bytesHeld(cache), ImageCacheBudget::kMaxBytes);
}

// On a screen, a picture is decoded at the size the stage covers there, not
// at its own size: a slide at rest never shows it larger. A cropped one is
// shown larger than the crop, so it keeps the full bound.
TEST_F(ZorvPlayTest, PicturesAreDecodedAtTheSizeTheStageCoversOnTheScreen) {
    const QString work = Paths::instance().storageFolder() + "/veskTemp/Pictures/";
    QDir().mkpath(work);
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(work + "wide.jpg", "JPG"));
    // scaled ignores the aspect ratio by default, so this really is 1000 x 3000, a picture limited
    // by the height of the stage.
    ASSERT_TRUE(photo.scaled(1000, 3000).save(work + "tall.jpg", "JPG"));
    ASSERT_TRUE(photo.save(work + "cropped.jpg", "JPG"));
    ASSERT_TRUE(photo.scaled(300, 200).save(work + "small.jpg", "JPG"));
    setContent(contentXml(
        "marvel", 0,
        "<slide "
        "type='content'><title>A</title><image><path>Pictures/wide.jpg</path></image></slide>"
        "<slide "
        "type='content'><title>B</title><image><path>Pictures/tall.jpg</path></image></slide>"
        "<slide type='content'><title>C</title><image clip='100,100,800,600'>"
        "<path>Pictures/cropped.jpg</path></image></slide>"
        "<slide "
        "type='content'><title>D</title><image><path>Pictures/small.jpg</path></image></slide>"));
    create();
    // The stage of 1024 x 768 is shown at 800 x 600 on the screen.
    QGraphicsView view(scene.get());
    // Both factors are 0.78125, so the stage keeps its shape. The view has to exist before init,
    // since the pictures are decoded there.
    view.setTransform(QTransform::fromScale(800.0 / 1024, 600.0 / 768));
    play->init();
    const auto& cache = ZorvModel::instance().arrAllImages;
    // Decoded size, then source size. The wide picture shrinks by 0.2 to 800 x 600; the tall one
    // also by 0.2, its height of 3000 becoming 600 and its width 200. The cropped one keeps the
    // larger bound, and the small one is not enlarged.
    const QSize expected[][2] = {{QSize(800, 600), QSize(4000, 3000)},
                                 {QSize(200, 600), QSize(1000, 3000)},
                                 {QSize(2048, 1536), QSize(4000, 3000)},
                                 {QSize(300, 200), QSize(300, 200)}};
    const QStringList names{"wide", "tall", "cropped", "small"};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = "Pictures/" + names[i] + ".jpg";
        ASSERT_TRUE(cache.contains(path)) << path.toStdString();
        EXPECT_EQ(cache[path].bmpd.size(), expected[i][0]) << path.toStdString();
        EXPECT_EQ(cache[path].sourceSize, expected[i][1]) << path.toStdString();
    }
}

TEST_F(ZorvPlayTest, ASnapshotRunDecodesEachPictureNearItsSlideAndLetsItGoOnceBuilt) {
    // More pictures than the cache holds at once: the run still shows each.
    const QString work = Paths::instance().storageFolder() + "/veskTemp/Pictures/";
    QDir().mkpath(work);
    // Already at the size the cache keeps at most, so decoding does not shrink it and its byte
    // count stands for one cached picture.
    QImage photo(2048, 1536, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(work + "r0.jpg", "JPG"));
    const qint64 one = photo.sizeInBytes();
    // Three more than the budget can hold, so loading everything up front could not serve the
    // whole run.
    const int copies = int(ImageCacheBudget::kMaxBytes / one) + 3;
    QString slides;
    for (int i = 0; i < copies; ++i) {
        // For i = 0 the target is the source itself. QFile::copy does not overwrite an existing
        // file, so r0.jpg stays as saved.
        QFile::copy(work + "r0.jpg", work + QString("r%1.jpg").arg(i));
        slides += QString("<slide type='content'><title>P</title><image><path>Pictures/r%1.jpg"
                          "</path></image></slide>")
                      .arg(i);
    }
    // A picture the editor has in the cache stays there.
    QImage cached(8, 8, QImage::Format_RGB32);
    ZorvModel::instance().arrAllImages.insert("Pictures/kept.png",
                                              {cached, "Pictures/kept.png", true, {}});
    slides += "<slide type='content'><title>K</title><image><path>Pictures/kept.png</path>"
              "</image></slide>";
    setContent(contentXml("marvel", 0, slides));
    // Set before init, which starts a snapshot run instead of a normal show when this is on.
    ZorvModel::instance().isImageExport = true;
    ZorvModel::instance().arrAllSnapShots.clear();
    create();
    int ends = 0;
    EventDispatcher::instance().addEventListener(
        play, EventConstants::EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE, play, "test",
        [&ends](Event&) { ++ends; });
    play->init();
    const auto& cache = ZorvModel::instance().arrAllImages;
    int most = 0;
    // Runs until the completion event or the frame limit. Queued events are processed between
    // frames so that work posted to the event loop can go on, and the largest cache size seen is
    // recorded.
    for (int f = 0; f < 100000 && ends == 0; ++f) {
        FrameClock::instance().step();
        QCoreApplication::processEvents();
        most = std::max(most, int(cache.size()));
    }
    // Reset before the ASSERT below, which may leave the test early.
    ZorvModel::instance().isImageExport = false;
    ASSERT_EQ(ends, 1);
    // Every picture was there when its slide needed it, even though they were not all held at
    // once.
    EXPECT_EQ(play->missingPictures(), 0);
    // The kept picture alone accounts for one entry, so a higher peak proves that the run put its
    // own pictures into the cache.
    EXPECT_GT(most, 1);
    EXPECT_LE(most, 10) << "pictures are let go as the run goes on";
    play->clear();
    // What the run decoded is gone after clear, while the entry that was there before it remains.
    EXPECT_EQ(cache.keys(), QStringList{"Pictures/kept.png"});
    ZorvModel::instance().arrAllSnapShots.clear();
}

TEST_F(ZorvPlayTest, TheThemeIsDrawnAboveTheScreenBackground) {
    startShow();
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&picture);
        scene->render(&painter, QRectF(picture.rect()), scene->sceneRect());
    }
    // Sampled above the bar: the theme is never plain black there.
    int lit = 0, samples = 0;
    // A grid of 26 columns and 17 rows gives 442 samples, so more than 221 must be lit. A sample
    // counts as lit when its brightest channel is above 16, which keeps nearly black pixels out.
    for (int y = 20; y < 700; y += 40)
        for (int x = 20; x < 1024; x += 40, ++samples) {
            const QColor c = picture.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) > 16)
                ++lit;
        }
    EXPECT_GT(lit, samples / 2);
}

TEST_F(ZorvPlayTest, NextAndPreviousStepTheEngine) {
    startShow();
    auto* engine = play->baseThemeController();
    // By the time the intro has played, one progress event has arrived, and it took the busy
    // overlay away.
    EXPECT_EQ(overlay, QList<bool>{false});
    const int before = engine->currentSlideIndex();
    tap(play->btnNext());
    // Read before any frame is stepped: the tap itself must start the movement.
    EXPECT_TRUE(engine->isPlaying());
    settle();
    // A second tap, because the first may only advance within the slide and leave the index
    // unchanged.
    tap(play->btnNext());
    settle();
    const int after = engine->currentSlideIndex();
    EXPECT_GT(after, before);
    tap(play->btnPrev());
    settle();
    EXPECT_LT(engine->currentSlideIndex(), after);
}

TEST_F(ZorvPlayTest, DesktopKeysStandInForTheSwipes) {
    // Enough slides for three forward cases of two presses each. Those run first, so the backward
    // cases have slides to return to.
    setContent(contentXml("marvel", 6));
    startShow();
    auto* engine = play->baseThemeController();
    // Sends the key to the scene, as a window would, instead of calling the screen's handlers, and
    // lets the movement finish so that the next press meets an engine at rest.
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, modifiers,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(scene.get(), &e);
        settle();
    };
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Only the sign matters: positive expects a higher slide index, negative a lower one.
        int step;
    };
    for (const Case& c :
         {Case{Qt::Key_Right, {}, 1}, Case{Qt::Key_Space, {}, 1}, Case{Qt::Key_PageDown, {}, 1},
          Case{Qt::Key_Left, {}, -1}, Case{Qt::Key_PageUp, {}, -1},
          Case{Qt::Key_Space, Qt::ShiftModifier, -1}}) {
        // Two presses: the first may only step through the slide's points.
        const int before = engine->currentSlideIndex();
        press(c.key, c.modifiers);
        press(c.key, c.modifiers);
        const int after = engine->currentSlideIndex();
        if (c.step > 0)
            EXPECT_GT(after, before) << c.key;
        else
            EXPECT_LT(after, before) << c.key;
    }
}

TEST_F(ZorvPlayTest, BarButtonsNeverOverlapOnANarrowStage) {
    // No init here: the layout of the bar depends on setSize alone, so no theme is needed.
    create();
    for (const QSizeF size : {QSizeF(1024, 768), QSizeF(480, 800), QSizeF(400, 700)}) {
        play->setSize(size.width(), size.height());
        // All eight are checked whether visible or not, because some are shown and hidden while a
        // show runs.
        const QList<UIButton*> buttons = {
            play->btnGoToPlay(), play->btnStopZoom(), play->btnHelp(),  play->btnPrev(),
            play->btnNext(),     play->btnAutoPlay(), play->btnReply(), play->btnClosePreview()};
        for (int i = 0; i < buttons.size(); ++i) {
            const QRectF a(buttons[i]->pos(), QSizeF(buttons[i]->width(), buttons[i]->height()));
            EXPECT_GE(a.left(), 0) << size.width();
            EXPECT_LE(a.right(), size.width()) << size.width();
            for (int j = i + 1; j < buttons.size(); ++j) {
                const QRectF b(buttons[j]->pos(),
                               QSizeF(buttons[j]->width(), buttons[j]->height()));
                // Each pair is compared once, 28 per stage size. QRectF does not count a shared
                // edge as an intersection, so buttons may touch.
                EXPECT_FALSE(a.intersects(b)) << size.width() << ": " << i << " and " << j;
            }
        }
    }
}

TEST_F(ZorvPlayTest, AutoPlayTogglesTheEngineTheArrowsAndTheDelayStepper) {
    startShow();
    auto* engine = play->baseThemeController();
    tap(play->btnAutoPlay());
    EXPECT_TRUE(engine->autoPlay());
    EXPECT_TRUE(play->btnAutoPlay()->selected());
    EXPECT_TRUE(engine->isPlaying()); // a step at once
    // The arrows give way while the show advances by itself, and the delay stepper exists for just
    // that time.
    EXPECT_FALSE(play->btnPrev()->isVisible());
    EXPECT_FALSE(play->btnNext()->isVisible());
    ASSERT_TRUE(play->customNumericStepper());
    EXPECT_EQ(play->customNumericStepper()->selectedItem().toString(), "2s");
    // The stepper shows seconds, the engine takes milliseconds.
    EXPECT_EQ(engine->autoPlayTimer(), 2000);
    play->customNumericStepper()->setSelectedIndex(5);
    // Goes from index 5 to 6 through the stepper's own step, so the change has to travel on to the
    // engine.
    play->customNumericStepper()->next(); // "180s"
    EXPECT_EQ(engine->autoPlayTimer(), 180000);

    tap(play->btnAutoPlay());
    EXPECT_FALSE(engine->autoPlay());
    EXPECT_FALSE(play->btnAutoPlay()->selected());
    EXPECT_TRUE(play->btnNext()->isVisible());
    // Switching off removes the stepper and its label rather than hiding them, so these pointers
    // must be null.
    EXPECT_FALSE(play->customNumericStepper());
    EXPECT_FALSE(play->lblTime());
    tap(play->btnAutoPlay());
    // The 180 seconds chosen before are not remembered: each start of auto play begins at two
    // seconds again.
    EXPECT_EQ(engine->autoPlayTimer(), 2000);
    EXPECT_EQ(play->customNumericStepper()->selectedItem().toString(), "2s");
}

TEST_F(ZorvPlayTest, ReplayRestartsWithTheBarInItsStartingState) {
    startShow();
    tap(play->btnStopZoom());
    EXPECT_FALSE(play->baseThemeController()->allowZoomOption());
    tap(play->btnAutoPlay());
    // Kept to compare addresses: replay builds a new engine instead of rewinding this one.
    auto* first = play->baseThemeController();
    tap(play->btnReply());
    EXPECT_NE(play->baseThemeController(), first);
    EXPECT_FALSE(play->baseThemeController()->autoPlay());
    // Zoom was switched off and auto play on before the replay, so both checks show a real reset
    // and not an untouched default.
    EXPECT_TRUE(play->baseThemeController()->allowZoomOption());
    EXPECT_FALSE(play->btnStopZoom()->selected());
    EXPECT_TRUE(play->btnNext()->isVisible());
    EXPECT_FALSE(play->customNumericStepper());
}

TEST_F(ZorvPlayTest, SlideListJumpsToThePickedSlide) {
    startShow();
    tap(play->btnGoToPlay());
    ASSERT_TRUE(play->lstSlideList());
    // The show has five slides, but the top and end slides get no row.
    EXPECT_EQ(play->lstSlideList()->property("rows").toInt(), 3);
    tap(play->btnGoToPlay());
    EXPECT_FALSE(play->lstSlideList());
    EXPECT_FALSE(play->btnGoToPlay()->selected());
    // A tap would flip the button's state before its handler runs. The handler is called directly
    // here, so the state is set first.
    play->btnGoToPlay()->setSelected(true);
    play->slideListHandler();
    play->pickSlide(2);
    EXPECT_FALSE(play->lstSlideList());
    settle();
    // pickSlide counts from one and the engine's index from zero, so picking 2 lands on index 1.
    EXPECT_EQ(play->baseThemeController()->currentSlideIndex(), 1);
}

TEST_F(ZorvPlayTest, SlideListRowsStandOneUnderAnotherAndAPressOnARowPicksIt) {
    setContent(contentXml("marvel", 12));
    startShow();
    struct Case {
        int row;
        bool scrollFirst;
    } cases[] = {{0, false}, {5, false}, {11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tap(play->btnGoToPlay());
        TouchList* list = play->lstSlideList();
        ASSERT_TRUE(list);
        // The list holds one column item, and the rows are that item's children.
        const QList<QGraphicsItem*> columns = list->selectedList()->childItems();
        ASSERT_EQ(columns.size(), 1);
        const QList<QGraphicsItem*> rows = columns[0]->childItems();
        ASSERT_EQ(rows.size(), 12);
        // Each row must start at or below the end of the one before it, with half a pixel allowed
        // for rounding.
        for (int i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i]->sceneBoundingRect().top(),
                      rows[i - 1]->sceneBoundingRect().bottom() - 0.5);
        const QRectF area = list->sceneBoundingRect();
        // The rows reach past the visible area, so the list really has to scroll for the last case
        // to work.
        EXPECT_LT(area.height(), rows.last()->sceneBoundingRect().bottom() - area.top());
        if (c.scrollFirst) {
            // Drag the list up by its content, slowly enough to be no swipe.
            const QPointF from = area.center();
            input.press(from);
            // Twenty moves of 40 units, 50 ms apart, cover 800 units in one second. The release
            // comes at the point of the last move, so it adds no jump.
            for (int step = 1; step <= 20; ++step) {
                FrameClock::instance().advance(50);
                input.move(from - QPointF(0, step * 40));
            }
            input.release(from - QPointF(0, 800));
            // Lets any remaining scroll movement come to rest before the row positions are read.
            for (int f = 0; f < 200; ++f)
                FrameClock::instance().step();
            ASSERT_TRUE(play->lstSlideList()) << "a drag picks nothing";
            EXPECT_LT(list->scrollY(), 0);
        }
        // Taken after the scrolling, which moves the rows. A row outside the list's area could not
        // be clicked, hence the check that follows.
        const QPointF centre = rows[c.row]->sceneBoundingRect().center();
        ASSERT_TRUE(area.contains(centre)) << "the row is in view";
        tap(rows[c.row]);
        EXPECT_FALSE(play->lstSlideList());
        EXPECT_FALSE(play->btnGoToPlay()->selected());
        settle();
        EXPECT_EQ(play->baseThemeController()->currentSlideIndex(), c.row);
    }
}

TEST_F(ZorvPlayTest, VerticalSwipesHideAndShowTheBar) {
    startShow();
    const double shownY = play->menuholder()->y();
    // Only the sign of dy matters: 1 swipes down and hides the bar, -1 swipes up and brings it
    // back. The 800 ms let the bar finish sliding before its position is read.
    auto swipe = [this](int dx, int dy) {
        UIEvent e(PlatformEvents::GESTURE_SWIPE, true, false, {{"offsetX", dx}, {"offsetY", dy}});
        EventDispatcher::instance().dispatchEvent(play->uiMenuBar(), e);
        FrameClock::instance().advance(800);
    };
    swipe(0, 1);
    EXPECT_FALSE(play->barShown());
    // The stage is 768 high, so the hidden bar starts exactly at its lower edge.
    EXPECT_EQ(play->menuholder()->y(), 768);
    swipe(0, -1);
    EXPECT_EQ(play->menuholder()->y(), shownY);
    swipe(0, 1);
    play->setSize(1000, 700); // a layout pass shows it again
    EXPECT_TRUE(play->barShown());
    EXPECT_EQ(play->menuholder()->y(), 700 - 40);
}

TEST_F(ZorvPlayTest, AnAutoPlayedShowEndsWithTheEndOverlay) {
    setContent(contentXml("marvel", 2));
    startShow();
    tap(play->btnAutoPlay());
    // At most 120 steps of 500 ms, a minute of show time, which is ample at the default delay of
    // two seconds per step.
    for (int i = 0; i < 120 && !play->spEndBg(); ++i)
        FrameClock::instance().advance(500);
    ASSERT_TRUE(play->spEndBg());
    EXPECT_TRUE(play->spBtnReplayEnd());
    EXPECT_TRUE(play->spBtnCloseEnd());
}

TEST_F(ZorvPlayTest, APhoneStartsTheShowWhenTheTurnIsReportedAndTurnsBackOnlyWhatItTurned) {
    auto& stage = StageOrientation::instance();
    ZorvModel::instance().isPhone = true;
    setContent(contentXml("marvel", 1));

    // Upright: the show waits for the report, not for the next frame.
    stage.setOrientation(Qt::Vertical);
    create();
    play->init();
    FrameClock::instance().advance(100);
    EXPECT_FALSE(play->baseThemeController());
    // No frame is stepped between the report and the check, so the show must start inside this
    // call.
    stage.reportTurn(Qt::Horizontal);
    EXPECT_TRUE(play->baseThemeController());
    play->closeHandler();
    // The show turned the stage on its side, so closing it has to undo that.
    EXPECT_EQ(stage.orientation(), Qt::Vertical);
    play->clear();
    delete play;

    // A platform that never reports: the show starts after a short wait.
    stage.setOrientation(Qt::Vertical);
    create();
    play->init();
    // Stops 50 ms short of the fallback; the next advance of 100 ms ends 50 ms past it.
    FrameClock::instance().advance(ZorvPlay::TURN_FALLBACK_MS - 50);
    EXPECT_FALSE(play->baseThemeController());
    FrameClock::instance().advance(100);
    EXPECT_TRUE(play->baseThemeController());
    play->clear();
    delete play;

    // Already on its side: the show starts at once, and nothing turns it upright.
    stage.setOrientation(Qt::Horizontal);
    // Read after the test's own setOrientation, so any later change in the count comes from the
    // show.
    const int requests = stage.requests();
    create();
    play->init();
    EXPECT_TRUE(play->baseThemeController());
    play->closeHandler();
    play->clear();
    delete play;
    play = nullptr;
    // Comparing the count as well as the orientation also catches a turn that was requested and
    // then undone.
    EXPECT_EQ(stage.requests(), requests);
    EXPECT_EQ(stage.orientation(), Qt::Horizontal);
}

TEST_F(ZorvPlayTest, HelpRaisesTheHelpRequest) {
    startShow();
    tap(play->btnHelp());
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(
        views[0],
        (QVariantMap{
            {"screen", "zorvHelpView"}, {"index", "10"}, {"navblock", true}, {"align", "bottom"}}));
}

TEST_F(ZorvPlayTest, CloseAfterDirectPlayClearsTheModelAndRestoresTheFontState) {
    // The first round closes a preview opened from the editor, the second a show played directly.
    // They differ in whether the cached pictures survive.
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct);
        QImage cached(8, 8, QImage::Format_RGB32);
        ZorvModel::instance().arrAllImages.insert("Pictures/a.png",
                                                  {cached, "Pictures/a.png", true, {}});
        ZorvModel::instance().isDirectPlay = direct;
        ZorvModel::instance().isPhone = true;
        StageOrientation::instance().setOrientation(Qt::Vertical); // a phone stands upright
        views.clear();
        setContent(contentXml("marvel", 1));
        create();
        play->init();
        EXPECT_EQ(StageOrientation::instance().orientation(), Qt::Horizontal);
        EXPECT_FALSE(play->baseThemeController()); // waits for the turn
        // Closing has to work while the show still waits for the turn and has no engine yet.
        tap(play->btnClosePreview());
        EXPECT_EQ(StageOrientation::instance().orientation(), Qt::Vertical);
        // After direct play the cache is emptied; otherwise the pictures stay for the view the
        // user returns to.
        EXPECT_EQ(ZorvModel::instance().arrAllImages.isEmpty(), direct);
        EXPECT_FALSE(ZorvModel::instance().isDirectPlay);
        EXPECT_TRUE(ManageModel::instance().objTheme.useNonEmdedFont);
        EXPECT_EQ(ManageModel::instance().objTheme.universalFont,
                  Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY);
        ASSERT_EQ(views.size(), 1);
        EXPECT_EQ(views[0], (QVariantMap{{"screen", "previousView"}}));
        play->clear();
        FrameClock::instance().advance(100);
        EXPECT_FALSE(play->baseThemeController()); // nothing starts after clear
        delete play;
        play = nullptr;
    }
}

TEST_F(ZorvPlayTest, EndOfTheShowShowsTheOverlayWithReplayAndClose) {
    setContent(contentXml("marvel", 1));
    startShow();
    // The number of steps to the end depends on the theme, so the test goes on until the overlay
    // appears, for at most 20 steps.
    for (int i = 0; i < 20 && !play->spEndBg(); ++i) {
        play->nextHandler();
        settle();
    }
    ASSERT_TRUE(play->spEndBg());
    // While the overlay is up, its two buttons are the way on, so the bar and the close button
    // take no input.
    EXPECT_FALSE(play->uiMenuBar()->isEnabled());
    EXPECT_FALSE(play->btnClosePreview()->isEnabled());
    // The pair stands below the middle, where the themes put the closing title.
    for (QGraphicsObject* b : {static_cast<QGraphicsObject*>(play->spBtnReplayEnd()),
                               static_cast<QGraphicsObject*>(play->spBtnCloseEnd())})
        EXPECT_GT(b->sceneBoundingRect().top(),
                  play->sceneBoundingRect().center().y() + play->height() / 6);
    tap(play->spBtnReplayEnd());
    EXPECT_FALSE(play->spEndBg());
    EXPECT_TRUE(play->btnClosePreview()->isEnabled());
}

TEST_F(ZorvPlayTest, SnapshotRunEndsThroughTheScreenWithoutTheEndOverlay) {
    // On a phone standing upright the run turns it and, at its end, turns it back.
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        auto& stage = StageOrientation::instance();
        ZorvModel::instance().isPhone = phone;
        ZorvModel::instance().isImageExport = true;
        ZorvModel::instance().arrAllSnapShots.clear();
        // Recorded events pile up across the rounds, and the check below needs this round's alone.
        overlay.clear();
        stage.setOrientation(phone ? Qt::Vertical : Qt::Horizontal);
        setContent(contentXml("marvel", 1));
        create();
        int ends = 0;
        EventDispatcher::instance().addEventListener(
            play, EventConstants::EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE, play, "test",
            [&ends](Event&) { ++ends; });
        play->init();
        EXPECT_EQ(stage.orientation(), Qt::Horizontal);
        // The test reports no turn itself, so in the phone round the frames stepped here must also
        // cover the wait before the show starts.
        for (int f = 0; f < 20000 && ends == 0; ++f) {
            FrameClock::instance().step();
            QCoreApplication::processEvents();
        }
        ZorvModel::instance().isImageExport = false;
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(play->spEndBg());
        EXPECT_EQ(ZorvModel::instance().arrAllSnapShots.size(), 3); // intro, slide, end
        // A snapshot run sends no progress bar events at all, neither to show the overlay nor to
        // hide it.
        EXPECT_TRUE(overlay.isEmpty());
        // Nothing calls closeHandler here: the end of the run itself turns the phone back.
        EXPECT_EQ(stage.orientation(), phone ? Qt::Vertical : Qt::Horizontal);
        play->clear();
        delete play;
        play = nullptr;
    }
}

TEST_F(ZorvPlayTest, AThemeThatFailsToLoadGivesANoticeAndTheWayBack) {
    // spoil gets the theme's folder in the storage copy and damages it before the screen is
    // created.
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
    };
    const QList<Case> cases = {
        {"broken theme.xml",
         [](const QString& dir) {
             QFile f(dir + "/theme.xml");
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             // The file is closed, and so written out, when f goes out of scope, before init reads
             // it.
             f.write("<theme><title");
         }},
        {"missing module", [](const QString& dir) { QFile::remove(dir + "/header.zam"); }},
        {"a frame triple past the module's last frame",
         [](const QString& dir) {
             QFile f(dir + "/theme.xml");
             f.open(QIODevice::ReadOnly);
             // Raises the last frame of one triple from 203 to 4000. The text must match theme.xml
             // exactly; if the theme's numbers change, nothing is replaced and the theme loads
             // normally.
             const QByteArray text = f.readAll().replace("178,179,203", "178,179,4000");
             f.close();
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write(text);
         }},
        {"theme.xml nested 100,000 deep",
         [](const QString& dir) {
             QFile f(dir + "/theme.xml");
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             // Every tag is closed, so the XML is well formed and it is the depth alone that must
             // be refused.
             f.write("<theme>" + QByteArray("<g>").repeated(100000) +
                     QByteArray("</g>").repeated(100000) + "</theme>");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a whole theme to damage, so a failure comes from that case's fault and
        // not from the one before.
        copyTree(Paths::instance().appFolder() + "/projectResources", resources);
        c.spoil(resources + "/template/marvel");
        views.clear();
        overlay.clear();
        create();
        int failures = 0;
        EventDispatcher::instance().addEventListener(
            play, BaseThemesController::EVENT_THEME_LOAD_FAILED, play, "test",
            [&failures](Event&) { ++failures; });
        play->init();
        ASSERT_TRUE(waitFor([this] { return play->themeFailed(); }));
        EXPECT_TRUE(overlay.contains(false)); // the busy overlay goes
        EXPECT_EQ(failures, 1);               // an export run hears it too
        // The notice offers the way back but no replay, since there is no show to run again.
        ASSERT_TRUE(play->spBtnCloseEnd());
        EXPECT_FALSE(play->spBtnReplayEnd());
        play->nextHandler(); // nothing to step, nothing hangs
        tap(play->spBtnCloseEnd());
        ASSERT_EQ(views.size(), 1);
        EXPECT_EQ(views[0].value("screen"), "previousView");
        play->clear();
        delete play;
        play = nullptr;
        // Removes the damaged folder so that the next copy rebuilds it completely and no spoiled
        // file is left behind after the last case.
        QDir(resources + "/template/marvel").removeRecursively();
    }
}

} // namespace
} // namespace zorv::test
