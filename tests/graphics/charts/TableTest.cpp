/*
 * Checks Table, which lays out the cells of a table element as rows of Cell views. View mode trims
 * empty columns and rows at the end, while edit mode shows a full grid of four by four and adds
 * missing cells to the element. The tests compare size, emphasis and colours with what the layout
 * attribute and the mode call for. Typing and key events are followed from the focused field into
 * the element. The last test renders a table and measures the text in its pixels.
 */
#include "graphics/table/Table.h"

#include "ChartsTestSupport.h"
#include "graphics/content/TableElement.h"
#include "graphics/table/Cell.h"
#include "graphics/table/Row.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace zorv;
using namespace zorv::test;

namespace {

constexpr quint32 kNormal = 0x223344;
constexpr quint32 kHighlight = 0xF1C40F;

class TableView : public ChartsTest {
protected:
    // A table element with the given texts at "r,c" places (all 16 cells present).
    QDomElement table(const QMap<QString, QString>& texts, const QString& layout = {}) {
        QString xml = "<table chartType='table'";
        // A null layout leaves the attribute out, while an empty but non-null one writes
        // layout=''. The layout test needs both cases, so this must not become isEmpty().
        if (!layout.isNull())
            xml += " layout='" + layout + "'";
        xml += ">";
        // Cells are written from the last to the first, so a table that went by document order
        // instead of the r and c attributes would show them in the wrong places.
        for (int r = 3; r >= 0; --r)
            for (int c = 3; c >= 0; --c)
                xml += QString("<cell c='%1' r='%2'>%3</cell>")
                           .arg(c)
                           .arg(r)
                           .arg(texts.value(QString("%1,%2").arg(r).arg(c)).toHtmlEscaped());
        return parse(xml + "</table>");
    }
    // The mode and the colours are set before create(), which builds the rows and cells. The view
    // keeps writing to the node behind the element, so tests can check what was typed there.
    Table* build(const QDomElement& element, bool editable, double w = 960, double h = 600) {
        auto* t = stage(new Table);
        t->setIsEditable(editable);
        t->fontStyle(kNormal, kHighlight, "ZorvFontFalse");
        t->create(4, 4, w, h, element);
        return t;
    }
    // Gives one string per drawn row, with "|" between cells and "*" before an emphasised one:
    // "*x|*|*z" is three emphasised cells with an empty middle one.
    static QStringList grid(Table* t) {
        QStringList out;
        for (Row* row : t->rows()) {
            QStringList cells;
            for (Cell* cell : row->cells())
                cells << (cell->isEmphasised() ? "*" : "") + cell->field()->text();
            out << cells.join("|");
        }
        return out;
    }
};

} // namespace

// The texts reach row 2 and column 1, so three rows and two columns are drawn. They share the full
// size: 960 / 2 = 480 wide and 600 / 3 = 200 high. Empty cells inside that area stay.
TEST_F(TableView, ViewModeLeavesOutTrailingEmptyColumnsAndRows) {
    Table* t = build(table({{"0,0", "Q1"}, {"0,1", "Q2"}, {"1,0", "a"}, {"2,1", "b"}}), false);
    EXPECT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->columnCount(), 2);
    ASSERT_EQ(t->rows().size(), 3);
    Cell* cell = t->rows()[1]->cells()[1];
    EXPECT_EQ(cell->width(), 480);
    EXPECT_EQ(cell->height(), 200);
    // The second cell of the second row starts one cell width and one row height from the table's
    // corner.
    EXPECT_EQ(cell->mapToItem(t, QPointF()), QPointF(480, 200));
    EXPECT_EQ(t->drawnWidth(), 960);
}

TEST_F(TableView, InnerEmptyColumnStaysAndFullTableCellsAre240By150) {
    // Column 1 is empty but lies before a column with text, so it is kept; the three empty rows
    // below are left out.
    Table* t = build(table({{"0,0", "x"}, {"0,2", "z"}}), false);
    EXPECT_EQ(t->columnCount(), 3);
    EXPECT_EQ(grid(t), (QStringList{"*x|*|*z"}));

    QMap<QString, QString> all;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            all.insert(QString("%1,%2").arg(r).arg(c), "v");
    Table* full = build(table(all), false);
    Cell* cell = full->rows()[3]->cells()[3];
    EXPECT_EQ(cell->width(), 240);
    EXPECT_EQ(cell->height(), 150);
    // The box: 1 in from each edge, 238 x 148.
    EXPECT_EQ(cell->boundingRect(), QRectF(0, 0, 240, 150));
    EXPECT_EQ(cell->graphics().bounds(), QRectF(1, 1, 238, 148));
}

// With no text at all view mode trims everything away, down to a drawn width of 0. Edit mode does
// not trim, so there is a place to type in each of the 16 cells.
TEST_F(TableView, EmptyTableShowsNothingWhenPresentingAndSixteenCellsWhenEditing) {
    Table* shown = build(table({}), false);
    EXPECT_TRUE(shown->rows().isEmpty());
    EXPECT_EQ(shown->drawnWidth(), 0);
    Table* edited = build(table({}), true);
    ASSERT_EQ(edited->rows().size(), 4);
    for (Row* row : edited->rows()) {
        ASSERT_EQ(row->cells().size(), 4);
        for (Cell* cell : row->cells())
            EXPECT_TRUE(cell->field()->isPromptShown() && cell->field()->prompt() == "Empty");
    }
}

TEST_F(TableView, LayoutCodesChooseTheEmphasisedCells) {
    // Each cell gets a text, so no row or column is trimmed and the expected lists cover the whole
    // grid.
    QMap<QString, QString> all;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            all.insert(QString("%1,%2").arg(r).arg(c), QString::number(r * 4 + c));
    // The first number picks rows: 0 the top row, -3 the top and the bottom row, -1 none. The
    // second picks columns: 0 the first column, -1 none. A cell is emphasised if either picks it,
    // so "-3,0" marks rows 0 and 3 in full and column 0 in the rows between.
    const struct {
        QString layout;
        QStringList emphasised; // per row, the emphasised columns
    } cases[] = {
        {"-1,-1", {"", "", "", ""}},          {"0,0", {"0123", "0", "0", "0"}},
        {"", {"0123", "0", "0", "0"}}, // empty reads "0,0"
        {"0,-1", {"0123", "", "", ""}},       {"-3,-1", {"0123", "", "", "0123"}},
        {"-3,0", {"0123", "0", "0", "0123"}},
    };
    for (const auto& c : cases) {
        Table* t = build(table(all, c.layout), false);
        QStringList got;
        for (Row* row : t->rows()) {
            QString cols;
            for (int k = 0; k < row->cells().size(); ++k)
                if (row->cells()[k]->isEmphasised())
                    cols += QString::number(k);
            got << cols;
        }
        EXPECT_EQ(got, c.emphasised) << c.layout.toStdString();
    }
    // Without the attribute: "0,0".
    Table* plain = build(table(all), false);
    EXPECT_TRUE(plain->rows()[0]->cells()[2]->isEmphasised());
    EXPECT_TRUE(plain->rows()[2]->cells()[0]->isEmphasised());
    EXPECT_FALSE(plain->rows()[2]->cells()[2]->isEmphasised());
}

// The footer belongs to the fourth row of the grid, not to the last row drawn. View mode draws two
// rows here, so "a" stays plain, while edit mode has row 3 and emphasises it.
TEST_F(TableView, FooterEmphasisFollowsTheDrawnRows) {
    Table* shown = build(table({{"0,0", "h"}, {"1,0", "a"}}, "-3,-1"), false);
    EXPECT_EQ(grid(shown), (QStringList{"*h", "a"}));
    Table* edited = build(table({{"0,0", "h"}, {"1,0", "a"}}, "-3,-1"), true);
    EXPECT_TRUE(edited->rows()[3]->cells()[1]->isEmphasised());
}

// With the default layout, (0,0) is emphasised and (1,1) is not. View mode swaps the two theme
// colours between fill and text for these cells; edit mode uses grey header text and a white body
// fill instead.
TEST_F(TableView, CellColoursInBothModes) {
    Table* shown = build(table({{"0,0", "h"}, {"1,1", "a"}}), false);
    Cell* header = shown->rows()[0]->cells()[0];
    Cell* body = shown->rows()[1]->cells()[1];
    EXPECT_EQ(header->fillColor(), kNormal);
    EXPECT_EQ(header->textColor(), kHighlight);
    EXPECT_EQ(body->fillColor(), kHighlight);
    EXPECT_EQ(body->textColor(), kNormal);
    Table* edited = build(table({{"0,0", "h"}, {"1,1", "a"}}), true);
    EXPECT_EQ(edited->rows()[0]->cells()[0]->textColor(), 0xCCCCCCu);
    EXPECT_EQ(edited->rows()[1]->cells()[1]->fillColor(), 0xFFFFFFu);
}

TEST_F(TableView, TypingGoesIntoTheCellAsElementText) {
    QDomElement element = table({});
    Table* t = build(element, true);
    Cell* cell = t->rows()[2]->cells()[1];
    focus(cell->field());
    EXPECT_TRUE(cell->hasFocusBox());
    // An outline 2 wide and centred on 2.5 reaches from 1.5 to 3.5, hence the corner at 1.5.
    EXPECT_EQ(cell->graphics().bounds().topLeft(), QPointF(1.5, 1.5)); // 2-pixel outline at 2.5
    cell->field()->txtLabel()->typeText("A&B <c>");
    unfocus();
    EXPECT_FALSE(cell->hasFocusBox());
    EXPECT_EQ(TableElement::cellText(element, 2, 1), "A&B <c>");
    // Writing the element out and parsing it again shows that the ampersand and angle brackets are
    // escaped as text and do not turn into markup.
    const QString written = Xml::toCompactString(element);
    const auto reread = Xml::parse(written);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(TableElement::cellText(reread.value().documentElement(), 2, 1), "A&B <c>");
    emptyField(cell->field());
    EXPECT_EQ(TableElement::cellText(element, 2, 1), "");
    EXPECT_TRUE(cell->field()->isPromptShown());
}

// Sends key events to the scene, which passes them to the focused field, so focus movement and
// typing are tested together.
TEST_F(TableView, TabMovesBetweenCellsAndCtrlASelectsTheCellText) {
    QDomElement element = table({});
    Table* t = build(element, true);
    const auto key = [this](int k, Qt::KeyboardModifiers m = Qt::NoModifier,
                            const QString& text = {}) {
        // Press and release both carry the text; a tab arrives with "\t" and must move the focus
        // without being typed into the cell.
        QKeyEvent down(QEvent::KeyPress, k, m, text);
        QCoreApplication::sendEvent(scene.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, k, m, text);
        QCoreApplication::sendEvent(scene.get(), &up);
    };
    const auto type = [&](const QString& text) {
        for (QChar c : text)
            key(c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), Qt::NoModifier,
                QString(c));
    };
    focus(t->rows()[0]->cells()[0]->field());
    type("Region");
    key(Qt::Key_Tab, Qt::NoModifier, "\t");
    type("Q1");
    key(Qt::Key_Tab, Qt::NoModifier, "\t");
    type("Q2");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. The "!" typed next ends up behind
    // "Q1", so going back keeps the text and puts the caret at its end.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    type("!");
    EXPECT_EQ(TableElement::cellText(element, 0, 0), "Region");
    EXPECT_EQ(TableElement::cellText(element, 0, 1), "Q1!");
    EXPECT_EQ(TableElement::cellText(element, 0, 2), "Q2");
    // From the end of a row on to the start of the next.
    focus(t->rows()[0]->cells()[3]->field());
    key(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(scene->focusItem(), t->rows()[1]->cells()[0]->field()->txtLabel());

    focus(t->rows()[0]->cells()[0]->field());
    // Ctrl+A comes with the control character \x01 as its text, which must not be inserted. With
    // the whole text selected, typing replaces "Region" instead of adding to it.
    key(Qt::Key_A, Qt::ControlModifier, "\x01");
    type("North");
    EXPECT_EQ(TableElement::cellText(element, 0, 0), "North");
}

// Content from elsewhere: rows short of cells are repaired in edit mode with
// only the cells they lack, so no place ever holds two cells.
TEST_F(TableView, RepairAddsOnlyTheMissingCellsOfEachRow) {
    // Row 0 lacks columns 2 and 3, row 1 lacks column 2, rows 2 and 3 have no cells, and one cell
    // lies outside the grid at row 7.
    QDomElement element = parse("<table chartType='table'>"
                                "<cell c='0' r='0'>a</cell><cell c='1' r='0'>b</cell>"
                                "<cell c='0' r='1'/><cell c='1' r='1'/><cell c='3' r='1'>d</cell>"
                                "<cell c='2' r='7'>far</cell></table>");
    // The view mode table has to be built first, because edit mode adds the missing cells to this
    // same element.
    Table* shown = build(element, false);
    // View mode: row 0 (two cells) is left out, row 1 (three cells) drawn with an empty box.
    ASSERT_EQ(shown->rows().size(), 1);
    // Row 1 keeps its place at half of the 600 height, although row 0 above it is not drawn.
    EXPECT_EQ(shown->rows()[0]->y(), 300);
    EXPECT_EQ(grid(shown), (QStringList{"*|||d"}));

    // Edit mode fills the grid up to four rows of four; the cell at row 7 adds no row.
    Table* edited = build(element, true);
    ASSERT_EQ(edited->rows().size(), 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Counts the cells of the element at one place: 0 would mean a gap left open, 2 a cell
            // added beside an existing one.
            int count = 0;
            for (QDomElement e = element.firstChildElement("cell"); !e.isNull();
                 e = e.nextSiblingElement("cell"))
                count += e.attribute("r") == QString::number(r) &&
                         e.attribute("c") == QString::number(c);
            EXPECT_EQ(count, 1) << r << "," << c;
        }
    EXPECT_EQ(TableElement::cellText(element, 0, 0), "a");
    EXPECT_EQ(TableElement::cellText(element, 1, 3), "d");
    EXPECT_EQ(grid(edited)[0], "*a|*b|*|*");
    // The new cells of a row come in the order c = 3, 2, 1, 0 after the old ones.
    QStringList row0;
    for (QDomElement e = element.firstChildElement("cell"); !e.isNull();
         e = e.nextSiblingElement("cell"))
        if (e.attribute("r") == "0")
            row0 << e.attribute("c");
    EXPECT_EQ(row0, (QStringList{"0", "1", "3", "2"}));
}

// Reading joins the texts of both cells, but writing goes to the first in document order and
// leaves the second as it was.
TEST_F(TableView, TwoCellsAtOnePlaceShowJoinedAndEditTheFirst) {
    QDomElement element =
        parse("<table chartType='table'>"
              "<cell c='0' r='0'>ab</cell><cell c='0' r='0'>cd</cell>"
              "<cell c='1' r='0'/><cell c='2' r='0'/><cell c='3' r='0'/></table>");
    Table* t = build(element, true);
    Cell* cell = t->rows()[0]->cells()[0];
    EXPECT_EQ(cell->field()->text(), "abcd");
    typeInto(cell->field(), "new");
    EXPECT_EQ(element.firstChildElement("cell").text(), "new");
    EXPECT_EQ(element.firstChildElement("cell").nextSiblingElement("cell").text(), "cd");
}

// Each side is raised on its own, so both 120 and 80 become 200.
TEST_F(TableView, SmallSizesAreRaisedTo200) {
    Table* t = build(table({{"0,0", "x"}}), false, 120, 80);
    EXPECT_EQ(t->tableWidth(), 200);
    EXPECT_EQ(t->tableHeight(), 200);
}

// Measures the drawn pixels rather than asking the fields, so text that is too small or too close
// in colour to its fill is caught. It does not use build(), which would set the fixture's colours
// instead of the dark and red pair.
TEST_F(TableView, PresentedCellsAreReadableAtTheChartsLabelSize) {
    // A dark header fill with a red accent, as one of the shipped themes has.
    auto* t = stage(new Table);
    t->fontStyle(0x1E1C1C, 0xE03418, "ZorvFontFalse");
    t->create(4, 4, 960, 600, table({{"0,0", "Hg"}, {"0,1", "Region"}, {"1,1", "Hg"}}));
    const QImage shot = render(QRectF(0, 0, 960, 600));
    // Returns the height of the text in pixel rows, its colour and the fill behind it. The cell's
    // edge is cut off by 4 on each side, and the fill is read 2 further in, so neither takes in
    // the border of the box.
    auto inkOf = [&shot](Cell* cell) {
        const QRect box =
            cell->mapRectToScene(cell->boundingRect()).toRect().adjusted(4, 4, -4, -4);
        const QColor fill = shot.pixelColor(box.topLeft() + QPoint(2, 2));
        // Adds up the differences of the three channels, which gives 0 for the same colour and 765
        // between black and white.
        auto distance = [&fill](QColor c) {
            return std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) +
                   std::abs(c.blue() - fill.blue());
        };
        int top = -1, bottom = -1, far = 0;
        QColor ink = fill;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                const int d = distance(c);
                // Pixels more than 120 away from the fill count as text, and the first and last
                // rows holding one set its height.
                if (d > 120) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
                // Smoothed edges mix text and fill, so the pixel farthest from the fill is taken
                // as the text colour.
                if (d > far) {
                    far = d;
                    ink = c;
                }
            }
        // If no pixel passed the threshold the height is 0, and the size check fails instead of
        // measuring from -1.
        return std::make_tuple(top < 0 ? 0 : bottom - top + 1, ink, fill);
    };
    // One emphasised header cell and one body cell, both reading "Hg", cover the two ways the
    // colours are paired.
    for (Cell* cell : {t->rows()[0]->cells()[0], t->rows()[1]->cells()[1]}) {
        const auto [height, ink, fill] = inkOf(cell);
        // "Hg" from the cap to the descender, in a graphic the stage scales down.
        EXPECT_GE(height, 20) << cell->isEmphasised();
        EXPECT_GE(ChartLabelLook::contrastRatio(ink.rgb() & 0xFFFFFF, fill.rgb() & 0xFFFFFF), 4.5)
            << std::hex << ink.rgb() << " on " << fill.rgb();
    }
    // Size and contrast say nothing about clipping, so each field must also show its text in full,
    // "Region" included.
    for (Row* row : t->rows())
        for (Cell* cell : row->cells())
            EXPECT_TRUE(showsWholeText(cell->field())) << cell->field()->text().toStdString();
}
