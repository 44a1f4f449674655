// Phone or tablet, and the layout and font factors, from the screen, the
// density and the system text; the preloader display that applies them.
#include "ShellFixture.h"
#include "app/CustomSplashScreen.h"
#include "platform/DeviceProfile.h"
#include "platform/input/StageOrientation.h"

#include <QImage>
#include <QPainter>

using namespace zorv;
using namespace zorv::test;

namespace {

// The screen size, density and system text go in; the class and the two factors are expected out.
// The width is the longer side in every row.
struct Case {
    int w, h;
    double dpi;
    const char* os;
    bool phone;
    double layout, font;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.w << "x" << c.h << "@" << c.dpi << " " << c.os;
}

class ClassificationTable : public ::testing::TestWithParam<Case> {};

// classify works from its arguments alone, so no device profile is set here. The orientation is
// not a column of the table because it follows from the class: phones upright, tablets across.
TEST_P(ClassificationTable, GivesClassAndFactors) {
    const Case c = GetParam();
    const DeviceClassification r = CustomSplashScreen::classify(QSize(c.w, c.h), c.dpi, c.os);
    EXPECT_EQ(r.isPhone, c.phone);
    // Allows for the last bits of rounding, which the rows with a quotient such as 1325.0 / 1024
    // need.
    EXPECT_DOUBLE_EQ(r.layoutFactor, c.layout);
    EXPECT_DOUBLE_EQ(r.fontFactor, c.font);
    EXPECT_EQ(r.orientation, c.phone ? Qt::Vertical : Qt::Horizontal);
}

// Some rows worked out: 1280x800 at 216 dpi is 5 by 3 whole inches, a diagonal of about 5.8, so a
// phone; at 149 dpi it is 8 by 5, about 9.4, so a tablet. The 2560 wide tablet gets 2560 / 1024 =
// 2.5, and the phone at 480 dpi gets 0.5 + 1920 / 1024 = 2.375.
INSTANTIATE_TEST_SUITE_P(
    Examples, ClassificationTable,
    ::testing::Values(Case{1024, 768, 132, "iPhone OS 6.1 iPad2,1", false, 1, 1},
                      Case{2048, 1536, 264, "iPhone OS 6.1 iPad3,1", false, 2, 2},
                      Case{960, 640, 326, "iPhone OS 6.1 iPhone4,1", true, 2, 1.5},
                      Case{480, 320, 163, "iPhone OS 5.0 iPhone2,1", true, 1, 0.75},
                      Case{800, 480, 240, "Linux 3.0.8", true, 1.2, 1.2},
                      Case{1920, 1080, 480, "Linux 3.4.0", true, 2.375, 2.375},
                      Case{1280, 800, 216, "Linux 3.1.10", true, 1.2, 1.2},
                      Case{1280, 800, 149, "Linux 3.1.10", false, 1, 1},
                      Case{2560, 1600, 300, "Linux 3.4.5", false, 2.5, 2.5},
                      Case{480, 320, 160, "Linux 2.6.35", true, 0.75, 0.75},
                      Case{2560, 1440, 109, "Mac OS 10.8", false, 1, 1}));

// Pairs on both sides of a limit: 1324 - 1024 is 300 and keeps factor 1, while 1325 gives 301 and
// scales. 600x50 at 100 dpi is 6 by 0 whole inches, exactly 6 and so a phone; with the half inch
// kept it would be just over 6. At 255 dpi the factor is still 1.2, and at 256 it becomes 0.5 +
// 800 / 1024 = 1.28125.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ClassificationTable,
    ::testing::Values(
        // The tablet factor starts at M - 1024 > 300.
        Case{1324, 800, 100, "Linux", false, 1, 1},
        Case{1325, 800, 100, "Linux", false, 1325.0 / 1024, 1325.0 / 1024},
        // D exactly 6 is not a tablet; whole inches are dropped before D.
        Case{600, 50, 100, "Linux", true, 0.75, 0.75}, Case{700, 50, 100, "Linux", false, 1, 1},
        Case{1280, 800, 216, "Android 4.2", true, 1.2, 1.2},
        // Density limits of the third branch.
        Case{800, 480, 170, "Linux", true, 0.75, 0.75},
        Case{800, 480, 255, "Linux", true, 1.2, 1.2},
        Case{800, 480, 256, "Linux", true, 0.5 + 800.0 / 1024, 0.5 + 800.0 / 1024},
        // The iPhone branch: M 480 and 481, and an iPad text with M <= 999.
        Case{480, 320, 163, "iPhone OS", true, 1, 0.75},
        Case{481, 320, 163, "iPhone OS", true, 2, 1.5},
        Case{999, 700, 132, "iPhone OS iPad1,1 iPhone", true, 2, 1.5},
        Case{999, 700, 132, "iPad1,1", true, 0.75, 0.75},
        // "Mac" is a tablet of factor 1 whatever the size; unknown systems fall through.
        Case{5000, 3000, 220, "Mac OS X", false, 1, 1},
        Case{1366, 768, 96, "Windows 7", true, 0.75, 0.75},
        // "contains" is case-sensitive.
        Case{1280, 800, 149, "linux", true, 0.75, 0.75}));

// The device profile is shared by the whole process, so its three values are saved before each
// test and put back after it; the models and the orientation are reset on both sides.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModels();
        StageOrientation::instance().reset();
        saved = {DeviceProfile::instance().screenSize(), DeviceProfile::instance().dpi(),
                 DeviceProfile::instance().osText()};
    }
    void TearDown() override {
        DeviceProfile::instance().setScreenSize(std::get<0>(saved));
        DeviceProfile::instance().setDpi(std::get<1>(saved));
        DeviceProfile::instance().setOsText(std::get<2>(saved));
        StageOrientation::instance().reset();
        resetModels();
    }
    // Call it before the resize that is to be classified; the size in the resize event is the
    // stage's, not the screen's.
    static void profile(QSize screen, double dpi, const QString& os) {
        DeviceProfile::instance().setScreenSize(screen);
        DeviceProfile::instance().setDpi(dpi);
        DeviceProfile::instance().setOsText(os);
    }
    // Screen size, density and system text, in the order in which TearDown picks them out by
    // index.
    std::tuple<QSize, double, QString> saved;
};

TEST_F(SplashTest, EachResizeClassifiesTurnsAndPaintsTheFrame) {
    profile(QSize(960, 640), 326, QStringLiteral("iPhone OS 6.1 iPhone4,1"));
    // Any object will do as the stage, since only events are sent through it. Declared before the
    // splash screen, it also outlives it.
    QObject stage;
    CustomSplashScreen splash;
    splash.initialize(&stage);
    // The stage is 640x960 while the profile's screen is 960x640. The longer side is over 480 on
    // an iPhone, so the factors are 2 for the layout and 1.5 for fonts.
    EventDispatcher::instance().dispatchEvent(
        &stage, Event(CustomSplashScreen::STAGE_RESIZE, false, false,
                      {{QStringLiteral("width"), 640}, {QStringLiteral("height"), 960}}));

    EXPECT_TRUE(ZorvModel::instance().isPhone);
    EXPECT_DOUBLE_EQ(ManageModel::instance().appScaleFactor, 2);
    EXPECT_DOUBLE_EQ(ZorvModel::instance().fontScaleFactor, 1.5);
    EXPECT_EQ(StageOrientation::instance().orientation(), Qt::Vertical);
    EXPECT_EQ(splash.stageWidth(), 640);
    EXPECT_EQ(splash.headerHeight(), 176); // 88 x 2, with a 1-unit line at its foot

    QImage frame(640, 960, QImage::Format_RGB32);
    QPainter p(&frame);
    splash.paint(&p, nullptr, nullptr);
    p.end();
    // The mask drops the alpha byte that QImage sets in this format. The samples run down the
    // frame: two shades inside the header, its line in row 175, the last of 176, and the area
    // below.
    EXPECT_EQ(frame.pixel(10, 10) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(frame.pixel(10, 100) & 0xFFFFFF, 0xF8F9F9u);
    EXPECT_EQ(frame.pixel(10, 175) & 0xFFFFFF, 0xB2B2B2u);
    EXPECT_EQ(frame.pixel(10, 400) & 0xFFFFFF, 0xE5E5E5u);
    // It has no background of its own, whatever it is given.
    splash.setBackgroundColor(0xFF0000);
    EXPECT_EQ(splash.backgroundColor(), 0u);
    EXPECT_EQ(splash.backgroundAlpha(), 0);
}

TEST_F(SplashTest, NoResizeOrNoStageKeepsTheDefaults) {
    // A phone profile on purpose: had anything been classified, isPhone and both factors would
    // differ from the defaults checked below.
    profile(QSize(960, 640), 326, QStringLiteral("iPhone OS"));
    CustomSplashScreen withoutStage;
    withoutStage.initialize(nullptr);
    int done = 0;
    withoutStage.setCompletionHandler([&done] { ++done; });
    withoutStage.initializationComplete();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ZorvModel::instance().isPhone);
    EXPECT_EQ(ManageModel::instance().appScaleFactor, 1);
    EXPECT_EQ(ZorvModel::instance().fontScaleFactor, 1);
    EXPECT_EQ(StageOrientation::instance().requests(), 0);
}

TEST_F(SplashTest, AfterHandOverResizesChangeNothing) {
    // 1024x768 at 132 dpi is 7 by 5 whole inches, a tablet of factor 1. The iPhone profile set
    // later would give a phone of factor 2, so a resize still being heard would show.
    profile(QSize(1024, 768), 132, QStringLiteral("Linux"));
    QObject stage;
    CustomSplashScreen splash;
    splash.initialize(&stage);
    splash.stageResized(1024, 768);
    splash.initializationComplete();
    profile(QSize(960, 640), 326, QStringLiteral("iPhone OS"));
    EventDispatcher::instance().dispatchEvent(
        &stage, Event(CustomSplashScreen::STAGE_RESIZE, false, false,
                      {{QStringLiteral("width"), 640}, {QStringLiteral("height"), 960}}));
    EXPECT_FALSE(ZorvModel::instance().isPhone);
    EXPECT_EQ(ManageModel::instance().appScaleFactor, 1);
    // The listener itself is gone after the hand-over, so the event above reached nobody.
    EXPECT_FALSE(
        EventDispatcher::instance().hasEventListener(&stage, CustomSplashScreen::STAGE_RESIZE));
}

} // namespace
