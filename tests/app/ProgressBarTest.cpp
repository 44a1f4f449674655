// The busy overlay widget's layout.
#include "ShellFixture.h"
#include "ui/BusyClip.h"

#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>

using namespace zorv;
using namespace zorv::test;

namespace {

// Checks the size and place of the busy box's clip and text field at normal and at scaled metrics.
// One test changes the global scale, so the models are reset on both sides of each test.
class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override { resetModels(); }
    void TearDown() override { resetModels(); }
};

TEST_F(ProgressBarTest, StartsEightButtonsWideAndOneHigh) {
    ProgressBar bar;
    EXPECT_EQ(bar.width(), 8 * 44);
    EXPECT_EQ(bar.height(), 44);
    EXPECT_EQ(bar.clip()->pos(), QPointF(10, 8)); // (44 - 28) / 2
}

TEST_F(ProgressBarTest, MessageSetsTheWidthFromClipAndText) {
    ProgressBar bar;
    bar.setMessage(QStringLiteral("Loading.."));
    const QFontMetricsF metrics(bar.textField()->font());
    const double textWidth = metrics.horizontalAdvance(QStringLiteral("Loading.."));
    EXPECT_DOUBLE_EQ(bar.textFieldWidth(), textWidth + 10);
    EXPECT_DOUBLE_EQ(bar.width(), 10 + BusyClip::SIZE + 20 + (textWidth + 10));
    EXPECT_EQ(bar.textField()->x(), 10 + BusyClip::SIZE + 10);
    // Centred in the 44 high box, with 5 added to the font's height and rounded down: a height of
    // 16 gives (44 - 21) / 2 = 11.5, so 11.
    EXPECT_EQ(bar.textField()->y(), std::floor((44 - (metrics.height() + 5)) / 2));
    EXPECT_EQ(bar.message(), QStringLiteral("Loading.."));
}

TEST_F(ProgressBarTest, FollowsTheScaledMetrics) {
    AppScaleValue::scaleMetrics(2, 1.5);
    ProgressBar bar;
    EXPECT_EQ(bar.height(), 88);
    EXPECT_DOUBLE_EQ(bar.clip()->width(), BusyClip::SIZE * 1.5);
    // The first factor doubles the height from 44 to 88; the second takes the margin from 10 to
    // 15.
    EXPECT_EQ(bar.clip()->x(), 15);
}

TEST_F(ProgressBarTest, ClearRemovesItsChildren) {
    ProgressBar bar;
    bar.clear();
    EXPECT_TRUE(bar.childItems().isEmpty());
}

} // namespace
