/*
 * Plays whole shows on a hand-driven clock and checks which sequence numbers run for a press,
 * which slide and slot become current, and when the show reports its end. A test loads a show,
 * then presses forward or backward; the helpers return the sequences that press played, an empty
 * list meaning that none ran. Reaching the end and ending the show are separate: one press plays
 * the end sequence, a later one raises showEnds. The controller is a fixture member, so tests that
 * run several shows clear it, delete it and null it before the next start.
 */
#include "EngineFixture.h"
#include "graphics/SlideTextField.h"
#include "player/engine/DrawSlideSprite.h"
#include "render/module/ModuleArtPictures.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleTextField.h"

#include <QTemporaryDir>

using namespace zorv;
using namespace zorv::test;

namespace {
QString plain(const QString& title) {
    return "<title>" + title + "</title>";
}
} // namespace

// With one slot, sequence 2 leads into the first slide and 3 is the arrival. Later slides play 4
// to leave the slot and 3 to arrive in it again, and 5 is the end.
TEST_F(EngineTest, OneSlotThemeCyclesThreeSlidesThenEnds) {
    startShow("marvel", {plain("One"), plain("Two"), plain("Three")});
    EXPECT_EQ(overlayHides, 1);
    EXPECT_EQ(forward(), (QList<int>{2, 3}));
    EXPECT_EQ(controller->currentSlideIndex(), 0);
    EXPECT_EQ(forward(), (QList<int>{4, 3}));
    EXPECT_EQ(shownText(), "Two");
    EXPECT_EQ(forward(), (QList<int>{4, 3}));
    EXPECT_EQ(shownText(), "Three");
    EXPECT_EQ(forward(), (QList<int>{5}));
    EXPECT_TRUE(controller->endReached());
    // Playing the end sequence sets endReached() but does not yet end the show; that takes one
    // more press.
    EXPECT_EQ(showEnds, 0);
    controller->doBackWardPlay(); // refused once the end has started
    EXPECT_FALSE(controller->isPlaying());
    // This press plays no sequence and only raises showEnds. The press after it must not raise it
    // a second time.
    EXPECT_EQ(forward(), QList<int>{});
    EXPECT_EQ(showEnds, 1);
    forward();
    EXPECT_EQ(showEnds, 1);
}

TEST_F(EngineTest, TheSharedArtPicturesGoWithTheShow) {
    startShow("marvel", {plain("One")});
    EXPECT_GT(ModuleArtPictures::instance().bytes(), 0); // drawn once ahead
    // The picture store is a singleton that outlives the controller, so clear() has to empty it.
    controller->clear();
    EXPECT_EQ(ModuleArtPictures::instance().bytes(), 0);
}

TEST_F(EngineTest, WelcomeAndEndTextsLoseTheirMarkers) {
    startShow("marvel", {});
    auto* welcome = controller->player()->headerModule()->clip("txtWelcome")->textField("txtField");
    EXPECT_EQ(welcome->text(), "Welcome all");
    auto* end = controller->player()->endModule()->clip("txtEnd")->textField("txtField");
    EXPECT_EQ(end->text(), "Thanks");
    EXPECT_EQ(forward(), (QList<int>{5})); // no content slide: the end follows the intro
}

TEST_F(EngineTest, FourSlotThemeWrapsAfterLoopEnd) {
    QStringList slides;
    for (int i = 0; i < 6; ++i)
        slides << plain(QString("S%1").arg(i));
    startShow("paperPlane", slides);
    QList<QList<int>> plays;
    for (int i = 0; i < 6; ++i)
        plays << forward();
    // Slot n arrives through the pair 2n and 2n+1, so slot 4 plays 8 and 9. The fifth slide wraps:
    // 10 closes the loop and 3 is the arrival in slot 1. The sixth then plays 4 and 5 like the
    // second.
    EXPECT_EQ(plays, (QList<QList<int>>{{2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 3}, {4, 5}}));
    // Slide index 5 in a cycle of four gives slot 5 % 4 + 1 = 2.
    EXPECT_EQ(controller->currentSlot(), 2);
    // Back from slot 2 to slot 1, then across the wrap to slot 4.
    EXPECT_EQ(backward(), (QList<int>{4, 3}));
    EXPECT_EQ(controller->currentSlot(), 1);
    EXPECT_EQ(shownText(), "S4");
    // Going back plays the lead-in of the slot being left, then the arrival of the slot being
    // entered. Leaving slot 1 therefore gives 2, not the loop end 10, and slot 4 gives 9.
    EXPECT_EQ(backward(), (QList<int>{2, 9}));
    EXPECT_EQ(controller->currentSlot(), 4);
    EXPECT_EQ(controller->currentSequence(), 9);
    EXPECT_EQ(shownText(), "S3");
}

// After the arrival the five presses are zoom in, zoom out, point 1, point 2 and on to the next
// slide.
TEST_F(EngineTest, PictureWithTwoPointsTakesFivePresses) {
    startShow("marvel", {pictureSlide("Pic", 2), plain("Next")});
    forward(); // the slide arrives
    // Taken once the slide has settled, so that the zoom-out can be checked to restore exactly
    // this scale.
    const double restScale = controller->player()->scale();
    // A zoom moves the view without playing a sequence, hence the empty list.
    EXPECT_TRUE(forward().isEmpty());
    EXPECT_TRUE(controller->isZoomed());
    EXPECT_GT(controller->player()->scale(), restScale);
    forward();
    EXPECT_FALSE(controller->isZoomed());
    EXPECT_DOUBLE_EQ(controller->player()->scale(), restScale);
    forward();
    EXPECT_EQ(shownText(), "Point 1");
    forward();
    EXPECT_EQ(shownText(), "Point 2");
    EXPECT_EQ(forward(), (QList<int>{4, 3}));
    EXPECT_EQ(shownText(), "Next");
}

TEST_F(EngineTest, BackwardWalksPointsToTheTitleThenStops) {
    startShow("marvel", {pictureSlide("Pic", 2, "type='stockArt'")});
    forward();
    forward(); // stock art: no zoom, point 1 at once
    EXPECT_FALSE(controller->isZoomed());
    EXPECT_EQ(shownText(), "Point 1");
    forward();
    EXPECT_EQ(shownText(), "Point 2");
    backward();
    EXPECT_EQ(shownText(), "Point 1");
    backward();
    EXPECT_EQ(shownText(), "Pic");
    EXPECT_EQ(backward(), QList<int>{}); // the first slide: refused
    // The refused press leaves the slide on its arrival sequence, and the next forward press takes
    // up the points again from the first.
    EXPECT_EQ(controller->currentSequence(), 3);
    forward();
    EXPECT_EQ(shownText(), "Point 1");
}

// The caption bar exists only while the picture is zoomed. The text "Enter Text" counts as no
// caption, so that picture zooms without a bar.
TEST_F(EngineTest, PictureCaptionShowsTheBarUnlessPlaceholder) {
    struct Case {
        QString caption;
        bool bar;
    };
    for (const Case& c : {Case{"A view", true}, Case{"Enter Text", false}}) {
        startShow("marvel", {pictureSlide("Pic", 0, {}, c.caption)});
        forward();
        forward();
        EXPECT_TRUE(controller->isZoomed());
        EXPECT_EQ(controller->captionBar() != nullptr, c.bar) << c.caption.toStdString();
        forward();
        // The zoom-out removes the bar; for the placeholder case it was null all along.
        EXPECT_EQ(controller->captionBar(), nullptr);
        controller->clear();
        delete controller;
        controller = nullptr;
    }
}

TEST_F(EngineTest, AutoPlayAdvancesUntilTheEndAndRefusesBackward) {
    startShow("marvel", {plain("One"), "<title>Two</title><points><point>P</point></points>"});
    // Switching auto play on starts the first slide at once, without waiting for the delay.
    controller->setAutoPlay(true);
    settle();
    EXPECT_EQ(controller->currentSlideIndex(), 0);
    // Nothing moves before the delay has passed.
    FrameClock::instance().advance(1900);
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(controller->currentSequence(), 3);
    // A backward press during auto play is refused: nothing starts playing and the pending advance
    // is kept.
    controller->doBackWardPlay();
    EXPECT_FALSE(controller->isPlaying());
    // The 1000 rounds of 40 keep a show that never ends from hanging the test; it then fails on
    // the check below.
    for (int i = 0; i < 1000 && !controller->endReached(); ++i)
        FrameClock::instance().advance(40);
    EXPECT_TRUE(controller->endReached());
    FrameClock::instance().advance(1900);
    EXPECT_EQ(showEnds, 0); // the end, too, is shown for the delay
    // 1900 was too short and 200 more is enough, so the wait runs out between 1900 and 2100 after
    // the end was seen.
    FrameClock::instance().advance(200);
    EXPECT_EQ(showEnds, 1); // then the show ends, as a press would end it
    // Ending the show must leave no timer behind, or showEnds would rise again here.
    FrameClock::instance().advance(10000);
    EXPECT_EQ(showEnds, 1);
}

TEST_F(EngineTest, SwitchingAutoPlayOffCancelsThePendingTimer) {
    startShow("marvel", {plain("One"), plain("Two")});
    controller->setAutoPlay(true);
    settle();
    controller->setAutoPlay(false);
    // This is about five times the auto play delay, so a timer that was still pending would have
    // moved on to the second slide.
    FrameClock::instance().advance(10000);
    EXPECT_EQ(controller->currentSlideIndex(), 0);
    EXPECT_EQ(controller->currentSequence(), 3);
}

TEST_F(EngineTest, JumpDrawsTheTargetSlideInItsSlot) {
    QStringList slides;
    for (int i = 0; i < 6; ++i)
        slides << plain(QString("S%1").arg(i));
    startShow("paperPlane", slides);
    forward();
    // The jump does not go through forward(), so the sequences recorded for the first slide are
    // dropped by hand.
    sequences.clear();
    // The jump counts slides from one: 5 means index 4, which shows S4 and falls into slot 4 % 4 +
    // 1 = 1. The show is already in slot 1, so it leaves with 4 and returns with 3, as a one-slot
    // theme does.
    controller->jumpToSlide(5);
    settle();
    EXPECT_EQ(sequences, (QList<int>{4, 3}));
    EXPECT_EQ(controller->currentSlideIndex(), 4);
    EXPECT_EQ(controller->currentSlot(), 1);
    EXPECT_EQ(shownText(), "S4");
}

TEST_F(EngineTest, TextHolderThemePutsTheTitleIntoTheSlotHolder) {
    startShow("testPause", {pictureSlide("Held", 1)}, false);
    forward();
    // In this theme the slide text lives in a field of the header module, so the test reads that
    // field instead of shownText().
    auto* field = controller->player()->headerModule()->clip("txtSlide01")->textField("txtField");
    EXPECT_EQ(field->text(), "Held");
    QGraphicsObject* slot = controller->player()->getRefrenceBG(1);
    EXPECT_EQ(slot->childItems().size(), 2); // the module's art and the picture
    forward();                               // zoom
    EXPECT_TRUE(controller->isZoomed());
    // The first of these two presses zooms out again, the second replaces the held title with the
    // point.
    forward();
    forward();
    EXPECT_EQ(field->text(), "Point 1");
}

// A slide is drawn into two slots at once: A into 1 and 3, B into 2 and 4. C has index 2, and 2 %
// 2 = 0 brings it back to the first pair.
TEST_F(EngineTest, MultiReferenceThemeAlternatesSlotPairs) {
    startShow("testMultiRef", {plain("A"), plain("B"), plain("C")}, false);
    auto slotText = [this](int n) {
        auto* slot =
            controller->player()->headerModule()->getChildByName(QString("referenceBg0%1").arg(n));
        // A slot also holds other items, such as module art, which fail the cast and are passed
        // over. Without a slide view the result is an empty text.
        for (QGraphicsItem* item : slot->childItems())
            if (auto* view = dynamic_cast<DrawSlideSprite*>(item))
                return view->slideTextFeild()->toPlainText();
        return QString();
    };
    forward();
    EXPECT_EQ(slotText(1), "A");
    EXPECT_EQ(slotText(3), "A");
    forward();
    EXPECT_EQ(slotText(2), "B");
    EXPECT_EQ(slotText(4), "B");
    forward();
    EXPECT_EQ(slotText(1), "C");
    EXPECT_EQ(slotText(3), "C");
    EXPECT_EQ(shownText(), "C");
}

// Each case must fail the same way: one failure with a message, the overlay hidden once, and a
// controller that is not ready and ignores presses.
TEST_F(EngineTest, FolderThatFailsToLoadReportsAndRefusesPresses) {
    QTemporaryDir dir;
    QFile::copy(shippedFolder("marvel") + "/theme.xml", dir.path() + "/theme.xml");
    // A header whose art would cache more pictures than a module may hold.
    QTemporaryDir heavy;
    // Only the header is left out of the copy; it is generated below, so the art in it is what
    // makes this folder fail.
    for (const char* f : {"/theme.xml", "/end.zam"})
        QFile::copy(shippedFolder("marvel") + f, heavy.path() + f);
    QByteArray header = "<module width='1024' height='768' frames='2'>";
    // Each shape covers the full 1024 by 768 and has a blurred shadow. At four bytes a pixel that
    // is about 3 MB a picture, or some 120 MB for all forty.
    for (int i = 0; i < 40; ++i)
        header += "<art shadowBlur='8'><rect w='1024' h='768' fill='#ffffff'/></art>";
    QFile h(heavy.path() + "/header.zam");
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(header + "</module>");
    // Closing flushes the header to disk before the loader opens it.
    h.close();
    struct Case {
        QString name;
        QString folder;
        QByteArray style;
    };
    const QByteArray broken = "<theme><title fontFamily='x' fontSize='10'/></theme>";
    for (const Case& c :
         {Case{"no modules", dir.path(), {}}, Case{"no folder", dir.path() + "/missing", {}},
          Case{"unplayable style", shippedFolder("marvel"), broken},
          Case{"art over the budget", heavy.path(), {}}}) {
        // The cases share one fixture, so a failure or overlay count left from the last case would
        // satisfy the checks of the next.
        failed = false;
        overlayHides = 0;
        content.setContent(contentXml({plain("One")}));
        QDomDocument style = styles(c.folder);
        // Only the unplayable case brings its own style; the others keep the one read for their
        // folder.
        if (!c.style.isEmpty())
            style.setContent(c.style);
        begin(style,
              entryOf(Paths::instance().appFolder() + "/projectResources/ThemeList.xml", "marvel"),
              c.folder);
        ASSERT_TRUE(waitFor([this] { return failed; }, 3000)) << c.name.toStdString();
        EXPECT_FALSE(failure.isEmpty());
        if (c.folder == heavy.path()) {
            EXPECT_TRUE(failure.contains("art needs more than")) << failure.toStdString();
        }
        EXPECT_EQ(overlayHides, 1);
        EXPECT_FALSE(controller->isReady());
        controller->doForwardPlay();
        EXPECT_FALSE(controller->isPlaying());
        controller->clear();
        delete controller;
        controller = nullptr;
    }
}

TEST_F(EngineTest, TextEffectsRunUnlessTheUniversalFontIsOn) {
    for (bool universal : {false, true}) {
        // Set before the show starts. The model is a singleton, so the flag is put back after the
        // loop.
        ManageModel::instance().objTheme.setUniversalMode(universal);
        startShow("testTextEffect", {plain("Effect"), plain("Two")}, false);
        forward();
        TextEffect* effect = controller->player()->runningEffect();
        EXPECT_EQ(effect != nullptr, !universal);
        if (effect) {
            EXPECT_EQ(effect->target(), controller->player()->currentSlide()->slideTextFeild());
        }
        controller->clear();
        delete controller;
        controller = nullptr;
    }
    ManageModel::instance().objTheme.setUniversalMode(false);
}

// Five holders show the titles of one cycle: first T0 to T4, then T5 and T6 with the remaining
// holders hidden. The !! markers are stripped, so T!!4!! reads T4.
TEST_F(EngineTest, TitleSetShowsTheCycleTitlesAndHidesTheRest) {
    QStringList slides;
    for (int i = 0; i < 7; ++i)
        slides << plain(QString("T!!%1!!").arg(i));
    startShow("testTitleSet", slides, false);
    auto holder = [this](int n) {
        return qobject_cast<ModuleTextField*>(controller->player()->getSubTextThemeFeild(n));
    };
    ASSERT_NE(holder(1), nullptr);
    EXPECT_EQ(holder(5)->text(), "T4");
    for (int i = 0; i < 6; ++i)
        forward();
    // Index 5 is the first slide of the second cycle, which is when the holders are refilled.
    EXPECT_EQ(controller->currentSlideIndex(), 5);
    EXPECT_EQ(holder(1)->text(), "T5");
    EXPECT_EQ(holder(2)->text(), "T6");
    // It is the parent of the text field that gets hidden, not the field itself.
    EXPECT_FALSE(holder(3)->parentItem()->isVisible());
    // Stepping back over the cycle border returns to slot 5, and the whole first cycle has to come
    // back, including the holders that were hidden.
    backward();
    EXPECT_EQ(controller->currentSlot(), 5);
    EXPECT_EQ(holder(1)->text(), "T0");
    EXPECT_TRUE(holder(3)->parentItem()->isVisible());
}

TEST_F(EngineTest, ContentSetFillsEverySlotOfTheCycle) {
    startShow("testContentSet", {plain("A"), plain("B"), plain("C"), plain("D")}, false);
    auto slotText = [this](int n) {
        QGraphicsObject* slot = controller->player()->getRefrenceBG(n);
        for (QGraphicsItem* item : slot->childItems())
            if (auto* view = dynamic_cast<DrawSlideSprite*>(item))
                return view->slideTextFeild()->toPlainText();
        return QString();
    };
    // Slot 3 already holds C before any press, since the slides of a cycle are drawn together. The
    // fourth slide starts a new cycle in slot 1, and slot 2 must lose its old B.
    EXPECT_EQ(slotText(3), "C");
    for (int i = 0; i < 4; ++i)
        forward();
    EXPECT_EQ(slotText(1), "D");
    EXPECT_EQ(slotText(2), QString()); // no slide left for it
}

TEST_F(EngineTest, MaskStopThemePlaysForwardBackwardAndEnds) {
    startShow("testMultiRefMask", {plain("A"), plain("B")}, false);
    EXPECT_EQ(forward(), (QList<int>{2, 3}));
    EXPECT_EQ(forward(), (QList<int>{4, 5}));
    EXPECT_EQ(backward(), (QList<int>{4, 3}));
    EXPECT_EQ(shownText(), "A");
    forward();
    // With two slots the end is sequence 7, against 5 with one slot, because each further slot
    // adds a pair of sequences.
    EXPECT_EQ(forward(), (QList<int>{7}));
    EXPECT_TRUE(controller->endReached());
}

namespace zorv::test {
namespace {

TEST_F(EngineTest, AStalledSequenceEndsWithTheFailureWithinItsLengthAndAMargin) {
    startShow("marvel", {"<title>One</title>"});
    controller->doForwardPlay();
    // The playhead may be stopped only once the press is under way, so that the stall hits a
    // running sequence.
    ASSERT_TRUE(controller->isPlaying());
    // A module whose playhead halts never reaches the stop frame by itself.
    controller->player()->headerModule()->stop();
    // The cap of 2000 only keeps the loop finite; the bound that matters is the 300 checked below.
    int frames = 0;
    for (; frames < 2000 && !failed; ++frames)
        FrameClock::instance().step();
    EXPECT_TRUE(failed);
    EXPECT_LT(frames, 300); // sequence 3 of marvel: frames 85 to 144, plus the margin
    EXPECT_TRUE(failure.contains("did not reach its stop frame")) << failure.toStdString();
}

TEST_F(EngineTest, AFrameTriplePastTheModulesLastFrameIsRefusedAtLoad) {
    // The module stops at its last frame, so a later stop frame is never reached.
    for (const char* tag : {"headerFrameValue", "endFrameValue"}) {
        SCOPED_TRACE(tag);
        QDomDocument style = styles(shippedFolder("marvel"));
        QDomElement triple = style.documentElement().elementsByTagName(tag).item(0).toElement();
        ASSERT_FALSE(triple.isNull());
        QStringList numbers = triple.text().split(',');
        // Only the stop frame, the last number of the list, is moved out of range; the other
        // numbers stay playable.
        numbers.last() = "4000";
        triple.firstChild().setNodeValue(numbers.join(','));
        failed = false;
        content.setContent(contentXml({"<title>One</title>"}));
        begin(style,
              entryOf(Paths::instance().appFolder() + "/projectResources/ThemeList.xml", "marvel"),
              shippedFolder("marvel"));
        // Waiting for either outcome makes a wrongly accepted theme fail on the next check instead
        // of running into the time limit.
        ASSERT_TRUE(waitFor([this] { return controller->isReady() || failed; }));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(failure.contains("reaches past the last frame")) << failure.toStdString();
        controller->clear();
        delete controller;
        controller = nullptr;
    }
}

} // namespace
} // namespace zorv::test
