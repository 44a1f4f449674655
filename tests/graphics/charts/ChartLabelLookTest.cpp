/*
 * Checks how chart labels get a readable colour and size: contrast between two colours, the choice
 * among preferred colours, and a font size that grows with the chart.
 */
#include "graphics/charts/ChartLabelLook.h"

#include <gtest/gtest.h>

using namespace zorv;

// Swapping the two colours gives the same ratio, and equal colours give 1, the lowest value.
TEST(ChartLabelLook, ContrastRatiosOfKnownPairs) {
    EXPECT_NEAR(ChartLabelLook::contrastRatio(0x000000, 0xFFFFFF), 21, 0.01);
    EXPECT_NEAR(ChartLabelLook::contrastRatio(0xFFFFFF, 0x000000), 21, 0.01);
    EXPECT_NEAR(ChartLabelLook::contrastRatio(0x777777, 0x777777), 1, 1e-9);
    EXPECT_NEAR(ChartLabelLook::contrastRatio(0x767676, 0xFFFFFF), 4.54, 0.01);
}

// Preferred colours are tried in order. On 0x808080 black wins with about 5.3 against 3.9 for
// white.
TEST(ChartLabelLook, TheFirstPreferredColourThatReadsIsTaken) {
    struct Case {
        quint32 background;
        QList<quint32> preferred;
        quint32 want;
    };
    const Case cases[] = {
        {0x6AA240, {0xFFFFFF, 0x0D1701}, 0x0D1701}, // white on mid green is too weak
        {0x1E365A, {0xFF8400, 0xFFFFFF}, 0xFF8400}, // the theme's own colour reads
        {0x808080, {0x7F7F7F}, 0x000000},           // none reads: the better of black and white
        {0x202020, {}, 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartLabelLook::readableOn(c.background, c.preferred), c.want)
            << std::hex << c.background;
}

// Both larger sizes are a twenty-fifth of the chart: 600 gives 24.
TEST(ChartLabelLook, TheSizeFollowsTheChart) {
    EXPECT_EQ(ChartLabelLook::fontSizeFor(600), 24);
    EXPECT_EQ(ChartLabelLook::fontSizeFor(300), 12);
    EXPECT_EQ(ChartLabelLook::fontSizeFor(10), 8); // never below legible
}
