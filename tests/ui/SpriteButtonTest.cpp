/*
 * Puts styled buttons in a scene, drives them with simulated presses and checks pixels, item
 * positions and style values. The fixture loads two style declarations before each test, and
 * makeButton stages a button, names its style and sizes it. Renders start at the button's scene
 * position, so a pixel in the image has the same coordinates as a point in the button. The cases
 * go from corner shape and held look through caption and icon layout to what a button gives up
 * when it leaves the scene.
 */
#include "ui/SpriteButton.h"

#include "UiTestSupport.h"
#include "ui/BitmapIcon.h"
#include "ui/IconParser.h"
#include "ui/SpriteTextFeild.h"

namespace zorv::test {

class SpriteButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // testFace declares a downColor, so a press turns it from blue to red. testNoHeld leaves
        // out downColor, downBorderAlpha and fontDownColor, so that a press on it has to use the
        // fallbacks.
        StyleRegistry::instance().loadText(QStringLiteral(
            ".testFace { backgroundColor: 0x0000FF; backgroundAlpha: 1; downColor: 0xFF0000; "
            "selectionAlpha: 1; cornerRadius: 0; fontSize: 14; color: 0x000000; }"
            ".testNoHeld { backgroundColor: 0x00FF00; backgroundAlpha: 1; borderVisible: true; "
            "stroke: 2; borderColor: 0x000000; borderAlpha: 1; fontSize: 14; }"));
    }
    // The returned pointer does not own the button. A test that takes the button out of the scene
    // has to delete it itself.
    SpriteButton* makeButton(const QString& style, double w, double h, QPointF pos = {20, 20}) {
        auto* b = stage(std::make_unique<SpriteButton>(), pos);
        b->setStyleName(style);
        b->setSize(w, h);
        return b;
    }
    // The icon is a plain opaque square, so its size is known exactly and the expected positions
    // can be worked out by hand.
    static std::unique_ptr<IconItem> square(int side) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        return std::make_unique<BitmapIcon>(image);
    }
};

TEST_F(SpriteButtonTest, CornerRadiiFromANumberOrAList) {
    auto* tabs = makeButton(QStringLiteral("testFace"), 100, 40);
    tabs->setStyle(QStringLiteral("cornerRadius"), QStringLiteral("10,10,0,0"));
    // The area is two units larger than the button each way, so the right and bottom edges fall
    // inside the image. With radius 10 the pixel at 1,1 lies about 12 units from the arc centre at
    // 10,10 and so outside the curve.
    QImage image = render(QRectF(20, 20, 102, 42));
    EXPECT_LT(alphaAt(image, 1, 1), 40) << "top-left rounded";
    EXPECT_LT(alphaAt(image, 99, 1), 40) << "top-right rounded";
    EXPECT_GT(alphaAt(image, 1, 39), 200) << "bottom-left square";
    EXPECT_GT(alphaAt(image, 99, 39), 200) << "bottom-right square";

    // A single value rounds all four corners, whether it comes as a number or as text. At radius 6
    // the arc just grazes the pixel at 1,1, about 6.4 units from the arc centre at 6,6, so the
    // limit is a low alpha and not zero.
    for (const QVariant& six : {QVariant(6), QVariant(QStringLiteral("6"))}) {
        tabs->setStyle(QStringLiteral("cornerRadius"), six);
        image = render(QRectF(20, 20, 102, 42));
        for (QPoint corner : {QPoint(1, 1), QPoint(99, 1), QPoint(1, 39), QPoint(99, 39)})
            EXPECT_LT(alphaAt(image, corner.x(), corner.y()), 40);
        EXPECT_GT(alphaAt(image, 4, 4), 200);
    }
}

TEST_F(SpriteButtonTest, HeldFaceAndTheEndOfAPressOutside) {
    auto* b = makeButton(QStringLiteral("testFace"), 100, 40);
    b->setLabel(QStringLiteral("Go"));
    // Column 5 is close to the left edge, so the sample shows the face and not the centred
    // caption.
    EXPECT_EQ(rgbAt(render(QRectF(20, 20, 100, 40)), 5, 20), 0x0000FFu);
    pressAt(QPointF(30, 30));
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(rgbAt(render(QRectF(20, 20, 100, 40)), 5, 20), 0xFF0000u);
    // Listening starts after the press, so the count covers only what the release and the later
    // tap send. The button spans 20 to 120 by 20 to 60, which puts 400,300 well outside it.
    auto clicks = listen(b, PlatformEvents::CLICK);
    moveTo(QPointF(400, 300));
    releaseAt(QPointF(400, 300));
    EXPECT_FALSE(b->isPressed()) << "a press ending outside restores the resting look";
    EXPECT_EQ(rgbAt(render(QRectF(20, 20, 100, 40)), 5, 20), 0x0000FFu);
    EXPECT_EQ(clicks->count, 0);

    // The point is the middle of the button, 20 + 100 / 2 by 20 + 40 / 2, which is where the
    // caption is centred.
    tapAt(QPointF(70, 40)); // on the caption
    EXPECT_EQ(clicks->count, 1) << "a tap on the caption reaches the button's owner";
    EXPECT_FALSE(b->isPressed());
}

TEST_F(SpriteButtonTest, StyleWithoutAHeldLookKeepsTheRestingFace) {
    auto* b = makeButton(QStringLiteral("testNoHeld"), 100, 40);
    b->setLabel(QStringLiteral("Hold"));
    // With no downColor declared, the lookup answers with the declared backgroundColor, so the
    // held face looks like the resting one.
    EXPECT_EQ(b->style(QStringLiteral("downColor")).toUInt(), 0x00FF00u);
    pressAt(QPointF(25, 25));
    QImage held = render(QRectF(20, 20, 102, 42));
    EXPECT_EQ(rgbAt(held, 20, 20), 0x00FF00u);
    EXPECT_LT(alphaAt(held, 0, 20), 200) << "the border goes while held without downBorderAlpha";
    UITextField* caption = b->captionField()->txtLabel();
    // rgb() returns a value with full alpha in its top byte, so the mask is needed before
    // comparing with a plain colour.
    EXPECT_EQ(caption->charFormatAt(1).foreground().color().rgb() & 0xFFFFFF, 0u)
        << "no fontDownColor: black";
    releaseAt(QPointF(25, 25));
    const QImage rest = render(QRectF(20, 20, 102, 42));
    EXPECT_EQ(alphaAt(rest, 0, 20), 255) << "border back at rest";
    EXPECT_TRUE(near(rgbAt(rest, 0, 20), 0, 20));

    // An override of backgroundColor changes the resting face only. The held colour was taken from
    // the declaration, so it stays 0x00FF00 while the button rests in 0xFFFF00.
    b->setStyle(QStringLiteral("backgroundColor"), 0xFFFF00u);
    EXPECT_EQ(rgbAt(render(QRectF(20, 20, 100, 40)), 20, 20), 0xFFFF00u);
    pressAt(QPointF(25, 25));
    EXPECT_EQ(rgbAt(render(QRectF(20, 20, 100, 40)), 20, 20), 0x00FF00u)
        << "the held face keeps the declaration's colour";
    releaseAt(QPointF(25, 25));
}

TEST_F(SpriteButtonTest, EmptyStyleNameReadsPlain14AndCaptionsAppearOnFirstText) {
    auto* b = makeButton(QString(), 120, 40);
    // An empty style name does not leave the button unstyled: its values are those of plain14.
    EXPECT_EQ(b->style(QStringLiteral("fontSize")),
              ComponentsUtils::getStyleObject(QStringLiteral("plain14"))
                  ->value(QStringLiteral("fontSize")));
    // An empty label creates no caption field, so captionField() can be null and callers have to
    // check it. The field is made when the first real text arrives.
    b->setLabel(QString());
    EXPECT_EQ(b->captionField(), nullptr);
    b->setLabel(QStringLiteral("Local"));
    SpriteTextFeild* caption = b->captionField();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->editable());
    EXPECT_DOUBLE_EQ(caption->x(), (120 - caption->width()) / 2);
    EXPECT_DOUBLE_EQ(caption->y(), (40 - caption->height()) / 2);
}

TEST_F(SpriteButtonTest, IconPlacementMaths) {
    ZorvModel::instance().isPhone = true;
    struct Case {
        QString placement;
        QString label;
    };
    // Each case sets the icon first, then the placement and the label, so the positions are right
    // only if the layout follows the later changes too. The sums count the icon as 20 units in a
    // 160 by 60 button.
    for (const Case& c :
         {Case{QStringLiteral("left"), QString()},
          Case{QStringLiteral("left"), QStringLiteral("Share")},
          Case{QStringLiteral("right"), QStringLiteral("Category")},
          Case{QStringLiteral("center"), QString()}, Case{QStringLiteral("bottom"), QString()},
          Case{QStringLiteral("top"), QStringLiteral("Crop")}}) {
        auto* b = makeButton(QStringLiteral("defaultSpriteButtonStyle"), 160, 60);
        b->setIcon(square(20));
        b->setStyle(QStringLiteral("iconPlacement"), c.placement);
        b->setLabel(c.label);
        QGraphicsObject* icon = b->iconHolder();
        ASSERT_NE(icon, nullptr);
        SpriteTextFeild* caption = b->captionField();
        const QString what = c.placement + QLatin1Char('/') + c.label;
        // Without a caption the icon is centred even for left: (160 - 20) / 2 = 70 and (60 - 20) /
        // 2 = 20.
        if (c.placement == QLatin1String("left") && c.label.isEmpty()) {
            EXPECT_DOUBLE_EQ(icon->x(), 70) << what.toStdString();
            EXPECT_DOUBLE_EQ(icon->y(), 20);
        } else if (c.placement == QLatin1String("left")) {
            // Icon and caption are centred as one run with no gap between them. For a caption 50
            // wide the icon would start at 45 and the caption at 65.
            EXPECT_DOUBLE_EQ(icon->x(), (160 - 20 - caption->width()) / 2) << what.toStdString();
            EXPECT_DOUBLE_EQ(caption->x(), icon->x() + 20);
        } else if (c.placement == QLatin1String("right")) {
            // Here the two are pushed apart: the icon ends 10 short of the right edge, at x 130,
            // and the caption starts 10 from the left.
            EXPECT_DOUBLE_EQ(icon->x(), 160 - 20 - 10);
            EXPECT_DOUBLE_EQ(caption->x(), 10);
        } else if (c.placement == QLatin1String("center")) {
            EXPECT_DOUBLE_EQ(icon->x(), 70);
            EXPECT_DOUBLE_EQ(icon->y(), 20);
        } else if (c.placement == QLatin1String("bottom")) {
            // The icon sits flush with the bottom edge, 60 - 20 = 40, with no margin.
            EXPECT_DOUBLE_EQ(icon->y(), 40);
        } else {
            // The icon takes 5 to 25, and the caption starts from 35 plus half of the space left
            // over. For a caption 11 high that is 35 + (60 - 5 - 20 - 11 - 20) / 2 = 37; one
            // taller than 15 moves above 35.
            EXPECT_DOUBLE_EQ(icon->y(), 5);
            EXPECT_DOUBLE_EQ(caption->y(),
                             5 + 20 + 10 + (60 - 5 - 20 - caption->height() - 20) / 2);
        }
    }
}

TEST_F(SpriteButtonTest, TabletsShowIconsAsBitmapsPhonesAsScaledDrawings) {
    AppScaleValue::scaleMetrics(1, 1.5);
    auto* tablet = makeButton(QStringLiteral("defaultSpriteButtonStyle"), 60, 60);
    tablet->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_help"), true));
    // The cast tells the two forms apart: iconHolder() is a UIView around a bitmap on tablets and
    // the IconItem itself on phones.
    auto* holder = qobject_cast<UIView*>(tablet->iconHolder());
    ASSERT_NE(holder, nullptr) << "a bitmap view";
    EXPECT_EQ(holder->width(), 36);
    EXPECT_EQ(holder->height(), 36);

    ZorvModel::instance().isPhone = true;
    auto* phone = makeButton(QStringLiteral("defaultSpriteButtonStyle"), 60, 60, {100, 20});
    phone->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_help")));
    auto* icon = qobject_cast<IconItem*>(phone->iconHolder());
    ASSERT_NE(icon, nullptr);
    // The drawing hangs directly on the button, and its enlargement is held in the item's scale,
    // not in its size.
    EXPECT_EQ(icon->parentItem(), phone);
    EXPECT_DOUBLE_EQ(icon->scale(), 1.5);
}

TEST_F(SpriteButtonTest, LeavingTheStageTakesTheKeyboardFocus) {
    // The focus is put on another widget that stays in the scene. Qt would clear the focus by
    // itself only if the removed item held it, so a null focus item here has to come from the
    // button's own leaving.
    auto* field = stage(std::make_unique<SpriteTextFeild>(), QPointF(300, 20));
    field->setSize(120, 40);
    auto* b = makeButton(QStringLiteral("defaultSpriteButtonStyle"), 100, 40);
    b->setLabel(QStringLiteral("Delete"));
    scene->setFocusItem(field->txtLabel());
    ASSERT_EQ(scene->focusItem(), field->txtLabel());
    scene->removeItem(b);
    EXPECT_EQ(scene->focusItem(), nullptr);
    EXPECT_TRUE(b->isReleased());
    EXPECT_EQ(b->captionField(), nullptr);
    EXPECT_FALSE(b->styleObject().has_value());
    // removeItem hands ownership back to the caller, so the test deletes the button.
    delete b;
}

} // namespace zorv::test
