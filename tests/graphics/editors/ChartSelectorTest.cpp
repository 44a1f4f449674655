/*
 * Exercises the chart picker: a category leads to a list of entries, an entry leads to a catalogue
 * row, and applying the choice writes a charts element into the slide. The tests compare the
 * picker's current selection, its widgets and the resulting XML, and listen for the event that
 * reports an applied choice. The picker needs its slide first; without one, applying and opening
 * the drop-down do nothing. Phone mode, the scale factor and the catalogue live in shared
 * application state, so tests that need other values set them before creating the picker.
 */
#include "graphics/editors/ChartSelector.h"

#include "EditorsTestSupport.h"
#include "model/EventConstants.h"

#include <QFile>

namespace zorv::test {

class ChartSelectorTest : public EditorsTest {
protected:
    // Sizes the picker before binding it and leaves the fresh slide in m_slide, where charts() can
    // find what applyChart() writes.
    ChartSelector* makePicker(const QString& kind) {
        auto* picker = stage(new ChartSelector(kind));
        picker->setSize(900, 600);
        m_slide = slide();
        picker->data(m_slide);
        return picker;
    }
    QDomElement charts() const { return m_slide.firstChildElement(QStringLiteral("charts")); }
    QDomElement m_slide;
};

// The first category and its first entry are preselected on binding, so applying works without any
// tap. Binding alone leaves the change flag unset.
TEST_F(ChartSelectorTest, SelectWithoutChoiceWritesALineChart) {
    auto* picker = makePicker("normalChart");
    EXPECT_EQ(picker->selectedCategory().attribute("name"), "Comparison");
    EXPECT_EQ(picker->selectedEntry().attribute("name"), "Trends over time");
    EXPECT_EQ(picker->categoryButton()->label(), "Comparison");
    EXPECT_EQ(picker->listHeading()->text(), "Select this chart");
    EXPECT_EQ(picker->title()->text(), "What would you like to show?");
    ASSERT_NE(picker->entryList(), nullptr);
    EXPECT_EQ(picker->entryList()->selectedIndex(), 0);
    EXPECT_FALSE(ZorvModel::instance().hasChanges);

    // The listener must be attached before applyChart(), as the event is sent during that call.
    auto selected = listen(picker, EventConstants::EVENT_CHART_SELECTION_CHANGE);
    picker->applyChart();
    EXPECT_EQ(selected->count, 1);
    EXPECT_TRUE(selected->last.isEmpty());
    EXPECT_FALSE(selected->bubbles);
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    const QDomElement c = charts();
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c.attribute("chartName"), "lineChart");
    EXPECT_EQ(c.attribute("chartType"), "normalChart");
    EXPECT_EQ(c.attribute("chartAlign"), "vertical");
    EXPECT_EQ(c.attribute("chartTextAlign"), "center");
    EXPECT_EQ(c.attribute("chartCategory"), "Comparison");
    EXPECT_EQ(c.attribute("maxChartValue"), "100");
    EXPECT_EQ(c.attribute("minChartValue"), "0");
    EXPECT_EQ(c.attribute("format"), "1,000");
    for (const char* empty :
         {"prefix", "suffix", "chartTitle", "chartXAxis", "chartYAxis", "chartSource", "caption"}) {
        // attribute() returns an empty string for a missing attribute as well, so hasAttribute()
        // is needed to prove that it was really written.
        EXPECT_TRUE(c.hasAttribute(empty)) << empty;
        EXPECT_EQ(c.attribute(empty), "") << empty;
    }
    QStringList values;
    for (QDomElement i = c.firstChildElement(); !i.isNull(); i = i.nextSiblingElement())
        values << i.attribute("value");
    EXPECT_EQ(values, QStringList({"40", "30", "60", "50", "80", "70"}));
    EXPECT_EQ(m_slide.lastChildElement(), c);
}

// A diagram stores a single chart child with its size in place of six value items. The child is
// still empty at this stage, without any texts.
TEST_F(ChartSelectorTest, SelectWithoutChoiceWritesAPyramid) {
    auto* picker = makePicker("nonDataChart");
    EXPECT_EQ(picker->listHeading()->text(), "Click here to add this diagram");
    picker->applyChart();
    const QDomElement c = charts();
    EXPECT_EQ(c.attribute("chartName"), "chart3dTriangle");
    EXPECT_EQ(c.attribute("chartType"), "nonDataChart");
    EXPECT_EQ(c.attribute("subName"), "Pyramid (3 points)");
    EXPECT_EQ(c.attribute("chartCategory"), "List");
    ASSERT_EQ(c.childNodes().count(), 1);
    const QDomElement child = c.firstChildElement("chart");
    EXPECT_EQ(child.attribute("chartName"), "chart3dTriangle");
    EXPECT_EQ(child.attribute("width"), "600");
    EXPECT_EQ(child.attribute("height"), "320");
    EXPECT_FALSE(child.hasChildNodes());
}

TEST_F(ChartSelectorTest, ChoosingInTheListAndTheDropDown) {
    auto* picker = makePicker("normalChart");
    ButtonListItemRender* second = picker->entryList()->rows().at(1);
    tap(second);
    // A choice in the list sets the change flag before anything has been applied to the slide.
    EXPECT_TRUE(ZorvModel::instance().hasChanges) << "a choice marks the presentation changed";
    EXPECT_EQ(picker->selectedEntry().attribute("name"), "Changes in quantity over time");
    EXPECT_TRUE(second->selected());
    EXPECT_EQ(picker->selectedRow().attribute("chartName"), "chart3Dbarhorizontal");
    picker->applyChart();
    EXPECT_EQ(charts().attribute("chartAlign"), "horizontal");
    EXPECT_EQ(charts().attribute("chartCategory"), "Comparison");

    // The drop-down is modal, as wide as its button, and opens with no row selected (-1) even
    // though a category is already active.
    tap(picker->categoryButton());
    EXPECT_EQ(picker->openDropDown(), "mainList");
    ChartDropDownList* drop = picker->dropDown();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(PopUpManager::instance().isModal(drop));
    EXPECT_DOUBLE_EQ(drop->width(), picker->categoryButton()->width());
    EXPECT_EQ(drop->selectedIndex(), -1);
    tap(drop->rows().at(1));
    EXPECT_EQ(picker->openDropDown(), "");
    EXPECT_EQ(picker->dropDown(), nullptr);
    EXPECT_EQ(picker->selectedCategory().attribute("name"), "Composition");
    EXPECT_EQ(picker->categoryButton()->label(), "Composition");
    EXPECT_EQ(picker->entryList()->rows().size(), 2);
    // Changing the category also moves the selection to the first entry of the new list, so the
    // entry chosen before does not linger.
    EXPECT_EQ(picker->selectedEntry().attribute("chartName"), "pieChart");
    tap(picker->entryList()->rows().at(1));
    picker->applyChart();
    EXPECT_EQ(charts().attribute("chartName"), "chart3Dbarhorizontal");
    EXPECT_EQ(charts().attribute("chartCategory"), "Composition");
    // Applying again updates the attributes of the existing element and keeps its six items; a
    // rebuild would lose values the user has entered.
    EXPECT_EQ(charts().elementsByTagName("chart").count(), 6) << "a second Select keeps the items";
}

TEST_F(ChartSelectorTest, TouchOutsideClosesTheDropDown) {
    auto* picker = makePicker("normalChart");
    tap(picker->categoryButton());
    ASSERT_NE(picker->dropDown(), nullptr);
    // Touching elsewhere dismisses the list without choosing, so the category stays as it was and
    // the popup manager is left empty.
    tapAt(QPointF(1000, 700));
    EXPECT_EQ(picker->dropDown(), nullptr);
    EXPECT_EQ(picker->selectedCategory().attribute("name"), "Comparison");
    EXPECT_TRUE(PopUpManager::instance().popUps().isEmpty());
}

TEST_F(ChartSelectorTest, PhoneCategoryChoicePicksItsFirstEntry) {
    // Set before the picker is built: on a phone it has a button with a drop-down for the entries
    // instead of the open list and its heading.
    ZorvModel::instance().isPhone = true;
    auto* picker = makePicker("normalChart");
    EXPECT_EQ(picker->entryList(), nullptr);
    ASSERT_NE(picker->entryButton(), nullptr);
    EXPECT_FALSE(picker->listHeading()->isVisible());
    EXPECT_EQ(picker->entryButton()->label(), "Trends over time");
    // Calls the selection handler directly with the list's name and index 2, the third category.
    // Its first entry must become current, along with the button label and the preview picture.
    picker->lstIndexChangeHandler("mainList", 2);
    EXPECT_EQ(picker->entryButton()->label(), "One variable");
    EXPECT_EQ(picker->previewPath(), "assets/chartimage/chart3Dbarhorizontal.jpg");
    tap(picker->entryButton());
    EXPECT_EQ(picker->openDropDown(), "subList");
    ASSERT_NE(picker->dropDown(), nullptr);
    EXPECT_EQ(picker->dropDown()->rows().size(), 1);
    EXPECT_DOUBLE_EQ(picker->dropDown()->x(), picker->entryButton()->x());
}

// Without a slide there is nothing to write to, so applying sends no event, the category button
// opens nothing and the change flag stays unset.
TEST_F(ChartSelectorTest, NothingHappensBeforeTheSlideArrives) {
    auto* picker = stage(new ChartSelector("normalChart"));
    picker->setSize(900, 600);
    auto selected = listen(picker, EventConstants::EVENT_CHART_SELECTION_CHANGE);
    picker->applyChart();
    tap(picker->categoryButton());
    EXPECT_EQ(selected->count, 0);
    EXPECT_EQ(picker->dropDown(), nullptr);
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

// Switching the kind drops the slide the picker was holding. Applying therefore writes nothing
// until data() is called again, even though the test's own slide handle is still valid.
TEST_F(ChartSelectorTest, KindChangeResetsHeadingAndShowing) {
    auto* picker = makePicker("nonDataChart");
    picker->setChartType("normalChart");
    EXPECT_EQ(picker->listHeading()->text(), "Select this chart");
    EXPECT_TRUE(picker->slide().isNull());
    picker->applyChart();
    EXPECT_TRUE(charts().isNull()) << "Select waits for the new showing's slide";
}

TEST_F(ChartSelectorTest, PreviewResolutionFollowsTheFontScale) {
    struct Case {
        double factor;
        const char* path;
    };
    // The doubled picture is used at a factor of 2, while 1.5 still takes the plain one. The
    // factor is set before each new picker is created.
    for (const Case& c :
         {Case{1, "assets/chartimage/lineChart.jpg"}, Case{1.5, "assets/chartimage/lineChart.jpg"},
          Case{2, "assets/chartimage/lineChart@2x.jpg"}}) {
        AppScaleValue::INT_PAD_1 = c.factor;
        auto* picker = makePicker("normalChart");
        EXPECT_EQ(picker->previewPath(), QString::fromUtf8(c.path));
        // The expectation follows whether the picture is really on disk, so the test holds with or
        // without the image files installed.
        const bool exists = QFile::exists(Paths::instance().appFile(picker->previewPath()));
        EXPECT_EQ(picker->preview()->isPlaceholder(), !exists)
            << "a missing picture shows the placeholder";
    }
}

// The left column takes 35 percent of 900, which is 315, leaving 585. A preview 580 wide is
// centred in that room, 2.5 from either side, at x = 317.5.
TEST_F(ChartSelectorTest, TabletLayout) {
    auto* picker = makePicker("normalChart");
    EXPECT_DOUBLE_EQ(picker->categoryButton()->width(), 900 * 0.35);
    EXPECT_DOUBLE_EQ(picker->preview()->width(), 580);
    EXPECT_DOUBLE_EQ(picker->preview()->x(), 315 + (585 - 580) / 2.0);
    // A pane taller than the room beside the column is wide: the preview
    // stays within the pane, centred in that room.
    picker->setSize(900, 800);
    // The rectangle is mapped to the parent so that any scaling or offset of the preview counts.
    // Its centre should be at 315 + 292.5 = 607.5.
    const QRectF shown = picker->preview()->mapRectToParent(
        QRectF(0, 0, picker->preview()->width(), picker->preview()->height()));
    EXPECT_LE(shown.right(), 900);
    EXPECT_GE(shown.left(), 315);
    EXPECT_NEAR(shown.center().x(), 315 + 585 / 2.0, 0.5);
}

TEST_F(ChartSelectorTest, DropDownIsAtMostHalfThePaneHigh) {
    auto* picker = stage(new ChartSelector("nonDataChart"));
    picker->setSize(900, 300);
    m_slide = slide();
    picker->data(m_slide);
    const int categories = int(picker->categories().size());
    // Guards the premise: at 54 per category the full list must be taller than 150, half of the
    // 300 high pane, or the limit would not be tested. Three categories, at 162, are enough.
    ASSERT_GT(categories * 54.0, 150.0);
    tap(picker->categoryButton());
    ChartDropDownList* drop = picker->dropDown();
    ASSERT_NE(drop, nullptr);
    EXPECT_DOUBLE_EQ(drop->height(), 150);
    EXPECT_GE(drop->y(), 0) << "never above the top of the screen";
    // The height is capped but the rows are not: all the categories are still there.
    EXPECT_EQ(drop->rows().size(), categories);
    picker->setChartType("normalChart");
    EXPECT_EQ(picker->dropDown(), nullptr) << "a new showing closes the drop-down";
}

TEST_F(ChartSelectorTest, MissingPictureOrRowLeavesAPlaceholderAndNoSelect) {
    // This small catalogue replaces the shared one before the picker is created. Its first entry
    // names a chart without a row under chartTypes, and its second names one that has a row.
    auto parsed = Xml::parse(QStringLiteral(
        "<appChartData><chartTypes><charts chartName=\"pieChart\" chartType=\"normalChart\" "
        "chartAlign=\"vertical\" valueAlignment=\"center\"/></chartTypes><chartSelection>"
        "<mainData name=\"Odd\" chartType=\"normalChart\">"
        "<subData name=\"Unknown kind\" chartName=\"noSuchChart\"/>"
        "<subData name=\"Pie\" chartName=\"pieChart\"/></mainData>"
        "</chartSelection></appChartData>"));
    ASSERT_TRUE(parsed.ok());
    ZorvModel::instance().xmlChartType = XmlTree(parsed.value().documentElement());
    auto* picker = makePicker("normalChart");
    // The preselected first entry finds no row, so there is no preview path and applying neither
    // writes to the slide nor sends the event.
    EXPECT_TRUE(picker->selectedRow().isNull());
    EXPECT_TRUE(picker->preview()->isPlaceholder());
    EXPECT_TRUE(picker->previewPath().isEmpty());
    auto selected = listen(picker, EventConstants::EVENT_CHART_SELECTION_CHANGE);
    picker->applyChart();
    EXPECT_EQ(selected->count, 0) << "an entry without a catalogue row writes nothing";
    EXPECT_TRUE(charts().isNull());

    // Moving to the entry at index 1 gives the picker a row again, and the same applyChart() call
    // now writes the chart and sends one event.
    picker->lstIndexChangeHandler("subList", 1);
    picker->applyChart();
    EXPECT_EQ(selected->count, 1);
    EXPECT_EQ(charts().attribute("chartName"), "pieChart");
    EXPECT_EQ(charts().attribute("chartCategory"), "Odd");
}

} // namespace zorv::test
