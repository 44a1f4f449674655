/*
 * Checks NonDataChart, which draws a named diagram from a library, fills in its texts and steps
 * through its pieces. The fixture gives a staged view its renderer, edit mode and colours before
 * data() builds the diagram. A presentation is driven by calling animate() and then stepping the
 * frame clock until the motion ends and the completion event is sent. Texts are compared in the
 * chart element itself, which the view brings into line with the library and writes typed text
 * into.
 */
#include "graphics/charts/NonDataChart.h"

#include "ChartsTestSupport.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/content/DiagramLibrary.h"
#include "render/filters/FilterEffect.h"
#include "render/fxg/FxgRenderer.h"

using namespace zorv;
using namespace zorv::test;

namespace {

constexpr quint32 kNormal = 0x336699;
constexpr quint32 kHighlight = 0xF39C12;

class Diagram : public ChartsTest {
protected:
    // The renderer belongs to the fixture and is shared by the views of one test; it has to be set
    // before data(), which draws with it.
    NonDataChart* build(const QDomElement& chart, bool editable = false) {
        auto* view = new NonDataChart;
        view->setRenderer(&renderer);
        stage(view);
        view->setEditable(editable);
        view->fontStyle(kNormal, kHighlight, "ZorvFontFalse");
        view->data(chart);
        return view;
    }
    // The texts argument is markup, not plain text, so a test can pass text elements with or
    // without coordinates. Passing both strings in one arg() call keeps a percent sign in the
    // texts from being taken for a placeholder.
    QDomElement diagram(const QString& name, const QString& texts = {}) {
        return parse(
            QString("<chart chartName='%1' width='600' height='320'>%2</chart>").arg(name, texts));
    }
    static QStringList texts(const QDomElement& chart) {
        QStringList out;
        for (QDomElement t = chart.firstChildElement("text"); !t.isNull();
             t = t.nextSiblingElement("text"))
            out << t.text();
        return out;
    }
    FxgRenderer renderer;
};

} // namespace

// Each piece takes two calls, one to show and one to hide, so three pieces make 2 * 3 = 6 motions.
// animate() answers false when it has started a motion and true when the round is over.
TEST_F(Diagram, ThreePiecesStepSixTimesThenAnswerTrue) {
    NonDataChart* view = build(diagram("chart3dTriangle"));
    ASSERT_EQ(view->animatedPieces().size(), 3);
    auto done = listen(view, ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE);
    QList<int> order;
    for (int step = 0; step < 6; ++step) {
        // The index is read before the call, because it names the piece that animate() is about to
        // move.
        order << view->stepIndex();
        EXPECT_FALSE(view->animate());
        EXPECT_TRUE(view->isPlaying());
        // Thirty frames are enough for one of these motions to end, and each end sends one event.
        FrameClock::instance().step(30);
        EXPECT_FALSE(view->isPlaying());
        EXPECT_EQ(done->count, step + 1);
    }
    EXPECT_EQ(order, (QList<int>{2, 2, 1, 1, 0, 0})); // the last piece first, show then hide
    // The seventh call starts no motion, so the frames after it add no event, and the state goes
    // back to the start of the round.
    EXPECT_TRUE(view->animate());
    FrameClock::instance().step(30);
    EXPECT_EQ(done->count, 6);
    // The next call starts again with the show motion of the third piece.
    EXPECT_EQ(view->stepIndex(), 2);
    EXPECT_TRUE(view->showsNext());
    EXPECT_FALSE(view->animate());
}

TEST_F(Diagram, ShowMotionTintsThePieceInTheHighlightColour) {
    NonDataChart* view = build(diagram("chart3dTriangle"));
    // Steps run from the last piece to the first, so index 2 is the piece that the first animate()
    // call moves.
    QGraphicsObject* piece = view->animatedPieces()[2];
    auto* effect = qobject_cast<FilterEffect*>(piece->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // At rest the piece is tinted in the normal colour at 0.75.
    EXPECT_EQ(effect->colorTransform(), ColorTransform::tint(QColor(kNormal), 0.75));
    view->animate();
    FrameClock::instance().step(30);
    // The show motion ends on a keyframe of multiplier 0.8: the highlight colour.
    EXPECT_EQ(effect->colorTransform(), ColorTransform::tint(QColor(kHighlight), 0.8));
}

// A piece that was shown but not yet hidden owes a hide motion. Zooming out plays it silently, so
// a listener that counts completion events to advance does not take it for a step.
TEST_F(Diagram, ZoomOutPlaysTheOwedHideMotionWithoutAnEvent) {
    NonDataChart* view = build(diagram("chart3dTriangle"));
    auto done = listen(view, ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE);
    view->animate();
    FrameClock::instance().step(30);
    ASSERT_EQ(done->count, 1);
    ASSERT_FALSE(view->showsNext());
    view->restoreOnZoomOut();
    EXPECT_TRUE(view->isPlaying());
    // The state moves on as soon as the motion starts, not when it ends, and the index goes to 0
    // rather than to the next piece, 1.
    EXPECT_EQ(view->stepIndex(), 0);
    EXPECT_TRUE(view->showsNext());
    FrameClock::instance().step(30);
    EXPECT_EQ(done->count, 1);
    // Only a shown piece owes a hide motion.
    view->restoreOnZoomOut();
    EXPECT_FALSE(view->isPlaying());
    // Resetting puts the index back on the last of the three pieces, where a round begins.
    view->resetAnimation();
    EXPECT_EQ(view->stepIndex(), 2);
}

// The library decides how many texts there are and where they stand; the chart keeps just its
// wording, matched by position. Missing texts are filled in from the library and surplus ones are
// removed, all in the element itself.
TEST_F(Diagram, TextsFollowTheLibrary) {
    const QDomElement entry =
        DiagramLibrary::entry(ZorvModel::instance().xmlNonDataChart, "chart3dTriangle");
    const auto library = DiagramLibrary::texts(entry);
    ASSERT_EQ(library.size(), 3);

    QDomElement empty = diagram("chart3dTriangle");
    build(empty);
    EXPECT_EQ(texts(empty), (QStringList{library[0].text(), library[1].text(), library[2].text()}));

    // The coordinates given here are placeholders that the library's values must overwrite, while
    // "Mine" is kept.
    QDomElement fewer = diagram("chart3dTriangle", "<text x='1' y='2' width='3'>Mine</text>");
    NonDataChart* view = build(fewer);
    EXPECT_EQ(texts(fewer), (QStringList{"Mine", library[1].text(), library[2].text()}));
    const QDomElement moved = fewer.firstChildElement("text");
    EXPECT_EQ(moved.attribute("x"), library[0].attribute("x"));
    EXPECT_EQ(moved.attribute("width"), library[0].attribute("width"));
    ASSERT_EQ(view->textFields().size(), 3);
    EXPECT_EQ(view->textFields()[0]->text(), "Mine");
    EXPECT_EQ(view->textFields()[0]->pos(),
              QPointF(library[0].attribute("x").toInt(), library[0].attribute("y").toInt()));
    // View mode makes a field 5 wider than the library says and 60 high; edit mode uses the
    // library width and a height of 50.
    EXPECT_EQ(view->textFields()[0]->width(), library[0].attribute("width").toInt() + 5);
    EXPECT_EQ(view->textFields()[0]->height(), 60);

    QDomElement more = diagram("chart3dTriangle", "<text>a</text><text>b</text><text>c</text>"
                                                  "<text>d</text><text>e</text>");
    build(more);
    EXPECT_EQ(texts(more), (QStringList{"a", "b", "c"}));
}

TEST_F(Diagram, UnknownDiagramDrawsTheBackgroundOnly) {
    QDomElement element = diagram("chartNoSuchThing", "<text>keep</text>");
    // The comparison needs a string taken before the build: a second QDomElement would share the
    // node and change along with it.
    const QString before = Xml::toCompactString(element);
    NonDataChart* view = build(element);
    EXPECT_EQ(Xml::toCompactString(element), before);
    EXPECT_TRUE(view->pieces().isEmpty());
    EXPECT_EQ(view->drawnRect(), QRectF(0, 0, 610, 330)); // 10 larger in view mode
    auto done = listen(view, ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE);
    // With no pieces the round is over at once, so the first call answers true and no event is
    // sent.
    EXPECT_TRUE(view->animate());
    EXPECT_EQ(done->count, 0);
}

TEST_F(Diagram, EditModeTypingWritesTheTextAndMarksChanges) {
    QDomElement element = diagram("chart3dTriangle");
    NonDataChart* view = build(element, true);
    SpriteTextFeild* field = view->textFields()[1];
    EXPECT_EQ(field->width(), DiagramLibrary::texts(DiagramLibrary::entry(
                                  ZorvModel::instance().xmlNonDataChart, "chart3dTriangle"))[1]
                                  .attribute("width")
                                  .toInt());
    EXPECT_EQ(field->height(), 50);
    typeInto(field, "Our plan");
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EXPECT_EQ(texts(element)[1], "Our plan");
    // Emptying a field keeps its text element with no content, so the texts after it keep their
    // positions.
    emptyField(field);
    EXPECT_EQ(texts(element)[1], "");
    ASSERT_FALSE(element.firstChildElement("text").nextSiblingElement("text").isNull());
    EXPECT_TRUE(field->isPromptShown());
}

// Runs a full round on each chart of the library: 2 * n motions for n animated pieces, then the
// answer true.
TEST_F(Diagram, EveryLibraryDiagramStepsThroughItsPoints) {
    const QDomElement lib = ZorvModel::instance().xmlNonDataChart;
    int kinds = 0;
    for (QDomElement e = lib.firstChildElement("chart"); !e.isNull();
         e = e.nextSiblingElement("chart"), ++kinds) {
        QDomElement element = diagram(e.attribute("chartName"));
        NonDataChart* view = build(element);
        const int n = int(view->animatedPieces().size());
        EXPECT_GT(n, 0) << e.attribute("chartName").toStdString();
        auto done = listen(view, ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE);
        for (int step = 0; step < 2 * n; ++step) {
            ASSERT_FALSE(view->animate());
            // Two hundred frames leave room for longer motions; the event count below matches only
            // if each motion ended within them.
            FrameClock::instance().step(200);
        }
        EXPECT_EQ(done->count, 2 * n);
        EXPECT_TRUE(view->animate());
    }
    // The number of diagrams is fixed here, so adding one to the library or removing one means
    // changing this line.
    EXPECT_EQ(kinds, 19);
}
