/*
 * Exercises the slide outline as a list of rows that must stay in step with an XML document: after
 * an edit by call, key, typing or dialog answer, tests compare tree() with the expected slides and
 * often texts() with the rows. A leading dash marks a point. All tests but the first begin with
 * build(), whose default content gives six rows: Head 0, A 1, a1 2, a2 3, B 4, End 5. select()
 * then picks the row an action applies to, and an edit shifts the numbers behind it.
 * ZorvModel::instance() carries hasChanges and inEditing across calls, so some tests reset a flag
 * before checking it.
 */
#include "EditorFixture.h"
#include "graphics/content/OutlineContent.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "ui/PlatformEvents.h"
#include "ui/PopupCustomAlert.h"
#include "ui/SpriteButton.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zorv::test {

// Sets the outline up by hand because the listener has to be registered before setData(), which
// announces the creation while it runs. A listener added afterwards would miss the event and the
// count would stay 0.
TEST_F(OutlineTest, RowsFollowTheContentAndAnnounceCreation) {
    int created = 0;
    auto parsed = Xml::parse(QByteArray(kContent), true);
    doc = parsed.value();
    outline = new Slide();
    scene->addItem(outline);
    EventDispatcher::instance().addEventListener(
        outline, EventConstants::EVENT_EDITOR_CREATION_COMPLETE, outline, QStringLiteral("t"),
        [&](Event&) { ++created; });
    outline->setWidth(600);
    outline->setData(doc.documentElement());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(texts(), (QStringList{"Head", "A", "-a1", "-a2", "B", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 0);
    // pointIndex() counts from 0 within the slide, not over the whole outline: row 2 is the first
    // point of A, row 3 the second.
    EXPECT_EQ(outline->rows()[2]->pointIndex(), 0);
    EXPECT_EQ(outline->rows()[3]->pointIndex(), 1);
    // Points are indented by 40 and give up the same amount of width, so their right edge stays at
    // the outline's: 600 - 40 = 560.
    EXPECT_DOUBLE_EQ(outline->rows()[2]->x(), 40);
    EXPECT_DOUBLE_EQ(outline->rows()[2]->width(), 560);
    // Rows are stacked without gaps.
    EXPECT_DOUBLE_EQ(outline->rows()[1]->y(), outline->rows()[0]->height());
}

// New on a title goes behind all points of that slide. A sits in row 1 with points in rows 2 and
// 3, so the new slide takes row 4 and B moves to 5.
TEST_F(OutlineTest, NewAddsASlideBehindTheCurrentSlidesPoints) {
    build();
    select(1);
    outline->addNewOnEnter();
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-a2", "", "B", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 4);
    // The prompt exists in the row only. The tree above holds an empty title at this place, so the
    // prompt never becomes document content.
    EXPECT_EQ(outline->rows()[4]->text(), "Click to add point");
    EXPECT_TRUE(outline->rows()[4]->isTitle());
}

// New on a point inserts another point directly behind it. On the End row it inserts above
// instead, so that End stays last: End is row 6 after the first insertion, the new slide takes 6
// and End moves to 7.
TEST_F(OutlineTest, NewOnAPointAddsAPointAndOnTheLastRowWorksAbove) {
    build();
    select(2);
    outline->addNewOnEnter();
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-", "-a2", "B", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 3);
    EXPECT_EQ(outline->rows()[3]->pointIndex(), 1);
    select(6);
    outline->addNewOnEnter();
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-", "-a2", "B", "", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 6);
}

// The copy lands behind the whole slide, points included, so A's three rows appear a second time
// in rows 4 to 6 while row 1 stays current. On a point, only that point is copied.
TEST_F(OutlineTest, DuplicateCopiesTheSlideAndKeepsTheOriginalCurrent) {
    build();
    select(1);
    outline->duplicateSlide();
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-a2", "A", "-a1", "-a2", "B", "End"}));
    EXPECT_EQ(texts(), (QStringList{"Head", "A", "-a1", "-a2", "A", "-a1", "-a2", "B", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 1);
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    select(3);
    outline->duplicateSlide();
    // Row 3 is a2 of the first A. Its copy follows it in row 4, ahead of the slide duplicated
    // before.
    EXPECT_EQ(tree().mid(0, 5), (QStringList{"Head", "A", "-a1", "-a2", "-a2"}));
}

// Head and End are fixed: both calls leave the tree alone for row 0 and for row 5. The change flag
// is nevertheless set afterwards, so it tells that an edit was attempted, not that the tree
// differs.
TEST_F(OutlineTest, HeaderAndEndAreNeitherDuplicatedNorDeleted) {
    build();
    for (int row : {0, 5}) {
        select(row);
        outline->duplicateSlide();
        outline->deleteCurrentSlide();
        EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-a2", "B", "End"})) << row;
    }
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

// Neither deletion here asks a question. Removing a2 makes a1 above it current and moves B up to
// row 3; B has no points, so it goes at once and the selection again falls back to row 2.
TEST_F(OutlineTest, DeletePointThenSlideWithoutPointsAtOnce) {
    build();
    select(3);
    outline->deleteCurrentSlide();
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "B", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 2);
    select(3);
    outline->deleteCurrentSlide();
    EXPECT_EQ(outline->confirmation(), nullptr);
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 2);
    EXPECT_EQ(texts(), tree());
}

// Deleting a slide that has points only opens a question; the tree keeps its six rows until Yes is
// pressed.
TEST_F(OutlineTest, SlideWithPointsIsDeletedOnlyAfterYes) {
    build();
    select(1);
    outline->deleteCurrentSlide();
    ASSERT_NE(outline->confirmation(), nullptr);
    EXPECT_EQ(tree().size(), 6);
    // hasPopUp() does more than report: it closes what is open and returns true for having done
    // so. That is why the confirmation is gone on the next line and has to be requested again
    // below.
    EXPECT_TRUE(outline->hasPopUp()); // Back closes the question
    EXPECT_EQ(outline->confirmation(), nullptr);
    EXPECT_EQ(tree().size(), 6);
    outline->deleteCurrentSlide();
    ASSERT_NE(outline->confirmation(), nullptr);
    // The click is dispatched straight to the button and handled before dispatchEvent() returns,
    // so the result can be checked without waiting. A and its two points leave together, six rows
    // become three, and the row above A becomes current.
    EventDispatcher::instance().dispatchEvent(outline->confirmation()->yesButton(),
                                              Event(PlatformEvents::CLICK));
    EXPECT_EQ(tree(), (QStringList{"Head", "B", "End"}));
    EXPECT_EQ(texts(), tree());
    EXPECT_EQ(outline->selectedIndex(), 0);
}

// Three rows, header, one content slide and end, are too few for a deletion, so the only content
// slide stays. The change flag is set even though the call is refused.
TEST_F(OutlineTest, DeleteIsRefusedBelowFourRowsButMarksChanges) {
    build("<slides><slide type=\"top\"><title>H</title></slide><slide "
          "type=\"content\"><title>C</title></slide>"
          "<slide type=\"end\"><title>E</title></slide></slides>");
    select(1);
    outline->deleteCurrentSlide();
    EXPECT_EQ(tree(), (QStringList{"H", "C", "E"}));
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

// B becomes the last point of A, behind a1 and a2, hence pointIndex 2. Its row number stays 4,
// because only the kind of row changes and not its place.
TEST_F(OutlineTest, DemoteMovesTheSlideIntoThePreviousOne) {
    build();
    select(4);
    outline->demote();
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-a2", "-B", "End"}));
    EXPECT_EQ(texts(), tree());
    EXPECT_EQ(outline->selectedIndex(), 4);
    EXPECT_FALSE(outline->rows()[4]->isTitle());
    EXPECT_EQ(outline->rows()[4]->pointIndex(), 2);
}

// The promoted point becomes a slide of its own and takes along the points that followed it: a2
// now belongs to a1. The row count stays the same.
TEST_F(OutlineTest, PromoteTakesTheFollowingPoints) {
    build();
    select(2);
    outline->promote();
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "a1", "-a2", "B", "End"}));
    EXPECT_EQ(texts(), tree());
    EXPECT_TRUE(outline->rows()[2]->isTitle());
    // Slide 0 is Head, so index 1 is A. Having lost both points, it must lose its points element
    // as well instead of keeping an empty one.
    EXPECT_TRUE(doc.documentElement()
                    .elementsByTagName("slide")
                    .at(1)
                    .firstChildElement("points")
                    .isNull());
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

TEST_F(OutlineTest, KeysMoveDemoteAndPromote) {
    build();
    select(1);
    outline->rows()[1]->setSelection(0, 0);
    key(Qt::Key_Down);
    EXPECT_EQ(outline->selectedIndex(), 2);
    key(Qt::Key_Left); // not editing, a point: promote
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "a1", "-a2", "B", "End"}));
    // The promoted row is still current, so demoting it hands a1 and its point a2 back to A and
    // restores the tree it started from.
    key(Qt::Key_Right, Qt::AltModifier); // demote back
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-a2", "B", "End"}));
    key(Qt::Key_End);
    EXPECT_EQ(outline->selectedIndex(), 5);
    key(Qt::Key_Home);
    EXPECT_EQ(outline->selectedIndex(), 0);
    // The first content slide cannot be demoted and marks nothing.
    select(1);
    // The promote and demote above have set the flag. It is cleared here so that the check below
    // shows what the refused demote does by itself.
    ZorvModel::instance().hasChanges = false;
    key(Qt::Key_Right);
    EXPECT_EQ(tree().size(), 6);
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

// Collapsing hides a slide's points but keeps their places in rows(), so B is still row 4 although
// it is drawn directly under A. Down and Up step over the hidden rows 2 and 3 and go from 1 to 4
// and back.
TEST_F(OutlineTest, CollapseHidesPointsAndDownSkipsThem) {
    build();
    outline->rows()[1]->setCollapse(true);
    EXPECT_FALSE(outline->rows()[2]->isVisible());
    EXPECT_DOUBLE_EQ(outline->rows()[4]->y(),
                     outline->rows()[1]->y() + outline->rows()[1]->height());
    select(1);
    outline->rows()[1]->setSelection(0, 0);
    key(Qt::Key_Down);
    EXPECT_EQ(outline->selectedIndex(), 4);
    key(Qt::Key_Up);
    EXPECT_EQ(outline->selectedIndex(), 1);
}

// Drag mode hides the points of the slides without removing them from rows(). Leaving it has to
// lay them out afresh with the indent of 40 and the width of 560, or they would keep no proper
// place under their title.
TEST_F(OutlineTest, DragModeStacksTheTitlesAloneAndThePointsComeBackIndented) {
    build();
    outline->updateDragMode(true);
    const auto& rows = outline->rows();
    EXPECT_FALSE(rows[2]->isVisible());
    EXPECT_FALSE(rows[3]->isVisible());
    EXPECT_DOUBLE_EQ(rows[4]->y(), rows[1]->y() + rows[1]->height());
    outline->updateDragMode(false);
    EXPECT_TRUE(rows[2]->isVisible());
    EXPECT_DOUBLE_EQ(rows[2]->x(), 40);
    EXPECT_DOUBLE_EQ(rows[2]->width(), 560);
    EXPECT_DOUBLE_EQ(rows[2]->y(), rows[1]->y() + rows[1]->height());
}

TEST_F(OutlineTest, ALayoutKeepsEveryRowsButtonsAndTheCollapseButtonFollowsItsState) {
    build();
    select(0);
    CustomTextFeild* title = outline->rows()[1];
    // A QPointer turns null when its object is destroyed, so the comparison after the two layouts
    // also fails if the button was deleted and made anew.
    QPointer<SpriteButton> collapse = title->collapseButton();
    ASSERT_TRUE(collapse);
    // Gathers the child objects of the rows in order. Comparing the lists compares pointers, so a
    // child that is added, dropped, replaced or reordered by a layout shows up; plain graphics
    // items that are no QGraphicsObject are left out.
    const auto children = [&] {
        QList<QGraphicsObject*> all;
        for (CustomTextFeild* row : outline->rows())
            for (QGraphicsItem* c : row->childItems())
                if (QGraphicsObject* o = c->toGraphicsObject())
                    all << o;
        return all;
    };
    const QList<QGraphicsObject*> first = children();
    outline->resize();
    outline->resize(false);
    EXPECT_EQ(children(), first);
    EXPECT_EQ(title->collapseButton(), collapse.data());

    // Collapsing changes the button's look; it still answers a press.
    title->setCollapse(true);
    ASSERT_TRUE(title->collapseButton());
    EXPECT_FALSE(outline->rows()[2]->isVisible());
    // The press toggles: the slide is collapsed at this point, so it has to open again and show
    // its points.
    EventDispatcher::instance().dispatchEvent(title->collapseButton(),
                                              UIEvent(PlatformEvents::MOUSE_DOWN, true));
    EXPECT_FALSE(title->collapse());
    EXPECT_TRUE(outline->rows()[2]->isVisible());
}

TEST_F(OutlineTest, TypingWritesTheTreeAndMarksChanges) {
    build();
    select(2);
    ZorvModel::instance().inEditing = true;
    auto* row = outline->rows()[2];
    row->setSelected(true);
    row->focusItem()->setPlainText(QStringLiteral("x < y & z"));
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    // The tree holds the text as typed. Escaping happens only when the document is turned into a
    // string, as the next check shows.
    EXPECT_EQ(tree()[2], "-x < y & z");
    EXPECT_TRUE(Xml::toCompactString(doc.documentElement()).contains("x &lt; y &amp; z"));
    row->focusItem()->setPlainText(QString(120, QChar('w')));
    // The 120 letters are cut to INT_MAX_CHARS; the 1 added is the dash that tree() puts before a
    // point.
    EXPECT_EQ(tree()[2].size(), 1 + CustomTextFeild::INT_MAX_CHARS);
    row->focusItem()->setPlainText(QStringLiteral("Click to add point"));
    // Text equal to the prompt counts as no text, so the point is stored empty and only the dash
    // remains.
    EXPECT_EQ(tree()[2], "-");
}

// On a desktop a selected row takes typing as a start of editing, also right
// after New; the keys reach it through the scene, as a keyboard sends them.
TEST_F(OutlineTest, TypingIntoASelectedRowEditsIt) {
    build();
    const auto type = [this](const QString& text) {
        for (QChar c : text) {
            // Qt numbers its letter keys by the upper-case character, so 'm' is sent as Qt::Key_M
            // while the event's text keeps the lower-case letter that should be typed.
            QKeyEvent e(QEvent::KeyPress, c.isLetter() ? int(c.toUpper().unicode()) : c.unicode(),
                        Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene.get(), &e);
        }
    };
    select(2);
    ASSERT_FALSE(ZorvModel::instance().inEditing);
    type(QStringLiteral("!"));
    EXPECT_TRUE(ZorvModel::instance().inEditing);
    // The first key both starts editing and is itself kept, behind the existing text instead of in
    // its place.
    EXPECT_EQ(tree()[2], "-a1!");
    type(QStringLiteral(" more"));
    EXPECT_EQ(tree()[2], "-a1! more");

    // New, then typing at once: the new slide's title holds every key.
    for (int round = 0; round < 5; ++round) {
        // Editing is switched off before each round, so the first letter after New has to switch
        // it on again. Each new slide goes behind A's points, and the index is read back from the
        // outline.
        ZorvModel::instance().inEditing = false;
        select(1);
        outline->addNewOnEnter();
        const int added = outline->selectedIndex();
        type(QStringLiteral("Plan %1").arg(round));
        EXPECT_EQ(outline->rows()[added]->text(), QStringLiteral("Plan %1").arg(round));
    }
    // Shortcuts stay shortcuts.
    ZorvModel::instance().inEditing = false;
    select(2);
    // The event carries the text "c" as well as the Ctrl modifier. The modifier has to win, or a
    // copy would start editing and add a letter to the row.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QCoreApplication::sendEvent(scene.get(), &copy);
    EXPECT_FALSE(ZorvModel::instance().inEditing);
    EXPECT_EQ(tree()[2], "-a1! more");
}

// A row opened for typing by a tap keeps the face of every other row.
TEST_F(OutlineTest, TheRowBeingEditedKeepsTheOutlinesFace) {
    // Items report focus only while their scene is active. No window is needed for that here: the
    // event is sent to the scene directly, and without it hasFocus() below would stay false.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(scene.get(), &activate);
    build();
    const QString shown = outline->rows()[3]->focusItem()->font().family();
    click(outline->rows()[2]);
    click(outline->rows()[2]);
    // Two clicks on the same row are needed before it is checked. If typing had not opened, the
    // font comparison would prove nothing, hence the asserts.
    ASSERT_TRUE(outline->rows()[2]->focusItem()->hasFocus());
    ASSERT_TRUE(ZorvModel::instance().inEditing);
    EXPECT_EQ(outline->rows()[2]->focusItem()->font().family(), shown);
    EXPECT_EQ(ManageModel::instance().objTheme.universalFont,
              Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY);
}

TEST_F(OutlineTest, ForeignTextAsksForTheUniversalFontOnce) {
    build();
    int asked = 0;
    EventDispatcher::instance().addEventListener(outline, EventConstants::EVENT_VIEW_CHANGE,
                                                 outline, QStringLiteral("t"), [&](Event& e) {
                                                     // View changes can name other screens too, so only
                                                     // requests for the font popup are counted.
                                                     if (e.data.value("screen") == "fontPopup")
                                                         ++asked;
                                                 });
    select(1);
    ZorvModel::instance().inEditing = true;
    auto* row = outline->rows()[1];
    row->setSelected(true);
    row->focusItem()->setPlainText(QStringLiteral("Caf\u00e9"));
    row->softKeyboardDeactivated();
    EXPECT_EQ(asked, 1);
    // The text has not changed since the first request, so closing the keyboard again must not
    // repeat it. Plain text afterwards gives no reason to ask either, and the count stays 1.
    row->softKeyboardDeactivated();
    EXPECT_EQ(asked, 1);
    row->focusItem()->setPlainText(QStringLiteral("plain"));
    row->softKeyboardDeactivated();
    EXPECT_EQ(asked, 1);
}

// hasPopUp() leaves whichever mode is on and returns true, then false once nothing is left to
// close. The header gets no delete button and End no drag button, since these rows stay where they
// are.
TEST_F(OutlineTest, ModesSwitchRowsAndBackLeavesThem) {
    build();
    outline->updateDeleteMode(true);
    EXPECT_NE(outline->rows()[2]->deleteButton(), nullptr);
    EXPECT_EQ(outline->rows()[0]->deleteButton(), nullptr);
    EXPECT_TRUE(outline->hasPopUp());
    EXPECT_FALSE(outline->deleteMode());
    outline->updateDragMode(true);
    EXPECT_FALSE(outline->rows()[2]->isVisible());
    EXPECT_NE(outline->rows()[1]->dragButton(), nullptr);
    EXPECT_EQ(outline->rows()[5]->dragButton(), nullptr);
    EXPECT_TRUE(outline->hasPopUp());
    EXPECT_TRUE(outline->rows()[2]->isVisible());
    EXPECT_FALSE(outline->hasPopUp());
}

} // namespace zorv::test

namespace zorv::test {

// B carries a chart: a demote would drop it.
inline const char* kContentWithChart =
    "<slides theme=\"t\"><slide type=\"top\"><title>Head</title></slide>"
    "<slide type=\"content\"><title>A</title><points><point>a1</point></points></slide>"
    "<slide type=\"content\"><title>B</title><charts chartType=\"normalChart\"/></slide>"
    "<slide type=\"end\"><title>End</title></slide></slides>";

// The rows here are Head 0, A 1, a1 2, B 3 and End 4. A point cannot hold B's chart, so the demote
// waits for an answer and No has to leave both the tree and the charts element in place.
TEST_F(OutlineTest, DemoteOfASlideWithAGraphicAsksAndKeepsItOnNo) {
    build(kContentWithChart);
    select(3);
    outline->rows()[3]->setSelection(0, 0);
    key(Qt::Key_Right, Qt::AltModifier);
    ASSERT_NE(outline->confirmation(), nullptr);
    // Asked as what it is: a demote that drops the graphic, not a delete.
    EXPECT_EQ(outline->confirmation()->popupType(), "demoteSlideAlert");
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "B", "End"}));
    // The flag is set as soon as the question is asked, before any answer, so it stays set after
    // No as well.
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EventDispatcher::instance().dispatchEvent(outline->confirmation()->noButton(),
                                              Event(PlatformEvents::CLICK));
    EXPECT_EQ(outline->confirmation(), nullptr);
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "B", "End"}));
    EXPECT_EQ(doc.elementsByTagName("charts").size(), 1);
    EXPECT_EQ(texts(), tree());

    // Yes demotes, wherever the current row has gone meanwhile.
    outline->rows()[3]->setSelection(0, 0);
    key(Qt::Key_Right, Qt::AltModifier);
    ASSERT_NE(outline->confirmation(), nullptr);
    // The question remembers the slide it was asked for. Moving to row 0 before Yes must not
    // redirect the demote, and afterwards the demoted row 3 is current again.
    select(0);
    EventDispatcher::instance().dispatchEvent(outline->confirmation()->yesButton(),
                                              Event(PlatformEvents::CLICK));
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-B", "End"}));
    EXPECT_EQ(doc.elementsByTagName("charts").size(), 0);
    EXPECT_EQ(texts(), tree());
    EXPECT_EQ(outline->selectedIndex(), 3);
}

// The counterpart to the chart case: the same key on a slide that would lose nothing acts at once,
// without a question.
TEST_F(OutlineTest, DemoteWithoutAGraphicAsksNothing) {
    build();
    select(4);
    outline->rows()[4]->setSelection(0, 0);
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(outline->confirmation(), nullptr);
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-a2", "-B", "End"}));
}

// Both documents yield no rows, one for lack of children and one because its only child is not a
// slide. New then has no current row to work from and has to create a slide of type content under
// the root.
TEST_F(OutlineTest, NewOnAnEmptyOutlineAddsTheFirstContentSlide) {
    for (const char* xml : {"<slides theme=\"t\"/>", "<slides><junk/></slides>"}) {
        build(xml);
        ASSERT_TRUE(outline->rows().isEmpty()) << xml;
        outline->addNewOnEnter();
        ASSERT_EQ(outline->rows().size(), 1) << xml;
        EXPECT_EQ(outline->selectedIndex(), 0);
        EXPECT_TRUE(outline->rows()[0]->isTitle());
        const QDomElement slide = doc.documentElement().firstChildElement("slide");
        EXPECT_EQ(slide.attribute("type"), "content");
        // QDomElement compares by node, not by content, so this proves that the row edits the very
        // element in the document and not a copy of it.
        EXPECT_EQ(outline->rows()[0]->data(), slide);
        EXPECT_TRUE(ZorvModel::instance().hasChanges);
        // The editor lives on: the next New adds behind it.
        outline->addNewOnEnter();
        EXPECT_EQ(tree(), (QStringList{"", ""})) << xml;
        // Each round builds its own outline, so the old one is removed here. Setting the pointer
        // to null keeps later code from touching the deleted item.
        outline->clear();
        delete outline;
        outline = nullptr;
    }
}

} // namespace zorv::test
