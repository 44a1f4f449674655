/*
 * Loads the header and end modules of themes and checks that they contain the clips, text fields
 * and frames their style file and catalogue entry call for. checkTheme() does this for one entry;
 * one test runs it over the shipped list and another over the test themes. The last test plays a
 * shipped header by stepping the frame clock by hand. Loading reports through events, so load()
 * runs the event loop until the module is complete or has failed.
 */
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "render/module/ModuleArt.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleLoader.h"
#include "render/module/ModuleTextField.h"
#include "render/module/TextEffectDescription.h"
#include "support/TestSupport.h"
#include "themes/TextEffectFile.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeList.h"
#include "themes/ThemeStyleFile.h"

#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>
#include <memory>

using namespace zorv;

namespace {

// Hands back the loader, not its clip: callers keep it for as long as they work with content().
std::unique_ptr<ModuleLoader> load(const QString& path) {
    auto loader = std::make_unique<ModuleLoader>();
    bool done = false;
    QString error;
    QObject owner;
    auto& d = EventDispatcher::instance();
    d.addEventListener(loader.get(), ModuleLoader::EVENT_COMPLETE, &owner, QStringLiteral("c"),
                       [&](Event&) { done = true; });
    // A failure ends the wait as well, so it shows up below as its message and not as a timeout.
    d.addEventListener(loader.get(), ModuleLoader::EVENT_IO_ERROR, &owner, QStringLiteral("e"),
                       [&](Event& e) {
                           done = true;
                           error = e.data.value(QStringLiteral("message")).toString();
                       });
    loader->load(path);
    EXPECT_TRUE(test::waitFor([&] { return done; }));
    EXPECT_EQ(error, QString()) << path.toStdString();
    return loader;
}

// A holder: a clip whose first child is the module's own art.
bool isHolder(QGraphicsObject* o) {
    // The child count is checked before first(), which must not be called on an empty list.
    auto* c = qobject_cast<ModuleClip*>(o);
    return c && c->numChildren() >= 1 && dynamic_cast<ModuleArt*>(c->children().first());
}

bool isTextHolder(QGraphicsObject* o) {
    auto* c = qobject_cast<ModuleClip*>(o);
    // isHolder() comes first because it also rules out a null clip before textField() is called on
    // it.
    return isHolder(o) && c->textField(QStringLiteral("txtField"));
}

// Checks that a theme folder has what its catalogue entry's kind needs.
void checkTheme(const QString& resources, const ThemeEntry& entry) {
    SCOPED_TRACE(entry.module.toStdString());
    const auto folder = ThemeFolder::forModule(entry.module, resources);
    ASSERT_TRUE(folder);
    const auto style = ThemeStyleFile::parseFile(folder->styleFile());
    // checkPlayable() answers with the reason a theme can't be played, so an empty string means
    // that it can.
    ASSERT_EQ(style.checkPlayable(entry.slideCount, entry.subType), QString());
    // One slide gives 2 * 1 + 3 = 5, four slides give 11.
    EXPECT_EQ(entry.end, 2 * entry.slideCount + 3);
    auto header = load(folder->headerModule());
    auto end = load(folder->endModule());
    ModuleClip* h = header->content();
    ModuleClip* e = end->content();
    ASSERT_TRUE(h && e);
    for (const FrameTriple& t : style.headerTriples)
        EXPECT_LE(t.end, h->totalFrames());
    EXPECT_LE(style.endTriple->end, e->totalFrames());
    // The ?: takes the direct child when there is one and searches deeper only when that is null.
    EXPECT_TRUE(isTextHolder(h->getChildByName(QStringLiteral("txtWelcome"))
                                 ?: h->findDescendant(QStringLiteral("txtWelcome"))));
    EXPECT_TRUE(isTextHolder(e->findDescendant(QStringLiteral("txtEnd"))));
    const bool multi = entry.subType.startsWith(QLatin1String("multiReftenceBG"));
    // A header has either one shared background inside referenceBgSet or numbered ones:
    // referenceBg01 to referenceBg04 for the multi subtypes, otherwise one for each slide.
    if (h->find(QStringLiteral("referenceBgSet.referenceBg"))) {
        EXPECT_TRUE(isHolder(h->find(QStringLiteral("referenceBgSet.referenceBg"))));
    } else {
        for (int k = 1; k <= (multi ? 4 : entry.slideCount); ++k)
            EXPECT_TRUE(isHolder(h->findDescendant(QStringLiteral("referenceBg0%1").arg(k)))) << k;
    }
    if (entry.type == ThemeEntry::TYPE_SEQUENCE_PAUSE) {
        for (int k = 1; k <= entry.slideCount; ++k)
            EXPECT_TRUE(isTextHolder(h->findDescendant(QStringLiteral("txtSlide0%1").arg(k)))) << k;
    }
    // Tested apart from the type, as the two combine: a SequencePause entry with this subtype
    // needs both its txtSlide and its txtSet holders.
    if (entry.subType == QLatin1String("ContentSetForTitle")) {
        for (int k = 1; k <= entry.slideCount; ++k)
            EXPECT_TRUE(isTextHolder(h->findDescendant(QStringLiteral("txtSet%1").arg(k)))) << k;
    }
    if (entry.subType == QLatin1String("multiReftenceBGMaskStop")) {
        // Both modules need the two masks, each with a timeline of its own.
        for (ModuleClip* m : {h, e}) {
            auto* mask = m->clip(QStringLiteral("txtEndMask"));
            auto* slide = m->clip(QStringLiteral("slideMask"));
            ASSERT_TRUE(mask && slide);
            EXPECT_TRUE(mask->hasOwnTimeline());
            EXPECT_TRUE(slide->hasOwnTimeline());
        }
    }
    if (style.hasTextEffect) {
        const auto fx = TextEffectFile::parseFile(folder->textEffectFile());
        ASSERT_TRUE(fx.ok());
        for (const QString& kind :
             {TextEffectFile::KIND_TOP, TextEffectFile::KIND_CONTENT, TextEffectFile::KIND_POINTS})
            EXPECT_TRUE(TextEffectDescription::fromElement(fx.effectFor(kind)))
                << kind.toStdString();
    }
}

} // namespace

TEST(ThemeModules, ShippedThemesHaveEveryHolderAndFrameTheyNeed) {
    const QString resources = QStringLiteral(ZORV_SOURCE_DIR "/projectResources");
    const auto list = ThemeList::parseFile(resources + QStringLiteral("/ThemeList.xml"));
    // value(0) gives an empty category when the list has none, so a list that can't be read fails
    // here instead of at the index below.
    ASSERT_EQ(list.categories.value(0).entries.size(), 3);
    for (const ThemeEntry& entry : list.categories[0].entries) {
        checkTheme(resources, entry);
        const auto folder = ThemeFolder::forModule(entry.module, resources);
        EXPECT_EQ(QImageReader(folder->thumbnail()).size(), QSize(250, 188));
        // Exactly twice the plain thumbnail in both directions: 2 * 250 by 2 * 188.
        EXPECT_EQ(QImageReader(folder->thumbnail2x()).size(), QSize(500, 376));
    }
}

TEST(ThemeModules, TestThemesCoverEveryTypeAndSubtype) {
    const QString resources = test::testData(QStringLiteral("themes/data"));
    const auto list = ThemeList::parseFile(resources + QStringLiteral("/ThemeList.xml"));
    ASSERT_TRUE(list.ok());
    QStringList kinds;
    for (const ThemeEntry& entry : list.categories.value(0).entries) {
        checkTheme(resources, entry);
        kinds << entry.type + QLatin1Char('/') + entry.subType;
    }
    // Guards the test data: without a theme of each kind, branches of checkTheme() would pass
    // without having run. Nothing after the slash stands for an empty subtype.
    for (const char* k :
         {"SequencePause/", "Moduler/multiReftenceBG", "Moduler/multiReftenceBGMaskStop",
          "Moduler/ContentSet", "SequencePause/ContentSetForTitle", "Moduler/"})
        EXPECT_TRUE(kinds.contains(QLatin1String(k))) << k;
}

TEST(ThemeModules, ShippedModulesPlayEveryTripleUnderTheHandDrivenClock) {
    const QString resources = QStringLiteral(ZORV_SOURCE_DIR "/projectResources");
    const auto folder = ThemeFolder::forModule(QStringLiteral("paperPlane"), resources);
    const auto style = ThemeStyleFile::parseFile(folder->styleFile());
    auto header = load(folder->headerModule());
    ModuleClip* h = header->content();
    int stopAt = 0;
    // The callback holds stopAt by reference, so this one registration serves all the triples as
    // the loop changes the value.
    h->addFrameCallback([&](ModuleClip& c) {
        if (c.currentFrame() == stopAt)
            c.stop();
    });
    for (const FrameTriple& t : style.headerTriples) {
        stopAt = t.end;
        // Starts one frame early, so that the first step lands on the triple's first frame.
        h->gotoAndPlay(t.first - 1);
        FrameClock::instance().step();
        EXPECT_EQ(h->currentFrame(), t.first);
        // Five steps more than the way to the end: from 2 to 84 that is 84 - 2 + 5 = 87. The clip
        // has to stay on its end frame through the surplus.
        FrameClock::instance().step(t.end - t.first + 5);
        EXPECT_EQ(h->currentFrame(), t.end);
        EXPECT_FALSE(h->isPlaying());
    }
}
