/*
 * Checks how style declarations are looked up by name, how single values are read from them and
 * how they become a text format. A declaration is an optional map, and the tests keep apart a
 * missing declaration, a missing key and a null value. The last test goes through the names the
 * application uses and checks that each has a usable declaration.
 */
#include "UiTestSupport.h"
#include "ui/ButtonSkin.h"

namespace zorv::test {

class StyleLookupTest : public UiTest {};

TEST_F(StyleLookupTest, MissingKeysReadZeroAndMissingDeclarationsReadNull) {
    StyleRegistry::instance().loadText(
        QStringLiteral(".lookupCase { fontSize: 12; nothing: \"\"; }"));
    StyleObject decl = ComponentsUtils::getStyleObject(QStringLiteral("lookupCase"));
    ASSERT_TRUE(decl.has_value());
    // The key is now present but holds a null value, which has to read the same as a key that is
    // absent.
    decl->insert(QStringLiteral("nulled"), QVariant());
    EXPECT_EQ(ComponentsUtils::getStyleObjectValue(decl, QStringLiteral("fontSize")).toDouble(),
              12);
    // Both cases give the integer 0, so callers can calculate with the result without checking it
    // first.
    EXPECT_EQ(ComponentsUtils::getStyleObjectValue(decl, QStringLiteral("absent")), QVariant(0));
    EXPECT_EQ(ComponentsUtils::getStyleObjectValue(decl, QStringLiteral("nulled")), QVariant(0));

    const StyleObject none = ComponentsUtils::getStyleObject(QStringLiteral("noSuchStyle"));
    EXPECT_FALSE(none.has_value());
    // Without a declaration the result is an invalid QVariant and not 0, so an unknown style can
    // be told from a missing key.
    EXPECT_FALSE(ComponentsUtils::getStyleObjectValue(none, QStringLiteral("fontSize")).isValid());
}

TEST_F(StyleLookupTest, TextFormatFollowsTheValueRules) {
    struct Case {
        QVariant size, weight, color, align;
        int wantSize;
        bool wantBold;
        uint wantColor;
        QString wantAlign;
    };
    // Sizes lose their fraction, 10.5 becoming 10. A weight of 1 or true means bold, but the word
    // bold does not. A colour may be a number or text starting with 0x, and an alignment that is
    // empty or 0 falls back to center.
    const Case cases[] = {
        {10.5, 1, 0xFF0000u, QStringLiteral("left"), 10, true, 0xFF0000, QStringLiteral("left")},
        {14, QStringLiteral("bold"), QStringLiteral("#000000"), QString(), 14, false, 0,
         QStringLiteral("center")},
        {18, true, QStringLiteral("0x00FF00"), 0, 18, true, 0x00FF00, QStringLiteral("center")},
        {22, 0, 0x123456u, QStringLiteral("right"), 22, false, 0x123456, QStringLiteral("right")},
    };
    for (const Case& c : cases) {
        QVariantMap style{{QStringLiteral("fontSize"), c.size},
                          {QStringLiteral("fontWight"), c.weight},
                          {QStringLiteral("color"), c.color},
                          {QStringLiteral("textAlign"), c.align}};
        const TextFormat f = ComponentsUtils::getTextFromatFromStyleObject(style);
        EXPECT_EQ(f.size, c.wantSize);
        EXPECT_EQ(f.bold, c.wantBold);
        EXPECT_EQ(f.color, c.wantColor);
        EXPECT_EQ(f.align, c.wantAlign);
        EXPECT_EQ(f.font, QStringLiteral("ZorvFontFalse"));
        EXPECT_FALSE(f.italic.has_value());
        EXPECT_FALSE(f.underline.has_value());
    }
    // No declaration gives a default format, whereas an empty map still gets a font, chosen by the
    // universal mode.
    EXPECT_EQ(ComponentsUtils::getTextFromatFromStyleObject(std::nullopt), TextFormat{});

    ManageModel::instance().objTheme.setUniversalMode(true);
    EXPECT_EQ(ComponentsUtils::getTextFromatFromStyleObject(QVariantMap{}).font,
              QStringLiteral("Helvatica"));
}

TEST_F(StyleLookupTest, EveryNamedDeclarationExistsWithAFontSize) {
    QStringList names = AppScaleValue::scaledStyleNames();
    names << QStringLiteral("normalTitle");
    for (const QString& name : names) {
        const StyleObject decl = ComponentsUtils::getStyleObject(name);
        // The assertion stops the test here because the lines below read through the optional,
        // which must hold a value.
        ASSERT_TRUE(decl.has_value()) << name.toStdString();
        EXPECT_GT(ComponentsUtils::real(decl->value(QStringLiteral("fontSize"))), 0)
            << name.toStdString();
        const QString skin = decl->value(QStringLiteral("skinClass")).toString();
        // Naming a skin is optional, but a name that is given must be one ButtonSkin knows.
        if (!skin.isEmpty()) {
            EXPECT_TRUE(ButtonSkin::knownSkins().contains(skin)) << name.toStdString();
        }
    }
    // Skinned buttons name their skin; the light widgets' styles carry fontWight.
    for (const char* skinned : {"iconButtonSkin", "menuSelectionButtonSkin", "dropDownButtonSkin"})
        EXPECT_TRUE(ComponentsUtils::getStyleObject(QLatin1String(skinned))
                        ->contains(QStringLiteral("skinClass")));
    for (const char* light : {"plain14", "buttonTextStyle", "defaultSpriteButtonStyle"})
        EXPECT_TRUE(ComponentsUtils::getStyleObject(QLatin1String(light))
                        ->contains(QStringLiteral("fontWight")));
}

} // namespace zorv::test
