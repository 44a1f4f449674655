#include "editor/AssetMenu.h"

#include "EditorFixture.h"
#include "model/UIEvent.h"
#include "platform/Paths.h"
#include "ui/PlatformEvents.h"

namespace zorv::test {

class AssetMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto parsed = Xml::parseFile(
            Paths::instance().appFile(QStringLiteral("assets/xml/charts.xml")), true);
        ZorvModel::instance().xmlChartType = XmlTree(parsed.root());
        ZorvModel::instance().isPhone = false;
        doc = Xml::parse(
                  QByteArray("<slide type=\"content\"><title>T</title>"
                             "<charts chartType=\"normalChart\" chartName=\"lineChart\"/></slide>"),
                  true)
                  .document;
        scene = std::make_unique<QGraphicsScene>();
        menu = new AssetMenu();
        scene->addItem(menu);
        menu->setSize(800, 88);
        EventDispatcher::instance().addEventListener(menu, QStringLiteral("onTopMenuUpdate"), menu,
                                                     QStringLiteral("t"),
                                                     [this](Event& e) { sent << e.data; });
    }
    void TearDown() override {
        delete menu;
        scene.reset();
    }
    void tap(QObject* target) {
        EventDispatcher::instance().dispatchEvent(target, Event(PlatformEvents::CLICK, true));
    }
    SpriteButton* command(const QString& name) {
        for (auto* b : menu->commandButtons())
            if (b->objectName() == name)
                return b;
        return nullptr;
    }
    QDomDocument doc;
    std::unique_ptr<QGraphicsScene> scene;
    AssetMenu* menu = nullptr;
    QList<QVariantMap> sent;
};

TEST_F(AssetMenuTest, ChartBarStepsTypesAndSwitchesTabs) {
    menu->updateViewData("normalChart", doc.documentElement());
    EXPECT_EQ(menu->title->text(), "Chart");
    ASSERT_NE(menu->stepper, nullptr);
    EXPECT_EQ(menu->stepper->shownText(), "Line Chart");
    tap(command("chartLiveEdit")); // selected: ignored
    tap(command("chartGrid"));
    menu->stepper->next();
    tap(menu->btnDelete);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].value("menu"), "chartGrid");
    EXPECT_EQ(sent[1].value("menu"), "updateChart");
    EXPECT_FALSE(UIEvent::element(sent[1].value("menuData")).isNull());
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
    EXPECT_EQ(sent[0].value("menuData"), "-3,0");
    menu->updateViewData("assetSeletor:nonDataChart", doc.documentElement());
    EXPECT_EQ(menu->title->text(), "Select diagram");
    ASSERT_NE(menu->btnSelect, nullptr);
    tap(menu->btnBack);
    EXPECT_EQ(sent.last().value("menu"), "showSlideEditor");
    EXPECT_FALSE(sent.last().contains("isAsset"));
    menu->updateViewData("other", doc.documentElement());
    EXPECT_TRUE(menu->title->text().isEmpty());
    EXPECT_EQ(menu->btnBack, nullptr);
}

} // namespace zorv::test
