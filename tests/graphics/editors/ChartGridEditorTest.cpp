/*
 * Drives the chart data grid with simulated focus, typing and taps, then checks both what the rows
 * show and what lands in the slide's XML. The fixture stages a grid over a slide with six chart
 * items and gives access to the two sides being compared: row objects on the page and child
 * elements in the document. QDomElement handles share their node, so edits made by the grid show
 * up through the slide the fixture holds. The grid gets its size before its data, and the page
 * pointer is fetched after both. Rows below the last item stay unbound, and many tests probe that
 * border between bound and empty rows.
 */
#include "graphics/editors/ChartGridEditor.h"

#include "EditorsTestSupport.h"
#include "graphics/editors/ChartGridEditorItem.h"
#include "graphics/editors/ChartGridPage.h"
#include "graphics/editors/PopupHeightlight.h"
#include "graphics/editors/RowHeaderContainer.h"

#include <cmath>

namespace zorv::test {

class ChartGridEditorTest : public EditorsTest {
protected:
    // The page pointer is taken once, after data() has run. The test that calls data() again goes
    // through grid instead of relying on this pointer.
    void SetUp() override {
        EditorsTest::SetUp();
        m_slide = slide(QStringLiteral("<charts chartName=\"lineChart\">") + sixItems() +
                        QStringLiteral("</charts>"));
        grid = stage(new ChartGridEditor(), QPointF(60, 20));
        grid->setSize(800, 700);
        grid->data(m_slide);
        page = grid->page();
    }
    // Looked up afresh on each call, so it reflects the current document and yields a null element
    // if the charts element is gone.
    QDomElement charts() const { return m_slide.firstChildElement(QStringLiteral("charts")); }
    // Lists the child elements in document order. The entries share their nodes with the slide, so
    // setting an attribute on an entry of this temporary list changes the document itself.
    QList<QDomElement> items() const {
        QList<QDomElement> list;
        for (QDomElement c = charts().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            list.append(c);
        return list;
    }
    // Indexes by the current order of the rows. After a deletion the same index can mean another
    // object, so tests that follow one row across a change keep its pointer first.
    ChartGridEditorItem* row(int i) const { return page->rows().at(i); }
    QStringList values() const {
        QStringList v;
        for (const QDomElement& e : items())
            v << e.attribute(QStringLiteral("value"));
        return v;
    }

    QDomElement m_slide;
    ChartGridEditor* grid = nullptr;
    ChartGridPage* page = nullptr;
};

// Eight rows exist for six items, so rows 6 and 7 are unbound: their data is null, their star is
// hidden and their fields are dimmed to 0.7 and show prompts in place of values.
TEST_F(ChartGridEditorTest, SixItemsBindTheFirstSixRows) {
    ASSERT_EQ(page->rows().size(), 8);
    EXPECT_EQ(page->pos(), QPointF(40, 40));
    const double R = ChartGridPage::rowHeight();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(i)->y(), i * R);
        EXPECT_EQ(row(i)->objectName(), QString::number(i));
        const bool bound = i < 6;
        EXPECT_EQ(row(i)->data().isNull(), !bound);
        EXPECT_EQ(row(i)->star()->isVisible(), bound);
        EXPECT_DOUBLE_EQ(row(i)->labelField()->opacity(), bound ? 1.0 : 0.7);
        EXPECT_DOUBLE_EQ(row(i)->valueField()->opacity(), bound ? 1.0 : 0.7);
    }
    EXPECT_EQ(row(2)->valueField()->text(), "60");
    EXPECT_TRUE(row(6)->labelField()->isPromptShown());
    EXPECT_EQ(row(6)->labelField()->txtLabel()->text(), "label");
    EXPECT_EQ(row(6)->valueField()->txtLabel()->text(), "0");
}

// Every row the sheet draws has its number, however high the grid.
TEST_F(ChartGridEditorTest, EveryDrawnRowHasItsNumber) {
    // The second pass resizes the same grid and binds the same slide again, so the numbering has
    // to grow with the sheet and not just suit its first size.
    for (double h : {700.0, 1400.0}) {
        SCOPED_TRACE(h);
        grid->setSize(800, h);
        grid->data(m_slide);
        const double R = ChartGridPage::rowHeight();
        const double sheetH = grid->rowHeader()->height();
        // The extra one counts the partly visible row at the bottom: a sheet 660 high with rows of
        // 45 gives floor(14.67) + 1 = 15.
        const int drawn = int(std::floor(sheetH / R)) + 1;
        EXPECT_GE(grid->rowHeader()->count(), drawn);
        EXPECT_GE(grid->rowHeader()->count(), RowHeaderContainer::INT_CELLS);
        // The last drawn row's number stands beside it.
        const QList<QGraphicsItem*> cells = grid->rowHeader()->childItems();
        // The number is searched for by position, within half a unit, so the check does not depend
        // on the order of the child items.
        bool numbered = false;
        for (QGraphicsItem* c : cells)
            numbered |= std::abs(c->y() - (drawn - 1) * R) < 0.5;
        EXPECT_TRUE(numbered);
    }
}

// Focus alone creates the item, before any key is typed; the typing afterwards just fills in its
// name.
TEST_F(ChartGridEditorTest, TypingIntoTheFirstEmptyRowCreatesAnItem) {
    focus(row(6)->labelField());
    ASSERT_EQ(items().size(), 7);
    const QDomElement added = items().last();
    // The count pins the attribute set of a new item: caption is present but empty, while color
    // and highlight are left out altogether.
    EXPECT_EQ(added.attributes().count(), 3);
    EXPECT_EQ(added.attribute("caption"), "");
    EXPECT_FALSE(added.hasAttribute("color"));
    EXPECT_FALSE(added.hasAttribute("highlight"));
    // QDomElement equality compares node identity, not content, so this proves the row is bound to
    // the very element that was added.
    EXPECT_EQ(row(6)->data(), added);
    EXPECT_EQ(row(6)->deleteButton(), nullptr) << "the creating focus shows no delete button";
    typeKeys(QStringLiteral("North"));
    EXPECT_EQ(added.attribute("name"), "North");
    unfocus();
    // The row already has its item now, so this focus counts as an ordinary one and brings up the
    // delete button, which goes away again when focus leaves.
    focus(row(6)->valueField());
    EXPECT_NE(row(6)->deleteButton(), nullptr);
    unfocus();
    EXPECT_EQ(row(6)->deleteButton(), nullptr);
}

TEST_F(ChartGridEditorTest, TabAndShiftTabMoveBetweenTheCells) {
    // The event goes to the scene, which passes it to the focus item. Tab carries its "\t" text as
    // a real key press does, so a field that inserted the character would be caught by the check
    // on the names below.
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, modifiers,
                    key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
        QCoreApplication::sendEvent(scene.get(), &e);
    };
    focus(row(0)->labelField());
    press(Qt::Key_Tab);
    EXPECT_EQ(scene->focusItem(), row(0)->valueField()->txtLabel());
    press(Qt::Key_Tab);
    EXPECT_EQ(scene->focusItem(), row(1)->labelField()->txtLabel());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(scene->focusItem(), row(0)->valueField()->txtLabel());
    // From the last item on to the first empty row, and no further.
    focus(row(5)->valueField());
    press(Qt::Key_Tab);
    EXPECT_EQ(scene->focusItem(), row(6)->labelField()->txtLabel());
    typeKeys(QStringLiteral("New"));
    press(Qt::Key_Tab);
    EXPECT_EQ(scene->focusItem(), row(6)->valueField()->txtLabel());
    unfocus();
    for (const QDomElement& item : items())
        EXPECT_FALSE(item.attribute(QStringLiteral("name")).contains(QLatin1Char('\t')));
    EXPECT_EQ(items().size(), 7);
    EXPECT_EQ(items().last().attribute(QStringLiteral("name")), QStringLiteral("New"));
}

// Items fill the rows from the top without gaps. Focusing row 7 while row 6 is empty would leave a
// hole, so no item is created and the focus is refused.
TEST_F(ChartGridEditorTest, OnlyTheFirstEmptyRowTakesInput) {
    focus(row(7)->labelField());
    EXPECT_EQ(items().size(), 6) << "row 8 cannot skip row 7";
    EXPECT_NE(scene->focusItem(), row(7)->labelField()->txtLabel());
}

// The field filters characters but does not parse a number: sign, comma and repeated points are
// stored as typed, letters are dropped ("12ab3" becomes "123") and the text is cut at eight
// characters.
TEST_F(ChartGridEditorTest, ValueFieldTakesNumbersAsTyped) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {{"-5", "-5"},
                          {"1,5", "1,5"},
                          {"1.5.5", "1.5.5"},
                          {"12ab3", "123"},
                          {"123456789", "12345678"},
                          {"0", "0"}}; // a typed text equal to the prompt is kept (text field)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(row(0)->valueField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(items()[0].attribute("value"), QString::fromUtf8(c.stored));
    }
    // Names have their own limit: of 25 characters typed, 20 are stored.
    enter(row(0)->labelField(), QString(25, QLatin1Char('x')));
    EXPECT_EQ(items()[0].attribute("name"), QString(20, QLatin1Char('x')));
}

TEST_F(ChartGridEditorTest, DeletingARowMovesTheRowsBelowUp) {
    // Both pointers are taken before the deletion because row(i) shifts with it.
    ChartGridEditorItem* second = row(1);
    ChartGridEditorItem* third = row(2);
    focus(second->labelField());
    SpriteButton* button = second->deleteButton();
    ASSERT_NE(button, nullptr);
    EXPECT_LT(button->x(), 0);
    // The press alone deletes; no release is sent before the results are checked.
    pressAt(button->mapToScene(button->boundingRect().center()));
    EXPECT_EQ(values(), QStringList({"40", "60", "50", "80", "70"}));
    // The row objects themselves move: the third takes index 1 with its name and position, while
    // the deleted one is unbound and reused at the bottom as row 7.
    EXPECT_EQ(row(1), third);
    EXPECT_EQ(third->objectName(), "1");
    EXPECT_EQ(third->y(), ChartGridPage::rowHeight());
    EXPECT_EQ(row(7), second);
    EXPECT_TRUE(second->data().isNull());
    EXPECT_FALSE(second->star()->isVisible());
    EXPECT_EQ(row(1)->data(), items()[1]);
}

TEST_F(ChartGridEditorTest, TheLastItemCanBeDeletedToo) {
    for (int n = 6; n > 0; --n) {
        // Each deletion moves the next item into row 0, so the row and its button are fetched
        // again every round. Six rounds empty the grid, and the charts element must survive so
        // that a new first item has a parent.
        focus(row(0)->valueField());
        SpriteButton* button = row(0)->deleteButton();
        ASSERT_NE(button, nullptr);
        pressAt(button->mapToScene(button->boundingRect().center()));
        releaseAt(button->mapToScene(button->boundingRect().center()));
        unfocus();
    }
    EXPECT_TRUE(items().isEmpty());
    EXPECT_FALSE(charts().isNull());
    focus(row(0)->labelField());
    EXPECT_EQ(items().size(), 1) << "the emptied grid takes a new first item";
}

TEST_F(ChartGridEditorTest, StarringARowHighlightsOnlyItsItem) {
    items()[0].setAttribute("highlight", "true");
    items()[2].setAttribute("caption", "Best year");
    // Attributes set directly on the element do not reach the row by themselves, so the row is
    // bound again to pick up the highlight. Frame 2 is the lit star, frame 1 the unlit one.
    row(0)->data(items()[0]);
    EXPECT_EQ(row(0)->starFrame(), 2);

    tap(row(2)->star());
    EXPECT_EQ(row(0)->starFrame(), 1);
    EXPECT_EQ(row(2)->starFrame(), 2);
    // Starring writes the flag on all six items, not just on the two that change: those that had
    // no highlight attribute before now carry "false".
    QStringList flags;
    for (const QDomElement& e : items())
        flags << e.attribute("highlight");
    EXPECT_EQ(flags, QStringList({"false", "false", "true", "false", "false", "false"}));
    PopupHeightlight* popup = page->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PopUpManager::instance().isPopUp(popup));
    EXPECT_FALSE(PopUpManager::instance().isModal(popup));
    EXPECT_EQ(popup->captionField()->text(), "Best year");
    // With cells of 160 by 45 the popup is 400 wide and sits at x = 10 + 80 = 90. Its y is the
    // starred row's own 90 plus three row heights, 225 in total.
    const double C = ChartGridPage::columnWidth();
    EXPECT_DOUBLE_EQ(popup->width(), 2.5 * C);
    EXPECT_DOUBLE_EQ(popup->height(), 60);
    EXPECT_DOUBLE_EQ(popup->x(), 10 + C / 2);
    EXPECT_DOUBLE_EQ(popup->y(), 2 * ChartGridPage::rowHeight() + 3 * ChartGridPage::rowHeight());
}

TEST_F(ChartGridEditorTest, ClearIconDropsCaptionAndHighlight) {
    tap(row(2)->star());
    PopupHeightlight* popup = page->popup();
    ASSERT_NE(popup, nullptr);
    focus(popup->captionField());
    typeKeys(QStringLiteral("Peak"));
    EXPECT_EQ(items()[2].attribute("caption"), "Peak");
    unfocus();
    tap(popup->clearIcon());
    // The page is asked again here, since the local pointer must not be relied on once the popup
    // has closed.
    EXPECT_EQ(page->popup(), nullptr);
    EXPECT_EQ(items()[2].attribute("caption"), "");
    EXPECT_EQ(items()[2].attribute("highlight"), "false");
    EXPECT_EQ(row(2)->starFrame(), 1) << "the star goes out when the popup closes";
}

TEST_F(ChartGridEditorTest, PressOutsideClosesThePopupAndKeepsTheHighlight) {
    tap(row(3)->star());
    PopupHeightlight* popup = page->popup();
    ASSERT_NE(popup, nullptr);
    focus(popup->captionField());
    typeKeys(QStringLiteral("Launch"));
    // A grid of 800 by 700 placed at (60, 20) ends at (860, 720), so this tap falls outside both
    // the grid and its popup.
    tapAt(QPointF(1000, 740));
    EXPECT_EQ(page->popup(), nullptr);
    EXPECT_EQ(items()[3].attribute("caption"), "Launch");
    EXPECT_EQ(items()[3].attribute("highlight"), "true");
    EXPECT_EQ(row(3)->starFrame(), 2);
}

TEST_F(ChartGridEditorTest, EmptyRowsHaveNoStarToTap) {
    // Taps the left end of an unbound row at mid height, where a bound row has its star. Since
    // starring writes a flag on all the items, one stray attribute would give a reaction away.
    tapAt(row(6)->mapToScene(QPointF(5, ChartGridPage::rowHeight() / 2)));
    EXPECT_EQ(page->popup(), nullptr);
    for (const QDomElement& e : items())
        EXPECT_FALSE(e.hasAttribute("highlight"));
}

TEST_F(ChartGridEditorTest, ClearRemovesEverything) {
    tap(row(1)->star());
    // The popup is still open at this point, so clear() has to take it out of the popup manager as
    // well as remove the grid's own children.
    grid->clear();
    EXPECT_TRUE(grid->childItems().isEmpty());
    EXPECT_TRUE(PopUpManager::instance().popUps().isEmpty());
}

// The literal text "caption" stands for an unset caption and is displayed as the prompt. Focusing
// blanks the field but leaves the attribute alone until a key is typed.
TEST_F(ChartGridEditorTest, TheDefaultCaptionShowsAsThePrompt) {
    tap(row(4)->star());
    PopupHeightlight* popup = page->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->captionField()->isPromptShown()) << "\"caption\" means no caption";
    EXPECT_EQ(popup->captionField()->txtLabel()->text(), "caption");
    focus(popup->captionField());
    EXPECT_TRUE(popup->captionField()->txtLabel()->text().isEmpty()) << "focus empties the field";
    EXPECT_EQ(items()[4].attribute("caption"), "caption") << "nothing typed, nothing written";
    typeKeys(QStringLiteral("Q4"));
    EXPECT_EQ(items()[4].attribute("caption"), "Q4");
}

TEST_F(ChartGridEditorTest, SheetIsDrawnBehindTheRows) {
    // With cells of 160 by 45 the expected bounds come to 843 by 673, more than the 760 by 660
    // from which the cell counts are taken.
    const QRectF drawn = page->graphics().bounds();
    const double R = ChartGridPage::rowHeight();
    const double C = ChartGridPage::columnWidth();
    // Cells run to floor(size / cell) inclusive, past the page's edge: nothing clips.
    EXPECT_DOUBLE_EQ(drawn.width(), 2 + R + 4 * C + C - 4); // 760 / 160 -> columns 0..4
    EXPECT_DOUBLE_EQ(drawn.height(), 2 + 14 * R + R - 4);   // 660 / 45 -> rows 0..14
    EXPECT_DOUBLE_EQ(grid->rowHeader()->pos().y(), 40);
    EXPECT_DOUBLE_EQ(grid->columnHeader()->pos().x(), 85);
    EXPECT_EQ(grid->rowHeader()->childItems().size(), 15);
    EXPECT_EQ(grid->columnHeader()->childItems().size(), 10);
}

} // namespace zorv::test

namespace zorv::test {

TEST_F(ChartGridEditorTest, EveryChangeMarksThePresentationChanged) {
    auto pressButton = [this](SpriteButton* b) {
        // ASSERT_NE returns from this lambda only, so a missing button is reported as a failure
        // while the loop over the actions goes on.
        ASSERT_NE(b, nullptr);
        const QPointF p = b->mapToScene(b->boundingRect().center());
        pressAt(p);
        releaseAt(p);
    };
    // The actions share one grid and run in this order, each on what the previous ones left
    // behind. The popup is looked up inside the lambdas, when they run, because it does not exist
    // while the table is built.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"value", [this] { enter(row(0)->valueField(), "12"); }},
        {"label", [this] { enter(row(1)->labelField(), "East"); }},
        {"new row", [this] { focus(row(6)->labelField()); }},
        {"delete",
         [this, pressButton] {
             focus(row(1)->labelField());
             pressButton(row(1)->deleteButton());
         }},
        {"star", [this] { tap(row(2)->star()); }},
        {"highlight caption",
         [this] {
             focus(page->popup()->captionField());
             typeKeys(QStringLiteral("Peak"));
         }},
        {"clear highlight", [this] { tap(page->popup()->clearIcon()); }},
    };
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        unfocus();
        ZorvModel::instance().hasChanges = false;
        if (QString(name).contains("highlight"))
            tap(row(3)->star());
        // Reset a second time because the preparing tap on the star sets the flag too; without
        // this the highlight actions would pass even if they marked nothing.
        ZorvModel::instance().hasChanges = false;
        act();
        EXPECT_TRUE(ZorvModel::instance().hasChanges);
    }
}

} // namespace zorv::test
