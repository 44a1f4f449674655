/*
 * Exercises the shared metrics of AppScaleValue and the font sizes in StyleRegistry that one call
 * to scale changes together. The first factor drives layout heights and widths, the second drives
 * paddings, font sizes and line spacing, and the same second factor is applied to listed style
 * declarations. Both targets are process-wide, so the fixture puts them back after each test and a
 * test must load its styles before it calls scale.
 */
#include "model/AppScaleValue.h"

#include "platform/StyleRegistry.h"

#include <gtest/gtest.h>

using namespace zorv;

namespace {
class AppScaleValueTest : public testing::Test {
protected:
    void TearDown() override {
        // Scaled metrics and loaded styles would otherwise carry over into the next test.
        AppScaleValue::resetMetrics();
        StyleRegistry::instance().clear();
    }
};
} // namespace

TEST_F(AppScaleValueTest, SmallPhoneFactors) {
    AppScaleValue::scale(0.75, 0.75);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_PAD_1, 0.75);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_APP_FONT_SIZE_14, 10.5);
    // The base spacing is 70, so 70 * 0.75 gives 52.5.
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_TEXT_LINE_SPACING, 52.5);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_MAIN_MENU_HEIGHT, 66);
}

TEST_F(AppScaleValueTest, LayoutAndFontFactorsApplyToTheirOwnMetrics) {
    StyleRegistry::instance().loadText(".plain14 { fontSize: 14; color: #333333; }\n"
                                       ".normalTitle { fontSize: 20; }\n"
                                       ".gray14 { color: #999999; }\n");
    AppScaleValue::scale(2, 1.5);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_MAIN_MENU_HEIGHT, 176);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT, 88);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_NORMAL_BUTTON_HEIGHT, 88);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_DOC_LIST_ITEMRENDER_HEIGHT, 208);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_ASSET_HOLDER_SPLIT_WIDTH, 170);
    // Paddings follow the second factor, 40 * 1.5 = 60, while the heights above follow the first,
    // 88 * 2 = 176.
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_PAD_40, 60);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_APP_FONT_SIZE_14, 21);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_TEXT_LINE_SPACING, 105);

    const StyleRegistry& styles = StyleRegistry::instance();
    EXPECT_DOUBLE_EQ(styles.getStyle(".plain14", "fontSize").toDouble(), 21);
    // Not one of the scaled declarations.
    EXPECT_DOUBLE_EQ(styles.getStyle(".normalTitle", "fontSize").toDouble(), 20);
    // A declaration without a size gets none.
    EXPECT_FALSE(styles.declaration(".gray14").contains("fontSize"));

    // The metrics come from their base values again; the style sizes scale where they stand.
    AppScaleValue::scale(2, 1.5);
    // The metric is 14 * 1.5 = 21 once more, but the style goes from 21 to 21 * 1.5 = 31.5, so
    // repeated calls compound there.
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_APP_FONT_SIZE_14, 21);
    EXPECT_DOUBLE_EQ(styles.getStyle(".plain14", "fontSize").toDouble(), 31.5);
}

TEST_F(AppScaleValueTest, UnitFactorsKeepEverything) {
    StyleRegistry::instance().loadText(".whiteContent { fontSize: 15; }");
    AppScaleValue::scale(1, 1);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_PAD_30, 30);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_APP_FONT_SIZE_24, 24);
    EXPECT_DOUBLE_EQ(AppScaleValue::INT_MAIN_MENU_HEIGHT, 88);
    EXPECT_DOUBLE_EQ(StyleRegistry::instance().getStyle(".whiteContent", "fontSize").toDouble(),
                     15);
    // Pins the length of the scaled list; adding or dropping a style name means changing this
    // number.
    EXPECT_EQ(AppScaleValue::scaledStyleNames().size(), 33);
}
