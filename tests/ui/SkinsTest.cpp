/*
 * Puts buttons and a scroll bar into chosen states and checks the pixels, positions and events
 * that result. SetUp() registers the probe styles, button() stages a button at (20, 20), and
 * shot() forces a state and renders from that corner, so picture coordinates are the button's own.
 * Taps and hit tests use scene coordinates instead and are 20 further on in both directions. A
 * forced state stays on the button after the shot.
 */
#include "UiTestSupport.h"
#include "ui/BitmapIcon.h"
#include "ui/IconButtonSkin.h"
#include "ui/IconParser.h"
#include "ui/PointerBridge.h"
#include "ui/UIButton.h"
#include "ui/UIScrollBar.h"
#include "ui/VectorIcon.h"

namespace zorv::test {

// Pixel probes of the skins: the button is drawn on transparency at (20, 20).
class SkinsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Mostly pure colours are used so that a probed pixel tells which property painted it. The
        // zeros are deliberate: the drop-down skin takes 0 as unset, the main button skin as
        // black.
        StyleRegistry::instance().loadText(QStringLiteral(
            ".probeDrop { skinClass: ZorvDropDownSkin; color: 0x0000FF; overColor: 0; "
            "downColor: 0xFF0000; lineThickNess: 0; fontSize: 14; }"
            ".probeMain { skinClass: ZorvMainButtonSkin; color: 0xFFFFFF; backgroundColor: "
            "0x0000FF; "
            "downColor: 0; rollOverColor: 0x00FF00; selectionColor: 0xFF00FF; fontSize: 14; }"
            ".probeIcon { skinClass: IconButtonSkin; color: 0xFFFFFF; backgroundColor: 0x0000FF; "
            "fontSize: 14; }"
            ".probeToggle { skinClass: IconButtonSkin; type: toogle; color: 0xFFFFFF; "
            "backgroundColor: 0x0000FF; backgroundAlpha: 1; selectionColor: 0xFF0000; "
            "selectionAlpha: 1; stroke: 2; borderColor: 0x00FF00; borderAlpha: 1; "
            "iconSelectionColor: 0xFF0000; fontSize: 14; }"));
    }
    UIButton* button(const QString& style, double w = 100, double h = 40, bool toggle = false) {
        auto* b = stage(std::make_unique<UIButton>(toggle), QPointF(20, 20));
        b->setStyleName(style);
        b->setSize(w, h);
        return b;
    }
    QImage shot(UIButton* b, const QString& state) {
        b->setForcedState(state);
        // Two spare pixels each way keep probes at the far edges inside the picture, such as (100,
        // 40) on a 100 by 40 button.
        return render(QRectF(20, 20, b->width() + 2, b->height() + 2));
    }
    // White holds none of the probe colours, so a coloured pixel inside the square must have been
    // tinted by the skin.
    static std::unique_ptr<IconItem> whiteSquare(int side) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return std::make_unique<BitmapIcon>(image);
    }
};

TEST_F(SkinsTest, DropDownZeroMeansUnset) {
    UIButton* b = button(QStringLiteral("probeDrop"));
    // The button has neither label nor icon, so its centre at (50, 20) shows the bare fill.
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("up")), 50, 20), 0x0000FFu);
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("over")), 50, 20), 0x0000FFu)
        << "overColor 0 falls back";
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("down")), 50, 20), 0xFF0000u);
    // The style names no selection colour; a selected drop-down is drawn in its downColor.
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("upAndSelected")), 50, 20), 0xFF0000u);
    EXPECT_EQ(alphaAt(shot(b, QStringLiteral("up")), 50, 20), 255) << "always opaque";
}

TEST_F(SkinsTest, MainButtonFillsPerStateAndZeroIsBlack) {
    UIButton* b = button(QStringLiteral("probeMain"));
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("up")), 50, 20), 0x0000FFu);
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("down")), 50, 20), 0x000000u);
    // A pixel that was never painted also reads as colour 0, so only the alpha proves that black
    // was drawn.
    EXPECT_EQ(alphaAt(shot(b, QStringLiteral("down")), 50, 20), 255);
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("over")), 50, 20), 0x00FF00u);
    EXPECT_EQ(rgbAt(shot(b, QStringLiteral("overAndSelected")), 50, 20), 0xFF00FFu);
    EXPECT_LT(alphaAt(shot(b, QStringLiteral("downAndSelected")), 50, 20), 2) << "outline only";
    const QImage disabled = shot(b, QStringLiteral("disabled"));
    // Half a fill is an alpha of about 128 and the dimming lowers it further, so the window of 20
    // to 140 rules out both a missing and a full fill.
    EXPECT_GT(alphaAt(disabled, 50, 20), 20);
    EXPECT_LT(alphaAt(disabled, 50, 20), 140) << "half a fill on a dimmed button";
    EXPECT_EQ(b->labelDisplay()->color(), 0xFFFFFFu);
}

TEST_F(SkinsTest, CornerSizesDifferBySkin) {
    UIButton* main = button(QStringLiteral("probeMain"));
    // The main button skin draws half the radius it is given, so 10 becomes 5, while the icon skin
    // further down uses the full 10.
    main->setStyle(QStringLiteral("cornerRadius"), 10);
    QImage image = shot(main, QStringLiteral("up"));
    // Radius 5: the pixel two in from the corner is inside, one in is not fully.
    EXPECT_GT(alphaAt(image, 2, 2), 200);
    EXPECT_LT(alphaAt(image, 0, 0), 100);

    // Deleting the item takes it off the scene. Otherwise its less rounded corner would show
    // through at (2, 2) behind the next button, which stands in the same place.
    delete main;
    UIButton* icon = button(QStringLiteral("probeIcon"));
    icon->setStyle(QStringLiteral("cornerRadius"), 10);
    image = shot(icon, QStringLiteral("up"));
    // With radius 10 the arc is centred on (10, 10). The middle of pixel (2, 2) is about 10.6 away
    // and falls outside, while that of (5, 5) is about 6.4 away and falls inside.
    EXPECT_LT(alphaAt(image, 2, 2), 60) << "radius 10 leaves (2,2) outside";
    EXPECT_GT(alphaAt(image, 5, 5), 200);

    // Only two of the four corners are given. The missing ones come out as 4, not as 0.
    icon->setStyle(QStringLiteral("cornerRadius"), QStringLiteral("4,0"));
    double r[4];
    ButtonSkin::radii(icon->getStyle(QStringLiteral("cornerRadius")), r);
    EXPECT_EQ(r[0], 4);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], 4);
    EXPECT_EQ(r[3], 4);
    image = shot(icon, QStringLiteral("up"));
    EXPECT_LT(alphaAt(image, 1, 1), 100) << "top-left rounded";
    EXPECT_GT(alphaAt(image, 99, 1), 200) << "top-right square";
    EXPECT_LT(alphaAt(image, 100, 40), 100) << "bottom-right rounded";
}

TEST_F(SkinsTest, IconButtonTintsAndDimsItsIcon) {
    UIButton* b = button(QStringLiteral("probeIcon"), 44, 44, true);
    b->setIcon(IconParser::instance().createSymbol(QStringLiteral("ico_doclist_help")));
    IconItem* icon = b->iconDisplay();
    ASSERT_NE(icon, nullptr);
    b->setForcedState(QStringLiteral("up"));
    EXPECT_DOUBLE_EQ(icon->colorAdjust().alpha, 0.8);
    EXPECT_FALSE(icon->colorAdjust().flatColor.has_value());
    b->setForcedState(QStringLiteral("over"));
    EXPECT_DOUBLE_EQ(icon->colorAdjust().alpha, 1);
    // The flat colour is optional, so black, which is 0, stays distinct from no recolouring at
    // all.
    for (const char* state : {"down", "upAndSelected"}) {
        b->setForcedState(QLatin1String(state));
        EXPECT_EQ(icon->colorAdjust().flatColor, std::optional<uint>(0u)) << state;
    }
    // Default selectionAlpha and rollOverAlpha are 0: no background then.
    for (const char* state : {"over", "down", "upAndSelected"}) {
        const QImage image = shot(b, QLatin1String(state));
        // (3, 22) is near the left edge at half height, clear of the icon, so it shows only the
        // background.
        EXPECT_LT(alphaAt(image, 3, 22), 2) << state;
    }
    EXPECT_GT(alphaAt(shot(b, QStringLiteral("up")), 3, 22), 200);
    // Pressed, the icon is drawn black.
    const QImage down = shot(b, QStringLiteral("down"));
    // The icon's box is mapped to the button's coordinates, which are also those of the picture.
    const QRectF r = icon->mapRectToItem(b, icon->boundingRect());
    int dark = 0, light = 0;
    for (int y = int(r.top()); y < int(r.bottom()); ++y)
        for (int x = int(r.left()); x < int(r.right()); ++x)
            if (alphaAt(down, x, y) > 200)
                (rgbAt(down, x, y) < 0x202020 ? dark : light)++;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(light, 0);
}

TEST_F(SkinsTest, SelectedToggleVariantShowsOnlyItsTintedIcon) {
    UIButton* b = button(QStringLiteral("probeToggle"), 44, 44, true);
    b->setIcon(whiteSquare(12));
    // The style sets the selection and border alphas to 1, so a missing fill or outline comes from
    // the skin's own rule and not from a transparent style.
    for (const char* state : {"upAndSelected", "disabled"}) {
        const QImage image = shot(b, QLatin1String(state));
        EXPECT_EQ(alphaAt(image, 3, 22), 0) << state << ": no fill";
        EXPECT_EQ(alphaAt(image, 0, 22), 0) << state << ": no outline";
        // Five pixels in from the icon's corner is well inside the 12 pixel square.
        const QPointF inIcon = b->iconDisplay()->pos() + QPointF(5, 5);
        EXPECT_TRUE(near(rgbAt(image, int(inIcon.x()), int(inIcon.y())), 0xFF0000, 10))
            << state << ": tinted icon";
        // Scene point (23, 42) is (3, 22) on the button, the very spot just found to be
        // transparent.
        EXPECT_NE(PointerBridge::hitTarget(scene.get(), QPointF(23, 42)), nullptr)
            << state << ": still takes presses";
    }
    const QImage up = shot(b, QStringLiteral("up"));
    EXPECT_EQ(rgbAt(up, 3, 22), 0x0000FFu);
    EXPECT_TRUE(near(rgbAt(up, 0, 22), 0x00FF00, 30)) << "outline at rest";
}

TEST_F(SkinsTest, DropDownPlacesItsIconByTheLabel) {
    UIButton* b = button(QStringLiteral("probeDrop"), 160, 40);
    b->setIcon(whiteSquare(16));
    IconItem* icon = b->iconDisplay();
    EXPECT_DOUBLE_EQ(icon->x(), AppScaleValue::INT_PAD_20);
    // The icon is centred in height: (40 - 16) / 2 = 12.
    EXPECT_DOUBLE_EQ(icon->y(), 12);
    b->setLabel(QStringLiteral("Pie chart"));
    // The positions are read straight after the setters with no drawing in between, so each setter
    // must bring the layout up to date.
    EXPECT_DOUBLE_EQ(icon->x(), AppScaleValue::INT_PAD_2);
    EXPECT_DOUBLE_EQ(b->labelDisplay()->x(), AppScaleValue::INT_PAD_2 + 16);
    b->setStyle(QStringLiteral("iconAlignment"), QStringLiteral("right"));
    EXPECT_DOUBLE_EQ(icon->x(), 160 - 16 - AppScaleValue::INT_PAD_10);
    EXPECT_DOUBLE_EQ(b->labelDisplay()->x(), AppScaleValue::INT_PAD_10);
}

TEST_F(SkinsTest, ToggleButtonsFlipBeforeTheClick) {
    UIButton* b = button(QStringLiteral("probeIcon"), 60, 40, true);
    bool selectedAtClick = false;
    auto changes = listen(b, PlatformEvents::CHANGE);
    // Reading the selection inside the click listener catches the order of events; a check after
    // the tap could not tell whether the flip came first.
    EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, changes.get(),
                                                 QStringLiteral("click"),
                                                 [&](Event&) { selectedAtClick = b->selected(); });
    tapAt(QPointF(40, 40));
    EXPECT_TRUE(b->selected());
    EXPECT_TRUE(selectedAtClick);
    EXPECT_EQ(changes->count, 1);
    EXPECT_TRUE(b->currentState().endsWith(QLatin1String("AndSelected")));
    b->setEnabled(false);
    EXPECT_EQ(b->currentState(), QStringLiteral("disabledAndSelected"));
    tapAt(QPointF(40, 40));
    EXPECT_TRUE(b->selected()) << "a disabled button ignores taps";
}

TEST_F(SkinsTest, ScrollBarStates) {
    auto* bar = stage(std::make_unique<UIScrollBar>(Qt::Horizontal), QPointF(20, 20));
    bar->setSize(200, 11);
    bar->setPageSize(50);
    bar->setValue(0);
    QImage image = render(QRectF(20, 20, 200, 11));
    // At value 0 the thumb sits at the left end, so (10, 5) falls on it.
    const int thumbAlpha = alphaAt(image, 10, 5);
    EXPECT_GT(thumbAlpha, 200) << "thumb over the track";
    const uint thumbUp = rgbAt(image, 10, 5);
    bar->thumb()->setForcedState(QStringLiteral("down"));
    const uint thumbDown = rgbAt(render(QRectF(20, 20, 200, 11)), 10, 5);
    EXPECT_GT(thumbDown & 0xFF, thumbUp & 0xFF) << "lighter while held";
    bar->thumb()->setForcedState(QString());

    // Disabled and inactive both halve the opacity. They differ in the thumb, which stays visible
    // but empty when disabled and is hidden when inactive.
    bar->setSkinState(QStringLiteral("disabled"));
    EXPECT_DOUBLE_EQ(bar->opacity(), 0.5);
    EXPECT_TRUE(bar->thumb()->isVisible());
    EXPECT_TRUE(bar->thumb()->graphics().isEmpty()) << "a disabled thumb draws nothing";
    bar->setSkinState(QStringLiteral("inactive"));
    EXPECT_DOUBLE_EQ(bar->opacity(), 0.5);
    EXPECT_FALSE(bar->thumb()->isVisible());
    bar->setSkinState(QStringLiteral("normal"));
    EXPECT_DOUBLE_EQ(bar->opacity(), 1);
    EXPECT_TRUE(bar->thumb()->isVisible());

    auto changes = listen(bar, PlatformEvents::CHANGE);
    // This is 180 along a bar 200 long, beyond the thumb, so the value moves by one page, from 0
    // to 50.
    tapAt(QPointF(200, 25));
    EXPECT_EQ(changes->count, 1);
    EXPECT_DOUBLE_EQ(bar->value(), 50) << "a tap on the track pages";
    const double before = bar->value();
    // The grab point is worked out only now, because paging has moved the thumb.
    const QPointF grab = bar->thumb()->mapToScene(bar->thumb()->boundingRect().center());
    pressAt(grab);
    moveTo(grab + QPointF(30, 0));
    releaseAt(grab + QPointF(30, 0));
    EXPECT_GT(bar->value(), before);
}

} // namespace zorv::test
