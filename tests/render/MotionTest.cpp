/*
 * Checks motion tweens in two layers. Motion is read from XML and asked for the values of a frame,
 * with no clock or item involved. MotionPlayer then lays those values over a graphics item, one
 * frame per clock tick, relative to the state the item had at rest. Position and scale go to the
 * item, alpha to its opacity and tint to a filter effect on it.
 */
#include "render/motion/Motion.h"

#include "platform/FrameClock.h"
#include "platform/Xml.h"
#include "render/filters/FilterEffect.h"
#include "render/motion/MotionPlayer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// Paints nothing; its 100 x 50 bounds matter, since the pivot is given as a fraction of them.
class Box : public QGraphicsObject {
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 100, 50); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// The static list holds on to each parsed document for the rest of the run, so a Motion under test
// never depends on the local result going out of scope.
Motion motion(const QString& xml) {
    static QList<QDomDocument> keep;
    auto r = Xml::parse(xml);
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    keep.append(r.value());
    return Motion::fromElement(r.value().documentElement());
}

// Duration 11 means frames 0 to 10, so ten ticks play it. Each frame adds 10 to x, -5 to y, 0.1 to
// scaleX and 0.1 to alpha.
const char* kSlide =
    "<Motion duration='11' xmlns='urn:zorv:motion' xmlns:geom='urn:zorv:geometry'>"
    "<source><Source frameRate='24' x='0' y='0'><dimensions><geom:Rectangle left='0' top='0' "
    "width='100' height='50'/></dimensions>"
    "<transformationPoint><geom:Point x='0' y='0'/></transformationPoint></Source></source>"
    "<Keyframe index='0' x='0' y='0' scaleX='1'><color><Color "
    "alphaMultiplier='0'/></color></Keyframe>"
    "<Keyframe index='10' x='100' y='-50' scaleX='2'><color><Color "
    "alphaMultiplier='1'/></color></Keyframe>"
    "</Motion>";

} // namespace

TEST(Motion, PropertiesInterpolateBetweenTheKeyframesThatSetThem) {
    // Each property is interpolated on its own, between the keyframes that name it: the one at 10
    // sets only y and does not break the run of x from 0 to 20. The ease on the last keyframe has
    // no span after it and changes nothing.
    const Motion m = motion("<Motion duration='21'>"
                            "<Keyframe index='0' x='0' rotation='0'/>"
                            "<Keyframe index='10' y='40'/>"
                            "<Keyframe index='20' x='100' rotation='90'><tweens><SimpleEase "
                            "ease='-1'/></tweens></Keyframe>"
                            "</Motion>");
    EXPECT_EQ(m.duration(), 21);
    EXPECT_DOUBLE_EQ(m.frameAt(5).x, 25); // x: 0 at 0, 100 at 20, linear
    EXPECT_DOUBLE_EQ(m.frameAt(5).y, 40); // y held from its only keyframe
    // A rotation is read back as skew: halfway to 90 degrees gives 45.
    EXPECT_DOUBLE_EQ(m.frameAt(10).skewX, 45);
    EXPECT_DOUBLE_EQ(m.frameAt(30).x, 100); // past the end: the last frame
    // A property no keyframe sets has its neutral value, 1 for a scale.
    EXPECT_DOUBLE_EQ(m.frameAt(5).scaleX, 1);
    EXPECT_FALSE(m.drivesColor());

    // An ease belongs to the keyframe where the span starts, and shapes the way to the next one.
    const Motion eased = motion("<Motion duration='11'><Keyframe index='0' "
                                "x='0'><tweens><SimpleEase ease='1'/></tweens></Keyframe>"
                                "<Keyframe index='10' x='100'/></Motion>");
    EXPECT_DOUBLE_EQ(eased.frameAt(5).x, 75); // ease out: t (2 - t) at t = 0.5
    const Motion easedIn = motion("<Motion duration='11'><Keyframe index='0' "
                                  "x='0'><tweens><SimpleEase ease='-1'/></tweens></Keyframe>"
                                  "<Keyframe index='10' x='100'/></Motion>");
    // Ease in: t * t at t = 0.5 gives 0.25 of the way.
    EXPECT_DOUBLE_EQ(easedIn.frameAt(5).x, 25);
}

TEST(Motion, TintAndAlphaFromTheColourPart) {
    const Motion m = motion("<Motion duration='5'>"
                            "<Keyframe index='0'><color><Color tintColor='0x000000' "
                            "tintMultiplier='0'/></color></Keyframe>"
                            "<Keyframe index='4'><color><Color tintColor='0xFF0000' "
                            "tintMultiplier='1' alphaMultiplier='0.5'/></color></Keyframe>"
                            "</Motion>");
    ASSERT_TRUE(m.drivesColor());
    // The finished colour transforms are interpolated, not tint and strength apart. Red offset
    // runs from 0 to 255, so halfway is 127.5; blending colour and strength first would give 0.5 *
    // 127.5. The first keyframe has no alpha and counts as 1, hence 0.75.
    const Motion::Frame half = m.frameAt(2);
    EXPECT_DOUBLE_EQ(half.color.redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(half.color.redOffset, 127.5);
    EXPECT_DOUBLE_EQ(half.color.greenOffset, 0);
    EXPECT_DOUBLE_EQ(half.color.alphaMultiplier, 0.75);
}

TEST(MotionPlayer, PlaysExactlyFrameByFrameOnTheHandClock) {
    QGraphicsScene scene;
    auto* box = new Box;
    scene.addItem(box);
    box->setPos(10, 20);
    const Motion m = motion(kSlide);
    MotionPlayer player;
    int completed = 0;
    player.onComplete = [&] { ++completed; };
    // Frame 0 is applied inside play(), before any tick: the box has not moved but is already
    // transparent.
    player.play(m, box);
    EXPECT_EQ(box->pos(), QPointF(10, 20));
    EXPECT_DOUBLE_EQ(box->opacity(), 0);
    // Tick k shows frame k, added to the rest position (10, 20). Completion is reported on the
    // tick that shows the last frame, not one later.
    for (int k = 1; k <= 10; ++k) {
        FrameClock::instance().step();
        EXPECT_DOUBLE_EQ(box->pos().x(), 10 + 10.0 * k) << k;
        EXPECT_DOUBLE_EQ(box->pos().y(), 20 - 5.0 * k) << k;
        EXPECT_DOUBLE_EQ(box->transform().m11(), 1 + 0.1 * k) << k;
        EXPECT_DOUBLE_EQ(box->opacity(), 0.1 * k) << k;
        EXPECT_EQ(completed, k == 10 ? 1 : 0) << k;
    }
    EXPECT_FALSE(player.isPlaying());
    // Further ticks neither report the end again nor move the box from its last frame.
    FrameClock::instance().step(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(box->pos(), QPointF(110, -30));
}

TEST(MotionPlayer, LaterMotionsStartFromTheRestStateAndScaleAboutThePivot) {
    QGraphicsScene scene;
    auto* box = new Box;
    scene.addItem(box);
    const Motion grow =
        motion("<Motion duration='3'><source><Source><transformationPoint><Point x='0.5' "
               "y='0.5'/></transformationPoint></Source></source>"
               "<Keyframe index='0' scaleX='1' scaleY='1'><color><Color tintColor='0xFF0000' "
               "tintMultiplier='0'/></color></Keyframe>"
               "<Keyframe index='2' scaleX='2' scaleY='2'><color><Color tintColor='0xFF0000' "
               "tintMultiplier='0.8'/></color></Keyframe></Motion>");
    const Motion shrink =
        motion("<Motion duration='3'><Keyframe index='0' scaleX='2' scaleY='2'/><Keyframe "
               "index='2' scaleX='1' scaleY='1'/></Motion>");
    MotionPlayer player;
    player.play(grow, box);
    FrameClock::instance().step(2);
    // Scaled about the centre (50, 25) of the 100 x 50 box.
    EXPECT_EQ(box->mapToScene(QPointF(50, 25)), QPointF(50, 25));
    // Twice the size about (50, 25) puts the corner at 50 - 2 * 50 = -50 and 25 - 2 * 25 = -25.
    EXPECT_EQ(box->mapToScene(QPointF(0, 0)), QPointF(-50, -25));
    auto* effect = qobject_cast<FilterEffect*>(box->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->colorTransform().redOffset, 255 * 0.8);
    // The box still stands at twice its size here. Scales count from the rest state, so frame 0 of
    // this motion changes nothing. It names no pivot, yet the corner shows that it too scales
    // about the centre.
    player.play(shrink, box);
    EXPECT_EQ(box->mapToScene(QPointF(0, 0)), QPointF(-50, -25)); // 2 x the rest, not 4 x
    FrameClock::instance().step(2);
    EXPECT_EQ(box->mapToScene(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(effect->colorTransform().redOffset, 255 * 0.8); // no colour part: tint kept
    // Takes only the item, so no particular player is needed to bring back the rest state.
    MotionPlayer::restore(box);
    EXPECT_TRUE(box->transform().isIdentity());
}

TEST(MotionPlayer, EmptyMotionsStillEndAndDestroyedTargetsStop) {
    MotionPlayer player;
    int completed = 0;
    player.onComplete = [&] { ++completed; };
    // With no frames and no target the end is still reported, but on the next tick and never from
    // inside play().
    player.play(Motion(), nullptr);
    EXPECT_EQ(completed, 0);
    FrameClock::instance().step();
    EXPECT_EQ(completed, 1);

    auto* box = new Box;
    player.play(motion(kSlide), box);
    // The target goes while its motion runs. Twenty ticks are more than the motion lasts, so the
    // unchanged count shows that it was dropped and not completed.
    delete box;
    FrameClock::instance().step(20);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(player.isPlaying());
}

TEST(Motion, LimitsOnDurationAndKeyframes) {
    const Motion m =
        motion("<Motion duration='99999999'><Keyframe index='50000000' x='1'/></Motion>");
    EXPECT_EQ(m.duration(), Motion::kMaxDuration);
    // The keyframe is pulled back to the last valid frame; indices start at 0, so that is the
    // duration less one.
    EXPECT_EQ(m.keyframes().front().index, Motion::kMaxDuration - 1);
    EXPECT_TRUE(Motion::fromElement(QDomElement()).isNull());
}
