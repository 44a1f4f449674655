/*
 * Feeds XML elements to a list row and checks which text its label shows, then how the label
 * follows the row's size and selection. Rows are built directly, without a scene, because these
 * values can be read from the row itself.
 */
#include "ui/ButtonListItemRender.h"

#include "model/AppScaleValue.h"
#include "platform/Xml.h"

#include <gtest/gtest.h>

using namespace zorv;

namespace {

// The parse result is used unchecked, so the text passed in must be well-formed XML.
QDomElement element(const QString& xml) {
    return Xml::parse(xml).value().documentElement();
}

TEST(ButtonListItemRenderTest, ShowsTheNameOrElseTheTitle) {
    struct Case {
        QString xml;
        QString shown;
    };
    // Having a name attribute decides, not its value: an empty name shows an empty label and the
    // title is not used. Markers in a title stay visible here.
    const Case cases[] = {
        {"<category name=\"Business\"><title>ignored</title></category>", "Business"},
        {"<category name=\"\"><title>Not this</title></category>", ""},
        {"<slide><title>Quarterly !!results!!</title></slide>", "Quarterly !!results!!"},
        {"<slide><title/></slide>", "Title is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        ButtonListItemRender row;
        row.setData(element(c.xml));
        EXPECT_EQ(row.labelDisplay()->text(), c.shown);
        EXPECT_EQ(row.labelDisplay()->color(), ButtonListItemRender::TEXT_COLOR);
    }
}

TEST(ButtonListItemRenderTest, AnElementWithNeitherKeepsThePreviousTextAndSelectionShowsFully) {
    ButtonListItemRender row;
    row.setData(element("<chart name=\"Pie\"/>"));
    // This element has neither a name nor a title, so the label is left as "Pie".
    row.setData(element("<chart kind=\"bar\"/>"));
    EXPECT_EQ(row.labelDisplay()->text(), QStringLiteral("Pie"));

    EXPECT_DOUBLE_EQ(row.height(),
                     AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_10);
    row.setWidth(300);
    EXPECT_DOUBLE_EQ(row.labelDisplay()->width(), 300 - AppScaleValue::INT_PAD_20);
    EXPECT_DOUBLE_EQ(row.labelDisplay()->height(), row.height() - AppScaleValue::INT_PAD_1);
    EXPECT_DOUBLE_EQ(row.labelDisplay()->x(), AppScaleValue::INT_PAD_10);
    EXPECT_DOUBLE_EQ(row.labelDisplay()->opacity(), 0.6);
    row.setSelected(true);
    EXPECT_DOUBLE_EQ(row.labelDisplay()->opacity(), 1.0);
    // Pressing and hovering must not dim a selected row.
    row.setPressed(true);
    row.setHovered(true);
    EXPECT_DOUBLE_EQ(row.labelDisplay()->opacity(), 1.0);
}

} // namespace
