/*
 * Puts one asset menu bar into a graphics scene and checks what it shows and what it reports. A
 * test gives the bar a view name and the slide element, presses its buttons, then reads the
 * collected update events from the list the fixture's listener fills. Some presses go straight to
 * a button as an event, others travel through the scene as pointer input.
 */
#include "editor/AssetMenu.h"

#include "EditorFixture.h"
#include "model/AppScaleValue.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "platform/Paths.h"
#include "support/SceneInput.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

namespace zorv::test {

class AssetMenuTest : public ::testing::Test {
protected:
    // The model is a singleton shared with other tests in the process, so the chart types and the
    // device kind are set here before the menu exists.
    void SetUp() override {
        auto parsed = Xml::parseFile(
            Paths::instance().appFile(QStringLiteral("assets/xml/charts.xml")), true);
        ZorvModel::instance().xmlChartType = XmlTree(parsed.value().documentElement());
        ZorvModel::instance().isPhone = false;
        doc = Xml::parse(
                  QByteArray("<slide type=\"content\"><title>T</title>"
                             "<charts chartType=\"normalChart\" chartName=\"lineChart\"/></slide>"),
                  true)
                  .value();
        scene = std::make_unique<QGraphicsScene>();
        menu = new AssetMenu();
        // The scene takes ownership of the menu here, which is why TearDown has to mind the order
        // of deletion.
        scene->addItem(menu);
        menu->setSize(800, 88);
        // The handler captures the fixture, so the menu must be gone before the fixture is.
        // TearDown sees to that.
        EventDispatcher::instance().addEventListener(menu, EventConstants::EVENT_TOP_MENU_UPDATE,
                                                     menu, QStringLiteral("t"),
                                                     [this](Event& e) { sent << e.data; });
    }
    void TearDown() override {
        // Deleting the menu takes it out of the scene. With the scene reset first, the scene would
        // delete the menu and this line would delete it again.
        delete menu;
        scene.reset();
    }
    // Hands the click event to the object itself, without a hit test, so position and overlap play
    // no part.
    void tap(QObject* target) {
        EventDispatcher::instance().dispatchEvent(target, Event(PlatformEvents::CLICK, true));
    }
    // Looks among the buttons of the bar on show and gives nullptr when none has the name. Buttons
    // fetched before another updateViewData() should be looked up again.
    SpriteButton* command(const QString& name) {
        for (auto* b : menu->commandButtons())
            if (b->objectName() == name)
                return b;
        return nullptr;
    }
    // A press and release on the middle of a button, through the scene.
    void click(QGraphicsItem* item) {
        const QPointF p = item->sceneBoundingRect().center();
        SceneInput(scene.get()).click(p);
    }
    static QImage picture(const QGraphicsItem* b) {
        return QZDisplayUtils::snapshot(b, b->boundingRect().size());
    }
    QDomDocument doc;
    std::unique_ptr<QGraphicsScene> scene;
    AssetMenu* menu = nullptr;
    QList<QVariantMap> sent;
};

TEST_F(AssetMenuTest, ChartBarStepsTypesAndSwitchesTabs) {
    menu->updateViewData("normalChart", doc.documentElement());
    EXPECT_EQ(menu->titleLabel()->text(), "Chart");
    ASSERT_NE(menu->stepper(), nullptr);
    EXPECT_EQ(menu->stepper()->shownText(), "Line Chart");
    tap(command("chartLiveEdit")); // selected: ignored
    tap(command("chartGrid"));
    menu->stepper()->next();
    tap(menu->deleteButton());
    // Four actions but three events, since the tap on the selected tab sends nothing. The order is
    // the grid tab, the stepper, then delete.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].value("menu"), "chartGrid");
    EXPECT_EQ(sent[1].value("menu"), "updateChart");
    EXPECT_FALSE(UIEvent::element(sent[1].value("menuData")).isNull());
    // The command carries the view name: "delete" followed by "normalChart".
    EXPECT_EQ(sent[2].value("menu"), "deletenormalChart");
    EXPECT_TRUE(menu->hasUpdate);
    for (const auto& m : sent)
        EXPECT_TRUE(m.value("isAsset").toBool());
}

TEST_F(AssetMenuTest, TablePickerAndUnknownBars) {
    menu->updateViewData("table", doc.documentElement());
    ASSERT_EQ(menu->commandButtons().size(), 5);
    tap(command("-3,0"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("menu"), "updateTable");
    // The layout button's object name comes back unchanged as the event's data.
    EXPECT_EQ(sent[0].value("menuData"), "-3,0");
    menu->updateViewData("assetSeletor:nonDataChart", doc.documentElement());
    EXPECT_EQ(menu->titleLabel()->text(), "Select diagram");
    ASSERT_NE(menu->selectButton(), nullptr);
    tap(menu->backButton());
    EXPECT_EQ(sent.last().value("menu"), "showSlideEditor");
    // Leaving the picker is not marked as an asset command, unlike the commands of the chart bar
    // above.
    EXPECT_FALSE(sent.last().contains("isAsset"));
    // An unknown view name must also clear away what the picker left, both its title and its back
    // button.
    menu->updateViewData("other", doc.documentElement());
    EXPECT_TRUE(menu->titleLabel()->text().isEmpty());
    EXPECT_EQ(menu->backButton(), nullptr);
}

TEST_F(AssetMenuTest, ThePickersSelectButtonSitsInsideItsBar) {
    menu->updateViewData("assetSeletor:normalChart", doc.documentElement());
    SpriteButton* select = menu->selectButton();
    ASSERT_NE(select, nullptr);
    const double bar = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    // Mapped to the parent's coordinates, so that it can be compared with the bar's height and
    // width. The half pixel in the checks allows for rounding.
    const QRectF r = select->mapRectToParent(QRectF(0, 0, select->width(), select->height()));
    EXPECT_GE(r.top(), AppScaleValue::INT_PAD_5 - 0.5);
    EXPECT_LE(r.bottom(), bar - AppScaleValue::INT_PAD_5 + 0.5);
    EXPECT_NEAR(r.center().y(), bar / 2, 0.5);
    EXPECT_LE(r.right(), menu->width() - AppScaleValue::INT_PAD_5 + 0.5);
}

TEST_F(AssetMenuTest, TheSelectedTabLooksSelected) {
    menu->updateViewData("normalChart", doc.documentElement());
    SpriteButton* chart = command("chartLiveEdit");
    SpriteButton* grid = command("chartGrid");
    SpriteButton* settings = command("chartSettings");
    EXPECT_TRUE(chart->selected());
    EXPECT_FALSE(grid->selected());
    // Both pictures are taken before the click, as the reference for the two looks compared
    // afterwards.
    const QImage chartOn = picture(chart);
    const QImage gridOff = picture(grid);
    EXPECT_NE(chartOn.pixel(chartOn.width() / 2, 2), gridOff.pixel(gridOff.width() / 2, 2));
    click(grid);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("menu"), "chartGrid");
    EXPECT_TRUE(grid->selected());
    EXPECT_FALSE(chart->selected());
    EXPECT_FALSE(settings->selected());
    // The looks changed places.
    EXPECT_EQ(picture(grid).pixel(gridOff.width() / 2, 2), chartOn.pixel(chartOn.width() / 2, 2));
    EXPECT_EQ(picture(chart).pixel(chartOn.width() / 2, 2), gridOff.pixel(gridOff.width() / 2, 2));
}

TEST_F(AssetMenuTest, EachTableLayoutButtonHasItsOwnIcon) {
    menu->updateViewData("table", doc.documentElement());
    const auto buttons = menu->commandButtons();
    ASSERT_EQ(buttons.size(), 5);
    QList<QImage> pictures;
    for (SpriteButton* b : buttons) {
        ASSERT_NE(b->iconHolder(), nullptr) << b->objectName().toStdString();
        pictures << picture(b);
    }
    // Compares each pair once, so five buttons give ten comparisons.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
}

} // namespace zorv::test
