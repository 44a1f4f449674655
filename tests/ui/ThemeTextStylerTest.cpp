/*
 * Styles text fields from a small built-in theme and reads the result back one character at a
 * time. Text between "!!" markers must take the highlight colour, the rest the normal colour, and
 * the markers must vanish without a change event. The first test applies the normal style and then
 * the highlight style to one field; the second shows what remains when there is no theme element.
 */
#include "ui/ThemeTextStyler.h"

#include "UiTestSupport.h"
#include "ui/UITextField.h"

#include <QDomDocument>
#include <QTextDocument>

namespace zorv::test {

class ThemeTextStylerTest : public UiTest {
protected:
    // The document is a member, so the tree behind the returned element lives as long as the test.
    QDomElement theme() {
        m_doc.setContent(QStringLiteral(
            "<theme><title fontSize=\"65\" textAlign=\"center\"><highlight fontSize=\"70\"/>"
            "<sequences><sequence1 normalColor=\"0x0000FF\" highLightColor=\"0xFF0000\"/>"
            "</sequences></title></theme>"));
        return m_doc.documentElement();
    }
    // The mask drops the alpha byte: opaque blue reads as 0xFF0000FF and compares as 0x0000FF.
    static uint colourAt(UITextField* f, int i) {
        return f->charFormatAt(i).foreground().color().rgb() & 0xFFFFFF;
    }
    QDomDocument m_doc;
};

TEST_F(ThemeTextStylerTest, MarkersSplitNormalAndHighlightedRuns) {
    ZorvModel::instance().normalFont = QStringLiteral("ZorvFontFalse");
    ZorvModel::instance().highLightFont = QStringLiteral("Helvatica");
    auto* field = stage(std::make_unique<UITextField>());
    field->setWidth(400);
    field->setHeight(10);
    field->setText(QStringLiteral("A!!B!!C"));
    // Listening starts after setText, so the count covers nothing but the styling calls.
    auto changes = listen(field, PlatformEvents::CHANGE);
    const QDomElement t = theme();
    ASSERT_TRUE(ThemeTextStyler::applyNormalStyle(t, field, 0));
    ASSERT_TRUE(ThemeTextStyler::applyHighLightStyle(t, field, 0));
    // Seven characters become three, so indexes 0, 1 and 2 are A, B and C, and B alone stood
    // between markers.
    EXPECT_EQ(field->text(), QStringLiteral("ABC"));
    EXPECT_EQ(colourAt(field, 0), 0x0000FFu);
    EXPECT_EQ(colourAt(field, 1), 0xFF0000u);
    EXPECT_EQ(colourAt(field, 2), 0x0000FFu);
    EXPECT_GE(field->height(), 60) << "grown to its text";
    EXPECT_TRUE(field->embedFonts());
    EXPECT_EQ(changes->count, 0) << "styling is not an edit";

    field->setText(QStringLiteral("point"));
    // With the last argument true the size comes out as 59, below the theme's 65.
    ASSERT_TRUE(ThemeTextStyler::applyNormalStyle(t, field, 0, true));
    EXPECT_EQ(field->charFormatAt(0).property(QTextFormat::FontPixelSize).toInt(), 59);

    // This switch sits in a singleton; the fixture's TearDown turns it off again.
    ManageModel::instance().objTheme.setUniversalMode(true);
    ThemeTextStyler::applyNormalStyle(t, field, 0);
    EXPECT_FALSE(field->embedFonts()) << "device fonts in the universal font mode";
}

TEST_F(ThemeTextStylerTest, WithoutAThemeOnlyTheMarkersGo) {
    auto* field = stage(std::make_unique<UITextField>());
    // A null element brings no colours, so the red of the default format has to survive the
    // removal of the markers.
    TextFormat red;
    red.color = 0xFF0000;
    red.size = 20;
    field->setDefaultTextFormat(red);
    field->setText(QStringLiteral("!!Welcome!!"));
    ASSERT_TRUE(ThemeTextStyler::applyHighLightStyle(QDomElement(), field));
    EXPECT_EQ(field->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(colourAt(field, 3), 0xFF0000u);
    // A missing field and an empty text both give false, as there is nothing to style.
    EXPECT_FALSE(ThemeTextStyler::applyHighLightStyle(QDomElement(), nullptr));
    field->setText(QString());
    EXPECT_FALSE(ThemeTextStyler::applyHighLightStyle(QDomElement(), field));
}

} // namespace zorv::test
