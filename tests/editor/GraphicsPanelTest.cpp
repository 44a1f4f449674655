/*
 * Drives a whole ZorvEditor, held in a scene, through its graphics panel: the chooser, the
 * pickers, the chart surface and the asset menu above them. Input goes in mostly as events
 * dispatched straight to buttons, and time passes when a test advances FrameClock, so animations
 * can be stopped at a chosen moment. Results are read from three places: the slide's XML, the
 * ZorvModel change flag and the state of the visible items. Tests share the path in choose(),
 * which selects slide A, opens the chooser and clicks one kind. A table is inserted by that click,
 * while charts and diagrams stop at a picker until Select is pressed.
 */
#include "EditorFixture.h"
#include "editor/AssetHolder.h"
#include "editor/AssetMenu.h"
#include "editor/EditorTopMenu.h"
#include "editor/ZorvEditor.h"
#include "graphics/content/ChartCatalogue.h"
#include "graphics/editors/ChartLayout.h"
#include "graphics/editors/ChartSelector.h"
#include "model/AppScaleValue.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "ui/ComponentsUtils.h"
#include "ui/CustomNumericStpper.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/VectorIcon.h"

#include <QCoreApplication>
#include <QPainter>

namespace zorv::test {

namespace {
// Takes a file name relative to assets/xml/ and returns the root element of the parsed table. The
// file has to exist and parse, because the result is unwrapped without a check.
XmlTree loadTable(const QString& name) {
    auto parsed =
        Xml::parseFile(Paths::instance().appFile(QStringLiteral("assets/xml/") + name), true);
    return XmlTree(parsed.value().documentElement());
}
} // namespace

// Fixture that puts a complete editor into the inherited scene and points the inherited outline at
// the editor's own, so the tests work on the rows the editor really shows.
class GraphicsPanelTest : public OutlineTest {
protected:
    void SetUp() override {
        OutlineTest::SetUp();
        auto& zm = ZorvModel::instance();
        zm.xmlChartType = loadTable(QStringLiteral("charts.xml"));
        zm.xmlNonDataChart = loadTable(QStringLiteral("NonDataChartXml.xml"));
        auto parsed = Xml::parse(QByteArray(kContent), true);
        // QDom handles share one tree, so edits the editor makes through documentElement() are
        // visible in doc, and slideA() can check them.
        doc = parsed.value();
        editor = new ZorvEditor();
        scene->addItem(editor);
        editor->setSize(800, 600);
        editor->setData(doc.documentElement());
        outline = editor->outline();
        // Cleared last, so that a flag found set later comes from the test's own steps and not
        // from loading the data.
        zm.hasChanges = false;
    }
    void TearDown() override {
        editor->clear();
        delete editor;
        outline = nullptr;
        // The popup manager is a singleton that outlives the test, so its popups are taken down
        // here, while the scene still exists.
        PopUpManager::instance().removeAll();
        scene.reset();
    }
    // Opens the chooser on slide A and picks a kind.
    void choose(SpriteButton* (AssetHolder::*button)() const) {
        select(1);
        // The row's graphic button reacts to the press, whereas the buttons in the chooser react
        // to a click.
        EventDispatcher::instance().dispatchEvent(outline->rows()[1]->graphicButton(),
                                                  Event(PlatformEvents::MOUSE_DOWN, true));
        FrameClock::instance().advance(500);
        // The accessor is passed as a member pointer, such as &AssetHolder::tableButton, and
        // called here, after the chooser has had 500 ms to open.
        EventDispatcher::instance().dispatchEvent((editor->assetHolder()->*button)(),
                                                  Event(PlatformEvents::CLICK, true));
        FrameClock::instance().advance(1000); // the panel widens, then builds its pane
        FrameClock::instance().advance(1000); // the pane fades in
        FrameClock::instance().advance(1000);
    }
    QDomElement slideA() const {
        // Looked up afresh at each call, so a test sees the slide as it is now. Index 1 counts
        // slide elements, and the same number is slide A's row in the outline.
        return doc.documentElement().elementsByTagName("slide").at(1).toElement();
    }
    ZorvEditor* editor = nullptr;
};

// A table needs no picker: the element is in the slide and the change flag is set as soon as the
// panel has opened. Delete in the asset menu has to undo this and lead back to the outline.
TEST_F(GraphicsPanelTest, TableOpensTheSurfaceAndItsMenuDeletesIt) {
    choose(&AssetHolder::tableButton);
    EXPECT_EQ(editor->editorScreen(), Constants::STR_VIEW_ASSET_EDITOR);
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    auto* surface = qobject_cast<ChartLayout*>(editor->assetHolder()->currentPane());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->kind(), "table");
    EXPECT_FALSE(slideA().firstChildElement("table").isNull());
    AssetMenu* menu = editor->menu()->assetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->kind(), "table");
    // The top menu hides its own back button while the asset menu, which brings one of its own, is
    // up. It returns at the end of the test.
    EXPECT_FALSE(editor->menu()->backButton()->isVisible());
    // Inserting the table has already set the flag, so it is reset to show that deleting sets it
    // by itself.
    ZorvModel::instance().hasChanges = false;
    EventDispatcher::instance().dispatchEvent(menu->deleteButton(),
                                              Event(PlatformEvents::CLICK, true));
    // Checked before the clock moves: the element leaves the document on the click itself, while
    // the panel gets its 2000 ms to close afterwards.
    EXPECT_TRUE(slideA().firstChildElement("table").isNull());
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    FrameClock::instance().advance(2000);
    EXPECT_EQ(editor->editorScreen(), Constants::STR_VIEW_SLIDE_EDITOR);
    EXPECT_FALSE(editor->assetHolder()->isVisible());
    EXPECT_EQ(editor->menu()->assetMenu(), nullptr);
    EXPECT_TRUE(editor->menu()->backButton()->isVisible());
}

TEST_F(GraphicsPanelTest, ChartWithoutGraphicShowsThePickerAndSelectInserts) {
    choose(&AssetHolder::chartButton);
    ChartSelector* picker = editor->assetHolder()->picker();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->chartType(), "normalChart");
    AssetMenu* menu = editor->menu()->assetMenu();
    ASSERT_NE(menu, nullptr);
    // The picker's menu kind is a prefix plus the chart type. Once Select has inserted the chart,
    // the kind is the bare type, "normalChart".
    EXPECT_EQ(menu->kind(), "assetSeletor:normalChart");
    ASSERT_FALSE(picker->slide().isNull());
    // No row was clicked, so the picker has to preselect one for Select to work straight away.
    ASSERT_FALSE(picker->selectedRow().isNull());
    EventDispatcher::instance().dispatchEvent(menu->selectButton(),
                                              Event(PlatformEvents::CLICK, true));
    FrameClock::instance().advance(1000);
    EXPECT_FALSE(slideA().firstChildElement("charts").isNull());
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EXPECT_NE(qobject_cast<ChartLayout*>(editor->assetHolder()->currentPane()), nullptr);
    EXPECT_EQ(editor->menu()->assetMenu()->kind(), "normalChart");
    // A new type keeps the chart element and takes the row's attributes.
    EventDispatcher::instance().dispatchEvent(
        editor->menu(),
        UIEvent(EventConstants::EVENT_TOP_MENU_UPDATE, false, false,
                {{"menu", "updateChart"}, {"menuData", "pieChart"}, {"isAsset", true}}));
    const QDomElement charts = slideA().firstChildElement("charts");
    EXPECT_EQ(charts.attribute("chartName"), "pieChart");
    // The event carried just the name "pieChart", so the alignment and category must have been
    // looked up in the chart table.
    EXPECT_EQ(charts.attribute("chartAlign"), "vertical");
    EXPECT_EQ(charts.attribute("chartCategory"), "Composition");
    EXPECT_EQ(slideA().elementsByTagName("charts").size(), 1);
    // Back to the outline: the row now shows the chart's icon.
    EventDispatcher::instance().dispatchEvent(editor->menu()->assetMenu()->backButton(),
                                              Event(PlatformEvents::CLICK, true));
    FrameClock::instance().advance(2000);
    EXPECT_EQ(editor->editorScreen(), Constants::STR_VIEW_SLIDE_EDITOR);
    EXPECT_EQ(outline->rows()[1]->graphicIconName(), "ico_chartselected");
}

TEST_F(GraphicsPanelTest, ASlideWithAGraphicGoesStraightToItsEditor) {
    choose(&AssetHolder::tableButton);
    auto& d = EventDispatcher::instance();
    d.dispatchEvent(editor->menu()->assetMenu()->backButton(), Event(PlatformEvents::CLICK, true));
    for (int i = 0; i < 3; ++i)
        FrameClock::instance().advance(1000);
    ASSERT_EQ(editor->editorScreen(), Constants::STR_VIEW_SLIDE_EDITOR);
    EXPECT_EQ(outline->rows()[1]->graphicIconName(), "ico_tableselected");
    select(1);
    d.dispatchEvent(outline->rows()[1]->graphicButton(), Event(PlatformEvents::MOUSE_DOWN, true));
    for (int i = 0; i < 4; ++i)
        FrameClock::instance().advance(1000);
    EXPECT_EQ(editor->editorScreen(), Constants::STR_VIEW_ASSET_EDITOR);
    auto* surface = qobject_cast<ChartLayout*>(editor->assetHolder()->currentPane());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->kind(), "table");
    // Opening the slide's graphic again must show the existing table, not insert a second one.
    EXPECT_EQ(slideA().elementsByTagName("table").size(), 1);
}

// Each editor and picker of the graphics panel shows its back arrow: inked
// pixels that stand out from the bar behind it.
TEST_F(GraphicsPanelTest, EveryBackArrowStandsOutFromItsBar) {
    ComponentsUtils::ensureStyleSheet();
    for (SpriteButton* (AssetHolder::*kind)() const :
         {&AssetHolder::chartButton, &AssetHolder::diagramButton, &AssetHolder::tableButton,
          &AssetHolder::imageButton}) {
        choose(kind);
        AssetMenu* menu = editor->menu()->assetMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->backButton(), nullptr);
        ASSERT_TRUE(menu->backButton()->isVisible()) << menu->kind().toStdString();
        const QRectF area = menu->backButton()->sceneBoundingRect();
        QImage image(area.size().toSize(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled before the scene is painted over
        // it.
        image.fill(Qt::black);
        QPainter p(&image);
        scene->render(&p, QRectF(QPointF(0, 0), area.size()), area);
        p.end();
        // A pixel near the corner stands for the bar's colour, which assumes that the arrow does
        // not reach that far out.
        const QRgb bar = image.pixel(1, 1);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // The difference counts in both directions, so a dark arrow on a light bar and the
                // reverse both pass. On a bar of grey 248, for example, a pixel counts as ink from
                // 147 downwards.
                if (std::abs(qGray(c) - qGray(bar)) > 100)
                    ++inked;
            }
        EXPECT_GT(inked, 20) << menu->kind().toStdString();
        // Back to the outline for the next kind.
        EventDispatcher::instance().dispatchEvent(menu->backButton(),
                                                  Event(PlatformEvents::CLICK, true));
        FrameClock::instance().advance(2000);
        // One Back may not be enough to reach the outline, so a second is sent if an asset menu
        // with a back button is still up.
        if (AssetMenu* still = editor->menu()->assetMenu(); still && still->backButton()) {
            EventDispatcher::instance().dispatchEvent(still->backButton(),
                                                      Event(PlatformEvents::CLICK, true));
            FrameClock::instance().advance(2000);
        }
        // Objects released with deleteLater() go when an event loop runs, and none runs here, so
        // they are flushed by hand before the next kind opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The graphic goes again so that the next kind is offered.
        QDomElement a = slideA();
        // The search restarts from the first child after each removal, because a removed element
        // no longer leads to its siblings.
        for (const char* tag : {"charts", "table", "image", "nonDataChart"})
            for (QDomElement e = a.firstChildElement(QLatin1String(tag)); !e.isNull();
                 e = a.firstChildElement(QLatin1String(tag)))
                a.removeChild(e);
    }
}

TEST_F(GraphicsPanelTest, ChooserStandsOnGreyWithGapsAndThePickerGivesWaySlowly) {
    select(1);
    EventDispatcher::instance().dispatchEvent(outline->rows()[1]->graphicButton(),
                                              Event(PlatformEvents::MOUSE_DOWN, true));
    FrameClock::instance().advance(500);
    AssetHolder* panel = editor->assetHolder();
    const double side = AppScaleValue::INT_ASSET_HOLDER_SPLIT_WIDTH;
    EXPECT_DOUBLE_EQ(panel->chartButton()->y() - panel->imageButton()->y(),
                     side + AppScaleValue::INT_PAD_20);
    // Four square buttons with three gaps are centred in the panel's height. With a side of 100, a
    // gap of 20 and a height of 600, the image button would start at (600 - 400 - 60) / 2 = 70 and
    // the chart button at 190.
    EXPECT_DOUBLE_EQ(panel->imageButton()->y(),
                     (panel->height() - 4 * side - 3 * AppScaleValue::INT_PAD_20) / 2);
    const QImage back = QZDisplayUtils::snapshot(panel, QSizeF(4, 4));
    EXPECT_EQ(QColor(back.pixel(1, 1)), QColor(0xE5E5E5));

    EventDispatcher::instance().dispatchEvent(panel->chartButton(),
                                              Event(PlatformEvents::CLICK, true));
    for (int i = 0; i < 3; ++i)
        FrameClock::instance().advance(1000);
    ChartSelector* picker = panel->picker();
    ASSERT_TRUE(picker->isVisible());
    EventDispatcher::instance().dispatchEvent(editor->menu()->assetMenu()->selectButton(),
                                              Event(PlatformEvents::CLICK, true));
    // Fetched without advancing the clock: the surface exists from the click on, together with the
    // picker that is still to fade.
    auto* surface = qobject_cast<ChartLayout*>(panel->currentPane());
    ASSERT_NE(surface, nullptr);
    EXPECT_LT(surface->zValue(), picker->zValue()) << "the surface comes up beneath the picker";
    FrameClock::instance().advance(500); // 0.2 s delay, then 0.6 s
    EXPECT_TRUE(picker->isVisible());
    // At 500 ms the picker is 300 ms into its 600 ms fade, about halfway. The wide bounds leave
    // room for easing.
    EXPECT_GT(picker->opacity(), 0.2);
    EXPECT_LT(picker->opacity(), 0.9);
    EXPECT_DOUBLE_EQ(surface->opacity(), 1) << "the new surface faded in over 0.3 s";
    // This makes 1000 ms in all, past the 800 ms that delay and fade take together.
    FrameClock::instance().advance(500);
    EXPECT_FALSE(picker->isVisible());
}

// A slide's chart opened and left again: only an edit, not the look, is a
// change; a save in between keeps the flag as the save left it.
TEST_F(GraphicsPanelTest, OpeningAGraphicAndGoingBackWithoutAnEditIsNoChange) {
    choose(&AssetHolder::chartButton);
    EventDispatcher::instance().dispatchEvent(editor->menu()->assetMenu()->selectButton(),
                                              Event(PlatformEvents::CLICK, true));
    FrameClock::instance().advance(1000);
    // Leaves the surface through the menu that is current at the time of the call. A failed ASSERT
    // in here ends the lambda alone, not the test around it.
    auto back = [&] {
        EventDispatcher::instance().dispatchEvent(editor->menu()->assetMenu()->backButton(),
                                                  Event(PlatformEvents::CLICK, true));
        for (int i = 0; i < 3; ++i)
            FrameClock::instance().advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(editor->editorScreen(), Constants::STR_VIEW_SLIDE_EDITOR);
    };
    back();
    EXPECT_TRUE(ZorvModel::instance().hasChanges) << "a new chart is a change";
    struct Case {
        const char* what;
        bool edit;
        bool changed;
    };
    // Leaving the surface must neither set the flag nor clear it: "looked at" catches the first
    // mistake, "retyped" the second.
    for (const Case& c : {Case{"looked at", false, false}, Case{"retyped", true, true}}) {
        SCOPED_TRACE(c.what);
        ZorvModel::instance().hasChanges = false; // as after a save
        select(1);
        EventDispatcher::instance().dispatchEvent(outline->rows()[1]->graphicButton(),
                                                  Event(PlatformEvents::MOUSE_DOWN, true));
        for (int i = 0; i < 4; ++i)
            FrameClock::instance().advance(1000);
        // Makes sure the chart was really open, as otherwise "looked at" would pass without having
        // shown anything.
        ASSERT_NE(qobject_cast<ChartLayout*>(editor->assetHolder()->currentPane()), nullptr);
        if (c.edit)
            EventDispatcher::instance().dispatchEvent(
                editor->menu(),
                UIEvent(EventConstants::EVENT_TOP_MENU_UPDATE, false, false,
                        {{"menu", "updateChart"}, {"menuData", "pieChart"}, {"isAsset", true}}));
        back();
        EXPECT_EQ(ZorvModel::instance().hasChanges, c.changed);
    }
}

// Select tapped twice quickly: the second tap belongs to Select, not to the
// type stepper of the new diagram's menu that took its place.
TEST_F(GraphicsPanelTest, ADoubleClickOnSelectInsertsOnceAndKeepsTheType) {
    choose(&AssetHolder::diagramButton);
    AssetMenu* menu = editor->menu()->assetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->selectButton(), nullptr);
    // Taken beforehand, because the first tap replaces this menu and the second has to land on the
    // same spot, whatever is there by then.
    const QPointF at = menu->selectButton()->sceneBoundingRect().center();
    input.doubleClick(at);
    FrameClock::instance().advance(1000);
    const QDomElement charts = slideA().firstChildElement("charts");
    ASSERT_FALSE(charts.isNull());
    ASSERT_NE(editor->menu()->assetMenu()->stepper(), nullptr);
    // Index 0 is the stepper's first type, and the name check below compares it with the first
    // "nonDataChart" row of the table. A second tap that got through to the stepper could upset
    // both.
    EXPECT_EQ(editor->menu()->assetMenu()->stepper()->selectedIndex(), 0);
    const QString name = charts.attribute("chartName");
    const QDomElement first =
        ChartCatalogue::rows(ZorvModel::instance().xmlChartType, "nonDataChart").value(0);
    EXPECT_EQ(name, first.attribute("chartName"));
    // A real second tap on the stepper still steps.
    CustomNumericStpper* stepper = editor->menu()->assetMenu()->stepper();
    const QPointF next = stepper->nextArrow()->sceneBoundingRect().center();
    // Clears away items still waiting for deletion, so that the tap meets the current menu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pressAt(next);
    releaseAt(next);
    EXPECT_NE(slideA().firstChildElement("charts").attribute("chartName"), name);
}

// A picker and a diagram have no commands under the menu's bar: the panel
// starts right under the bar; a table's layouts keep their row.
TEST_F(GraphicsPanelTest, ThePanelStartsUnderTheRowsItsMenuUses) {
    // Two possible top edges for the panel: below the button bar alone, or below the full menu
    // height with its row of commands. Each includes one pad.
    const double bar = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_1;
    const double rows = AppScaleValue::INT_MAIN_MENU_HEIGHT + AppScaleValue::INT_PAD_1;
    choose(&AssetHolder::diagramButton);
    EXPECT_DOUBLE_EQ(editor->assetHolder()->y(), bar) << "diagram picker";
    EventDispatcher::instance().dispatchEvent(editor->menu()->assetMenu()->selectButton(),
                                              Event(PlatformEvents::CLICK, true));
    FrameClock::instance().advance(1000);
    ASSERT_EQ(editor->menu()->assetMenu()->kind(), "nonDataChart");
    EXPECT_DOUBLE_EQ(editor->assetHolder()->y(), bar) << "diagram";
    // The panel's picture under the bar is the diagram's surface, not a band.
    const QImage shot = QZDisplayUtils::snapshot(editor, QSizeF(editor->width(), bar + 12));
    EXPECT_NE(QColor(shot.pixel(int(editor->width() / 2), int(bar) + 6)), QColor(0xF8F9F9));
    EventDispatcher::instance().dispatchEvent(editor->menu()->assetMenu()->deleteButton(),
                                              Event(PlatformEvents::CLICK, true));
    FrameClock::instance().advance(2000);
    // Unlike the deleted table, which led back to the outline on its own, a deleted diagram leaves
    // an asset menu up, so Back is pressed before the next choose().
    EventDispatcher::instance().dispatchEvent(editor->menu()->assetMenu()->backButton(),
                                              Event(PlatformEvents::CLICK, true));
    for (int i = 0; i < 3; ++i)
        FrameClock::instance().advance(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    choose(&AssetHolder::tableButton);
    EXPECT_DOUBLE_EQ(editor->assetHolder()->y(), rows) << "table";
}

} // namespace zorv::test
