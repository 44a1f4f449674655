/*
 * Runs modules through their life: XML goes to a loader, its answer comes back as an event, and
 * the resulting clip tree is then moved by stepping the frame clock or by direct jumps. Several
 * tests share one sample module and the loadNow helper, which hands back the loader; the clips are
 * reached through its content(), so the loader stays in scope while they are used. The failure
 * tests expect an error event and no content. The picture test skips the loader and reads the
 * parsed document itself.
 */
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "render/module/ModuleArt.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleLoader.h"
#include "render/module/ModuleTextField.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zorv;

namespace {

// A small module: a keyed holder with its art first, a nested clip with its
// own timeline, a holder set with a nested holder, and a text field.
const char* kModule =
    R"zam(<module version="1" width="1024" height="768" frames="40" autoplay="false">
  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="768">
    <stop offset="0" color="#102030"/><stop offset="1" color="#405060"/></linearGradient></defs>
  <rect x="0" y="0" w="1024" h="768" fill="url(#sky)"/>
  <clip name="referenceBg01" x="100" y="50">
    <art shadowBlur="6"><rect w="800" h="600" fill="#ffffff" radius="12"/></art>
    <key frame="1" x="1124" alpha="0"/>
    <key frame="11" x="124" alpha="1" ease="linear"/>
  </clip>
  <clip name="referenceBgSet"><clip name="referenceBg"><rect w="10" h="10"/></clip></clip>
  <clip name="txtWelcome" x="80" y="300">
    <art><rect w="10" h="2" fill="#ffffff"/></art>
    <text name="txtField" w="864" h="160" font="DejaVu Sans" size="65" color="#ffffff" align="center">Welcome</text>
  </clip>
  <clip name="txtEndMask" frames="30" loop="false" autoplay="false">
    <clip name="bar"><rect w="100" h="10"/><key frame="1" scaleX="0"/><key frame="30" scaleX="1"/></clip>
  </clip>
  <label frame="20" name="slot1"/>
</module>)zam";

// Turns the asynchronous load into a blocking one: both listeners are in place before loadData,
// then the wait goes on until either has fired. On failure the loader still comes back, with null
// content, and the message goes to error if the caller gave one. The checks are EXPECT because
// gtest's ASSERT macros need a function returning void.
std::unique_ptr<ModuleLoader> loadNow(const QByteArray& data, QString* error = nullptr,
                                      const ModuleLimits& limits = {}) {
    auto loader = std::make_unique<ModuleLoader>();
    bool done = false;
    QObject owner;
    auto& d = EventDispatcher::instance();
    d.addEventListener(loader.get(), ModuleLoader::EVENT_COMPLETE, &owner, QStringLiteral("c"),
                       [&](Event&) { done = true; });
    // An error sets done too, so a bad module ends the wait at once and does not run it into its
    // timeout.
    d.addEventListener(loader.get(), ModuleLoader::EVENT_IO_ERROR, &owner, QStringLiteral("e"),
                       [&](Event& e) {
                           done = true;
                           if (error)
                               *error = e.data.value(QStringLiteral("message")).toString();
                       });
    loader->loadData(data, QDir::tempPath(), limits);
    // The answer must not arrive inside loadData: a caller may still be setting itself up when the
    // call returns.
    EXPECT_FALSE(done) << "answered inside the load call";
    EXPECT_TRUE(test::waitFor([&] { return done; }));
    return loader;
}

} // namespace

TEST(ModuleRuntime, LoadsAsynchronouslyAndFindsNamedChildren) {
    auto loader = loadNow(kModule);
    ModuleClip* root = loader->content();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->totalFrames(), 40);
    // Frames count from 1, and with autoplay off the root rests there until told to play.
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(root->isPlaying());
    ASSERT_NE(root->clip(QStringLiteral("referenceBg01")), nullptr);
    // A dotted path goes down one named clip per part; a part with no match gives null, as the
    // next line shows.
    EXPECT_NE(root->find(QStringLiteral("referenceBgSet.referenceBg")), nullptr);
    EXPECT_EQ(root->find(QStringLiteral("referenceBgSet.nothing")), nullptr);
    auto* holder = root->clip(QStringLiteral("txtWelcome"));
    ASSERT_NE(holder, nullptr);
    // A holder's first child is the module's own art; live views go after it.
    ASSERT_GE(holder->numChildren(), 2);
    EXPECT_NE(dynamic_cast<ModuleArt*>(holder->children().first()), nullptr);
    auto* field = holder->textField(QStringLiteral("txtField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(field->defaultTextFormat().size, 65);
    EXPECT_EQ(field->defaultTextFormat().align, Qt::AlignHCenter);
    EXPECT_EQ(field->width(), 864);
    // The parent given to the constructor places the field at the end of the holder's children,
    // which keeps the art first. Lookup by name goes by the object name, so a view made in code is
    // found like one from the module.
    auto* live = new ModuleTextField(holder);
    live->setObjectName(QStringLiteral("live"));
    EXPECT_EQ(holder->children().last(), live);
    EXPECT_EQ(holder->getChildByName(QStringLiteral("live")), live);
}

TEST(ModuleRuntime, GoingToTheFrameBeforeAndPlayingShowsTheFrameOnTheFirstTick) {
    auto loader = loadNow(kModule);
    ModuleClip* root = loader->content();
    std::vector<int> seen;
    // The callback runs on clock ticks, after the clip has moved. The jump to 9 below does not
    // call it, so the list starts at 10.
    root->addFrameCallback([&](ModuleClip& c) { seen.push_back(c.currentFrame()); });
    // A handler registered after the module still sees the moved frame.
    int handlerSaw = 0;
    QObject owner;
    FrameClock::instance().addFrameListener(&owner, [&] { handlerSaw = root->currentFrame(); });
    // The jump shows frame 9 at once and the next tick already moves on. To have frame N on the
    // first tick, go to N - 1.
    root->gotoAndPlay(9);
    EXPECT_EQ(root->currentFrame(), 9);
    FrameClock::instance().step();
    EXPECT_EQ(root->currentFrame(), 10);
    EXPECT_EQ(handlerSaw, 10);
    // Two steps are two separate ticks: 11 and 12 are both reported, with no jump to the last one.
    FrameClock::instance().step(2);
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12}));
    root->stop();
    FrameClock::instance().step(5);
    EXPECT_EQ(root->currentFrame(), 12);
    root->gotoAndStop(QStringLiteral("slot1"));
    EXPECT_EQ(root->currentFrame(), 20);
    // A frame past the end is held to the last one: 500 becomes 40.
    root->gotoAndStop(500);
    EXPECT_EQ(root->currentFrame(), 40);
}

// A stop from inside the callback counts for that very frame. From frame 1, the 14th tick shows 15
// and stops; the other 16 of the 30 ticks move nothing, where a running clip would have reached
// 31.
TEST(ModuleRuntime, StopsWhereToldFromAFrameCallback) {
    auto loader = loadNow(kModule);
    ModuleClip* root = loader->content();
    root->addFrameCallback([](ModuleClip& c) {
        if (c.currentFrame() == 15)
            c.stop();
    });
    root->gotoAndPlay(1);
    FrameClock::instance().step(30);
    EXPECT_EQ(root->currentFrame(), 15);
    EXPECT_FALSE(root->isPlaying());
}

TEST(ModuleRuntime, KeyframesPlaceAndFadeAClip) {
    auto loader = loadNow(kModule);
    ModuleClip* root = loader->content();
    auto* card = root->clip(QStringLiteral("referenceBg01"));
    // The key at frame 1 is applied as soon as the module is loaded, so x is the key's 1124 and
    // not the 100 of the clip's own attribute.
    EXPECT_DOUBLE_EQ(card->x(), 1124);
    EXPECT_DOUBLE_EQ(card->opacity(), 0);
    // Frame 6 lies halfway between the keys at 1 and 11: x = 1124 - 1000 * 5 / 10 = 624, and alpha
    // is 0.5.
    root->gotoAndStop(6);
    EXPECT_DOUBLE_EQ(card->x(), 624);
    EXPECT_DOUBLE_EQ(card->opacity(), 0.5);
    // After the last key its values hold. No key sets y, so it keeps the 50 of the clip's
    // attribute.
    root->gotoAndStop(30);
    EXPECT_DOUBLE_EQ(card->x(), 124);
    EXPECT_DOUBLE_EQ(card->y(), 50);
    // What the module does not animate stays as its owner left it.
    auto* welcome = root->clip(QStringLiteral("txtWelcome"));
    // This clip has no keys, so a frame change must not write to its visibility or opacity;
    // otherwise each jump would undo what the application set.
    welcome->setVisible(false);
    welcome->setOpacity(0.5);
    root->gotoAndStop(31);
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_DOUBLE_EQ(welcome->opacity(), 0.5);
}

TEST(ModuleRuntime, ANestedClipPlaysOnItsOwnTimeline) {
    auto loader = loadNow(kModule);
    ModuleClip* root = loader->content();
    auto* mask = root->clip(QStringLiteral("txtEndMask"));
    ASSERT_NE(mask, nullptr);
    // The frames attribute gives this clip its own timeline, separate from the 40 frames of the
    // root.
    EXPECT_TRUE(mask->hasOwnTimeline());
    EXPECT_EQ(mask->totalFrames(), 30);
    auto* bar = mask->clip(QStringLiteral("bar"));
    mask->gotoAndPlay(1);
    FrameClock::instance().step(10);
    EXPECT_EQ(mask->currentFrame(), 11);
    EXPECT_EQ(root->currentFrame(), 1); // the module itself did not move
    // The bar has no timeline of its own and follows that of the mask. Its scaleX runs from 0 at
    // frame 1 to 1 at frame 30, so frame 11 gives (11 - 1) / 29.
    EXPECT_NEAR(bar->transform().m11(), 10.0 / 29.0, 1e-9);
    // Now the other way round: the root plays from 1 to 4 while the stopped mask stays on 11.
    mask->stop();
    root->gotoAndPlay(1);
    FrameClock::instance().step(3);
    EXPECT_EQ(mask->currentFrame(), 11);
    EXPECT_EQ(root->currentFrame(), 4);
    // Not looping: it rests on its last frame.
    mask->gotoAndPlay(28);
    // Two ticks take it from 28 to 30; the three left over would show a wrap to the start if it
    // looped.
    FrameClock::instance().step(5);
    EXPECT_EQ(mask->currentFrame(), 30);
    EXPECT_FALSE(mask->isPlaying());
}

TEST(ModuleRuntime, MalformedOrOversizedModulesFailCleanly) {
    // Limits low enough for short inputs to pass them. Each oversized case is meant to break one
    // limit and stay within the others, so that it tests the check it is named for.
    ModuleLimits small;
    small.maxElements = 20;
    small.maxDepth = 4;
    small.maxFrames = 100;
    small.maxFileBytes = 4000;
    // Six nested clips pass the depth of 4, yet the XML is well formed and has only 7 elements,
    // under the limit of 20.
    QByteArray deep = "<module frames=\"5\">";
    for (int i = 0; i < 6; ++i)
        deep += "<clip>";
    for (int i = 0; i < 6; ++i)
        deep += "</clip>";
    deep += "</module>";
    // Thirty flat shapes pass the 20 elements at a depth that is allowed.
    QByteArray many = "<module frames=\"5\">";
    for (int i = 0; i < 30; ++i)
        many += "<rect w=\"1\" h=\"1\"/>";
    many += "</module>";
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"not XML", "<module frames=\"3\"><clip></module>"},
        {"another root", "<svg/>"},
        {"empty", ""},
        {"too many frames", "<module frames=\"5000\"/>"},
        {"key past the timeline",
         "<module frames=\"5\"><clip><key frame=\"6\" x=\"1\"/></clip></module>"},
        {"bad number", "<module frames=\"5\"><rect w=\"abc\" h=\"1\"/></module>"},
        {"bad name", "<module frames=\"5\"><clip name=\"../x\"/></module>"},
        {"picture outside", "<module frames=\"5\"><image src=\"../secret.png\"/></module>"},
        {"missing picture", "<module frames=\"5\"><image src=\"nothere.png\"/></module>"},
        {"bad ease",
         "<module frames=\"5\"><clip><key frame=\"2\" x=\"1\" ease=\"wobble\"/></clip></module>"},
        {"bad path", "<module frames=\"5\"><path d=\"M 0 0 L x\"/></module>"},
        {"path too far", "<module frames=\"5\"><path d=\"M 3e67 -6 l 80 -14\"/></module>"},
        {"points too far", "<module frames=\"5\"><polygon points=\"0,0 1e20,5 4,8\"/></module>"},
        {"scaled too far",
         "<module frames=\"5\"><rect w=\"90000\" h=\"1\" transform=\"scale(1000)\"/></module>"},
        {"doctype", "<!DOCTYPE module [<!ENTITY a \"b\">]><module frames=\"5\"/>"},
        {"too deep", deep},
        {"too many elements", many},
        {"too large", QByteArray(5000, ' ') + "<module/>"},
    };
    for (const auto& c : cases) {
        QString error;
        // loadNow also checks that the failure comes after the load call has returned.
        auto loader = loadNow(c.data, &error, small);
        // A refused module leaves no half-built clip tree behind, and says why.
        EXPECT_EQ(loader->content(), nullptr) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(ModuleRuntime, AMissingFileFailsFromTheEventLoop) {
    ModuleLoader loader;
    bool failed = false;
    QObject owner;
    EventDispatcher::instance().addEventListener(&loader, ModuleLoader::EVENT_IO_ERROR, &owner,
                                                 QStringLiteral("e"),
                                                 [&](Event&) { failed = true; });
    loader.load(QDir::tempPath() + QStringLiteral("/no-such-module.zam"));
    // Even a file that is not there is reported later, through the event, and not during load().
    EXPECT_FALSE(failed);
    EXPECT_TRUE(test::waitFor([&] { return failed; }));
}

TEST(ModuleRuntime, UnloadDropsAPendingAnswerAndTheContent) {
    ModuleLoader loader;
    int answers = 0;
    QObject owner;
    EventDispatcher::instance().addEventListener(&loader, ModuleLoader::EVENT_COMPLETE, &owner,
                                                 QStringLiteral("c"), [&](Event&) { ++answers; });
    loader.loadData(kModule, QString());
    // Unloading comes before the event loop has had a turn, so the answer is still on its way.
    loader.unload();
    // The loop gets two turns, so that an answer which itself waits for a second pass would also
    // be counted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(loader.content(), nullptr);
}

TEST(ModuleRuntime, PicturesComeFromTheModuleFolder) {
    QTemporaryDir dir;
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("card.png"))));
    QFile svg(dir.filePath(QStringLiteral("plane.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\"><path d=\"M0 0L20 "
              "5L0 10z\"/></svg>");
    // Closing writes out the buffered text; the parser opens these files by name and would
    // otherwise find them incomplete.
    svg.close();
    QFile mod(dir.filePath(QStringLiteral("header.zam")));
    ASSERT_TRUE(mod.open(QIODevice::WriteOnly));
    mod.write("<module frames=\"2\"><image src=\"card.png\" x=\"5\"/><svg src=\"plane.svg\" "
              "w=\"40\"/></module>");
    mod.close();
    const auto r = ModuleDocument::parseFile(dir.filePath(QStringLiteral("header.zam")));
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    // The two neighbouring pictures end up as shapes of one piece of art, in document order, under
    // the first child of the root.
    const auto& shapes = r.value()->root.children.front().art->shapes;
    ASSERT_EQ(shapes.size(), 2u);
    // With no w or h the picture takes its pixel size, 8 x 4.
    EXPECT_EQ(shapes[0].rect, QRectF(5, 0, 8, 4));
    // Only w is given; the height comes from the viewBox, 10, and is not scaled up with the width
    // to 20.
    EXPECT_EQ(shapes[1].rect, QRectF(0, 0, 40, 10));
}
