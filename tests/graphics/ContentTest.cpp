/*
 * Checks the rules for editing slide content held as XML: assets, pictures, charts, diagrams,
 * tables and the slide outline, plus the settings a chart view takes from that XML. The tests
 * mostly parse a small fragment, call static helpers that change its DOM nodes in place, then read
 * attributes or compare the whole element as canonical text. Element handles share their nodes, so
 * a handle taken before a call sees that call's changes. Steps within a test build on one another,
 * so moving or removing one changes what later expectations should see.
 */
#include "CanonicalXml.h"
#include "graphics/ChartConstants.h"
#include "graphics/ZorvChartBase.h"
#include "graphics/content/ChartCatalogue.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/ContentText.h"
#include "graphics/content/DiagramLibrary.h"
#include "graphics/content/ImageElement.h"
#include "graphics/content/OutlineContent.h"
#include "graphics/content/SlideAssets.h"
#include "graphics/content/TableElement.h"
#include "platform/Xml.h"

#include <gtest/gtest.h>

using namespace zorv;

namespace {

// Elements returned here outlive the call, but an element alone does not keep its document alive.
// The static list holds a handle to each parsed document until the program ends, so
// ownerDocument() and later edits keep working. Appending shares the tree and does not copy it, so
// callers edit the very nodes that were parsed.
QDomElement parse(const QString& xml) {
    static QList<QDomDocument> keep;
    auto r = Xml::parse(xml);
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    keep.append(r.value());
    return r.value().documentElement();
}

// Attributes come out sorted by name, so an expected string has to list them alphabetically
// whatever order the code under test sets them in.
QString compact(const QDomNode& n) {
    return canonicalXml(n);
}

// Flattens the slides into one line per outline row, with points indented by two spaces. That
// indent is what tells a title from a point in the expected lists.
QStringList outline(const QDomElement& root) {
    QStringList rows;
    for (const auto& row : OutlineContent::rows(root))
        rows << (row.isTitle()
                     ? OutlineContent::title(row.slide)
                     : QStringLiteral("  ") + OutlineContent::pointText(row.slide, row.pointIndex));
    return rows;
}

} // namespace

TEST(SlideAssets, FirstKindPresentAndDeletionOrder) {
    QDomElement slide = parse(
        "<slide type='content'><title/><table/><charts chartType='nonDataChart'/><image/></slide>");
    // The image is last in the slide and is still the one reported, so kind decides and not
    // document order.
    EXPECT_EQ(SlideAssets::slideAsset(slide).tagName(), "image");
    EXPECT_EQ(SlideAssets::assetKind(slide), "image");
    ASSERT_TRUE(SlideAssets::deleteAsset(slide));
    EXPECT_EQ(SlideAssets::slideAsset(slide).tagName(), "charts");
    // For a charts element the kind is its chartType value, where an image gives its tag name.
    EXPECT_EQ(SlideAssets::assetKind(slide), "nonDataChart");
    ASSERT_TRUE(SlideAssets::deleteAsset(slide)); // the table goes before the charts
    // The reporting order and the deletion order differ: with a table and charts both present,
    // charts is the reported asset but the table was deleted first. Only the charts element is
    // left now.
    EXPECT_EQ(SlideAssets::deletionTarget(slide).tagName(), "charts");
    QDomElement top = parse("<slide type='top'><title/></slide>");
    QDomDocument doc = top.ownerDocument();
    // A slide of type top refuses an asset, while the empty content slide below takes one.
    EXPECT_FALSE(SlideAssets::appendAsset(top, TableElement::create(doc)));
    QDomElement content = parse("<slide type='content'><title/><points/></slide>");
    QDomDocument cdoc = content.ownerDocument();
    ASSERT_TRUE(SlideAssets::appendAsset(content, TableElement::create(cdoc)));
    EXPECT_EQ(content.lastChildElement().tagName(), "table");
    // The slide already holds the table appended above, so a second asset is turned down even
    // though it is of another kind.
    EXPECT_FALSE(SlideAssets::appendAsset(content, ImageElement::create(cdoc, "p")));
}

TEST(ImageElement, ItemsReadAndWritten) {
    QDomDocument doc;
    QDomElement image = ImageElement::create(doc, ImageElement::picturePath("_QVRN_abc"));
    EXPECT_EQ(compact(image), "<image><path>Pictures/_QVRN_abc.png</path></image>");
    // Captions are cut at 40 characters, so 50 go in and 40 are stored.
    ImageElement::setCaption(image, QString(50, 'x'));
    EXPECT_EQ(ImageElement::caption(image).size(), 40);
    // This wording counts as a prompt, so a caption holding it is treated as nothing to show.
    ImageElement::setCaption(image, "Enter Text");
    EXPECT_FALSE(ImageElement::hasShownCaption(image));
    ImageElement::setStockArt(image, false);
    EXPECT_EQ(image.attribute("type"), "nonStockArt");
    ImageElement::setRotation(image, -33.75);
    // The attribute keeps the fraction, but reading whole degrees cuts toward zero: -33.75 gives
    // -33, where rounding down would give -34.
    EXPECT_EQ(image.attribute("rotation"), "-33.75");
    EXPECT_EQ(ImageElement::rotationDegrees(image), -33);
    ImageElement::setClip(image, QRectF(1.5, 2, 30, 40.25));
    EXPECT_EQ(image.attribute("clip"), "1.5,2,30,40.25");
    const QSizeF picture(100, 40);
    // The clip is limited to the picture on reading. Its top is 2 and its height 40.25, which
    // would end at 42.25 in a picture 40 high, so the height becomes 40 - 2 = 38. The stored
    // attribute is not what changes.
    EXPECT_EQ(ImageElement::clip(image, picture), QRectF(1.5, 2, 30, 38));
    // Cases that give no clip: three numbers, a zero width, a negative width, text, an empty
    // value, and a left edge of 100 that leaves nothing of a picture 100 wide.
    for (const char* bad : {"1,2,3", "1,2,0,5", "1,2,-4,5", "a,b,c,d", "", "100,0,5,5"}) {
        image.setAttribute("clip", bad);
        EXPECT_FALSE(ImageElement::clip(image, picture)) << bad;
    }
    image.setAttribute("filter", "Emboss, Sharpen");
    // The list is split at the comma without trimming, so the second name keeps its leading space.
    EXPECT_EQ(ImageElement::filters(image), (QStringList{"Emboss", " Sharpen"}));
    ImageElement::reset(image);
    // Reset writes a rotation of 0 and does not drop the attribute, while the filters read back as
    // empty.
    EXPECT_EQ(image.attribute("rotation"), "0");
    EXPECT_TRUE(ImageElement::filters(image).isEmpty());
    EXPECT_EQ(ImageElement::clipPartCount(image), 0);
}

TEST(ChartsElement, DataChartTemplateInOrder) {
    const QDomElement row =
        parse("<charts index='3' chartName='chart3Dbarhorizontal' chartType='normalChart'"
              " chartAlign='horizontal' valueAlignment='center' name='Column Chart'/>");
    QDomDocument doc;
    // The catalogue row supplies chartName, chartType and chartAlign, and its valueAlignment
    // arrives as chartTextAlign. The row's index and name are not carried over, as the full
    // attribute list below shows.
    QDomElement charts = ChartsElement::createDataChart(doc, row, "Comparison");
    QStringList names;
    for (int i = 0; i < charts.attributes().count(); ++i)
        names << charts.attributes().item(i).nodeName();
    // A DOM attribute map has no promised order, so the names are sorted before they are compared.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{"caption", "chartAlign", "chartCategory", "chartName", "chartSource",
                           "chartTextAlign", "chartTitle", "chartType", "chartXAxis", "chartYAxis",
                           "format", "maxChartValue", "minChartValue", "prefix", "suffix"}));
    EXPECT_EQ(charts.attribute("format"), "1,000");
    EXPECT_EQ(charts.attribute("maxChartValue"), "100");
    EXPECT_EQ(charts.attribute("minChartValue"), "0");
    EXPECT_EQ(charts.attribute("chartAlign"), "horizontal");
    EXPECT_EQ(charts.attribute("chartTextAlign"), "center");
    EXPECT_EQ(charts.attribute("chartCategory"), "Comparison");
    // attribute() also returns an empty string for a missing attribute, so hasAttribute is needed
    // to show that prefix is present and empty.
    EXPECT_TRUE(charts.attribute("prefix").isEmpty() && charts.hasAttribute("prefix"));
    const QDomElement first = ChartsElement::items(charts).first();
    EXPECT_EQ(first.attribute("caption"), "caption");
    EXPECT_EQ(first.attribute("color"), "0xB8CF36");
    QStringList values;
    for (const auto& item : ChartsElement::items(charts)) {
        values << item.attribute("value");
        // Only the range of xValue is checked, from 20 up to but not including 80. A missing or
        // unreadable value converts to 0 and fails the lower bound.
        const double x = item.attribute("xValue").toDouble();
        EXPECT_GE(x, 20);
        EXPECT_LT(x, 80);
    }
    EXPECT_EQ(values, (QStringList{"40", "30", "60", "50", "80", "70"}));
}

TEST(ChartsElement, AxisWideningIntervalsAndAxisLine) {
    QDomElement negative = parse("<charts maxChartValue='100' minChartValue='0'><chart "
                                 "value='-5'/><chart value='-2'/></charts>");
    ChartsElement::widenAxisLimits(negative);
    // Limits only move outward. The values -5 and -2 pull the minimum down to -5, while the
    // maximum stays at 100 although no value comes near it.
    EXPECT_EQ(negative.attribute("maxChartValue"), "100");
    EXPECT_EQ(negative.attribute("minChartValue"), "-5");
    QDomElement big = parse("<charts maxChartValue='10' minChartValue='0'><chart "
                            "value='250.5'/><chart value='x'/></charts>");
    ChartsElement::widenAxisLimits(big);
    // 250.5 raises the maximum of 10 with its fraction intact, and the unreadable value x leaves
    // the minimum at 0.
    EXPECT_EQ(big.attribute("maxChartValue"), "250.5");
    EXPECT_EQ(big.attribute("minChartValue"), "0");
    QDomElement absent = parse("<charts><chart value='-5'/><chart value='500'/></charts>");
    ChartsElement::widenAxisLimits(absent);
    // Limits that are not there are not created, even with values of -5 and 500.
    EXPECT_FALSE(absent.hasAttribute("maxChartValue"));
    EXPECT_FALSE(absent.hasAttribute("minChartValue"));

    // A missing attribute gives a result that tests as false. A fraction is cut, so 7.9 becomes 7,
    // and an empty attribute counts as 0.
    EXPECT_FALSE(ChartsElement::intervalCount(parse("<charts/>")));
    EXPECT_EQ(ChartsElement::intervalCount(parse("<charts intervalCount='7.9'/>")), 7);
    EXPECT_EQ(ChartsElement::intervalCount(parse("<charts intervalCount=''/>")), 0);
    // The axis line shows unless the attribute is exactly false; a missing attribute and the value
    // no both leave it on.
    for (const char* v :
         {"<charts/>", "<charts showAxisLine='true'/>", "<charts showAxisLine='no'/>"})
        EXPECT_TRUE(ChartsElement::showAxisLine(parse(v))) << v;
    EXPECT_FALSE(ChartsElement::showAxisLine(parse("<charts showAxisLine='false'/>")));
    EXPECT_EQ(ChartsElement::format(parse("<charts format=''/>")), "1,000");
    // The source is what follows the last colon, so a:b:c gives c. The space after the colon is
    // kept, and text without a colon is returned whole.
    EXPECT_EQ(ChartsElement::sourceFromTyped("Source: World Bank"), " World Bank");
    EXPECT_EQ(ChartsElement::sourceFromTyped("a:b:c"), "c");
    EXPECT_EQ(ChartsElement::sourceFromTyped("plain"), "plain");
}

TEST(ChartsElement, ItemsHighlightAndInsertion) {
    QDomElement charts =
        parse("<charts><chart value='20'/><chart value='70' highlight='true'/></charts>");
    // (20 + 70) / 2 = 45, the value given to the item inserted between the two below.
    EXPECT_DOUBLE_EQ(ChartsElement::midpointValue(charts), 45);
    ChartsElement::insertItemAfter(charts, 0, ContentText::fromNumber(45, 0), true);
    ChartsElement::appendGridItem(charts);
    // The two ways of adding differ in what they write: the inserted item gets a colour, a name
    // and a value, the appended one an empty caption, name and value but no colour.
    EXPECT_EQ(compact(charts),
              "<charts><chart value=\"20\"/><chart color=\"0xB8CF36\" name=\"\" value=\"45\"/>"
              "<chart highlight=\"true\" value=\"70\"/><chart caption=\"\" name=\"\" "
              "value=\"\"/></charts>");
    // The highlight sits on the item and not on a position, so inserting before it moves its index
    // from 1 to 2.
    EXPECT_EQ(ChartsElement::highlightedIndex(charts), 2);
    ChartsElement::setHighlight(charts, 0);
    EXPECT_EQ(ChartsElement::highlightedIndex(charts), 0);
    // Moving the highlight marks the old item false and leaves the attribute in place, so code
    // that tests only for its presence would see two highlighted items.
    EXPECT_EQ(ChartsElement::items(charts)[2].attribute("highlight"), "false");
    EXPECT_TRUE(ChartsElement::removeItem(charts, 3));
    EXPECT_FALSE(ChartsElement::removeItem(charts, 9));
    // The word caption is what the chart template writes into its first item, and it does not
    // count as a caption.
    EXPECT_FALSE(ChartsElement::hasItemCaption(parse("<chart caption='caption'/>")));
}

TEST(ChartsElement, DiagramTextsFollowTheLibrary) {
    const QDomElement entry = parse(
        "<chart chartName='d' width='600' height='320'><text x='1' y='2' width='100'>One</text>"
        "<text x='3' y='4' width='110'>Two</text><text x='5' y='6' "
        "width='120'>Three</text></chart>");
    QDomElement fresh = parse("<chart chartName='d'/>");
    ChartsElement::syncDiagramTexts(fresh, entry);
    EXPECT_EQ(DiagramLibrary::texts(fresh).size(), 3);
    QDomElement fewer =
        parse("<chart chartName='d'><text x='9' y='9' width='9'>Mine</text></chart>");
    // Placement comes from the library and wording from the slide: Mine keeps its text but takes
    // x, y and width from the first library text, and the two missing texts are filled in whole.
    ChartsElement::syncDiagramTexts(fewer, entry);
    EXPECT_EQ(compact(fewer),
              "<chart chartName=\"d\"><text width=\"100\" x=\"1\" y=\"2\">Mine</text>"
              "<text width=\"110\" x=\"3\" y=\"4\">Two</text><text width=\"120\" x=\"5\" "
              "y=\"6\">Three</text></chart>");
    QDomElement more = parse("<chart "
                             "chartName='d'><text>a</text><text>b</text><text>c</text><text>d</"
                             "text><text>e</text></chart>");
    ChartsElement::syncDiagramTexts(more, entry);
    // Five texts against three in the library: the surplus is dropped from the end, so a, b and c
    // survive.
    EXPECT_EQ(DiagramLibrary::texts(more).size(), 3);
    EXPECT_EQ(DiagramLibrary::texts(more)[2].text(), "c");
    ChartsElement::setDiagramText(more, 1, "");
    // An empty text leaves the element without children, hence the short closing form. Its x, y
    // and width were set by the sync above, as the fragment had none.
    EXPECT_EQ(compact(DiagramLibrary::texts(more)[1]), "<text width=\"110\" x=\"3\" y=\"4\"/>");

    QDomElement charts =
        parse("<charts chartName='d'><chart chartName='old'><text>kept</text></chart></charts>");
    // The existing child is reused although its chartName differs: it takes the entry's name and
    // size and keeps its own text, and no second child is added.
    const QDomElement child = ChartsElement::ensureDiagramChild(charts, entry);
    EXPECT_EQ(child.attribute("chartName"), "d");
    EXPECT_EQ(child.attribute("width"), "600");
    EXPECT_EQ(child.firstChildElement("text").text(), "kept");
    EXPECT_EQ(charts.childNodes().size(), 1);
}

TEST(ChartsElement, RecolouringMotionsByMultiplier) {
    QDomElement m = parse(
        "<Motion><Keyframe><color><Color tintColor='0x0' tintMultiplier='0.8'/></color></Keyframe>"
        "<Keyframe><color><Color tintColor='0x0' tintMultiplier='1'/></color></Keyframe>"
        "<Keyframe><color><Color tintColor='0x0' tintMultiplier='1.0'/></color></Keyframe>"
        "<Keyframe><color><Color tintColor='0x0' tintMultiplier='0.5'/></color></Keyframe>"
        "<Keyframe><color><Color alphaMultiplier='1'/></color></Keyframe></Motion>");
    // Multipliers written as 0.8 and 1 take the second colour, others the first. The match is on
    // the text, since 1.0 equals 1 as a number yet gets the first colour. Colours are written
    // without leading zeros, so 0x0A0B0C becomes 0xa0b0c, and a Color with no tintColor is left
    // without one.
    DiagramLibrary::recolourMotion(m, 0x0A0B0C, 0xF2C50D);
    QStringList tints;
    for (QDomElement k = m.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
        tints << k.firstChildElement().firstChildElement().attribute("tintColor");
    EXPECT_EQ(tints, (QStringList{"0xf2c50d", "0xf2c50d", "0xa0b0c", "0xa0b0c", ""}));
}

TEST(TableElement, CellsLayoutsAndShownExtent) {
    QDomDocument doc;
    QDomElement table = TableElement::create(doc);
    EXPECT_EQ(table.attribute("chartType"), "table");
    EXPECT_EQ(TableElement::shownRows(table), 0); // all empty: no rows when presenting
    // One filled cell at row 1, column 2 shows 1 + 1 = 2 rows and 2 + 1 = 3 columns, counting the
    // empty ones before it. The markup characters must come back as plain text.
    TableElement::setCellText(table, 1, 2, "<b>&");
    EXPECT_EQ(TableElement::cellText(table, 1, 2), "<b>&");
    EXPECT_EQ(TableElement::shownRows(table), 2);
    EXPECT_EQ(TableElement::shownColumns(table), 3);
    EXPECT_EQ(TableElement::layout(table), "0,0");
    // The first number is for rows and the second for columns. Here -3 marks row 0 together with
    // row 3, and 0 marks column 0, whereas -1 marks no row at all.
    EXPECT_EQ(TableElement::highlightedRows("-3,0"), (QSet<int>{0, 3}));
    EXPECT_EQ(TableElement::highlightedColumns("-3,0"), (QSet<int>{0}));
    EXPECT_TRUE(TableElement::highlightedRows("-1,-1").isEmpty());
    EXPECT_EQ(TableElement::layouts().size(), 5);
    QDomElement broken = parse("<table><cell r='0' c='0'>a</cell><cell r='1' c='0'/><cell r='1' "
                               "c='1'/><cell r='1' c='2'/></table>");
    TableElement::repairRows(broken);
    // Four cells become 16 with the existing text kept, and a second repair must add nothing.
    EXPECT_EQ(broken.elementsByTagName("cell").size(), 16); // each place once
    EXPECT_EQ(TableElement::cellText(broken, 0, 0), "a");
    TableElement::repairRows(broken);
    EXPECT_EQ(broken.elementsByTagName("cell").size(), 16);
}

TEST(OutlineContent, RowsNewDeletePromoteAndDemote) {
    QDomElement root = parse("<slides theme='marvel'><slide type='top'><title>Open</title></slide>"
                             "<slide "
                             "type='content'><title>A</title><points><point>a1</point><point>a2</"
                             "point><point>a3</point></points></slide>"
                             "<slide type='content'><title>B</title><points/><image/></slide>"
                             "<slide type='end'><title>End</title></slide></slides>");
    // Four titles and three points make 7 rows.
    EXPECT_EQ(OutlineContent::rowCount(root), 7);
    EXPECT_FALSE(OutlineContent::hasPoints(OutlineContent::slides(root)[2])); // empty points: none

    QDomElement a = OutlineContent::slides(root)[1];
    // Promoting a1 makes it the title of a new slide right after A, and the points that followed
    // it, a2 and a3, move along.
    QDomElement promoted = OutlineContent::promotePoint(a, 0);
    EXPECT_EQ(outline(root), (QStringList{"Open", "A", "a1", "  a2", "  a3", "B", "End"}));
    EXPECT_TRUE(a.firstChildElement("points").isNull()); // emptied by the move: removed
    EXPECT_EQ(OutlineContent::points(promoted).size(), 2);

    QDomElement b = OutlineContent::slides(root)[3];
    // The result is the new point's index on the slide before: a2 is 0 and a3 is 1, so B becomes
    // 2.
    EXPECT_EQ(OutlineContent::demoteSlide(b), 2); // B joins a1's slide after its two points
    EXPECT_EQ(outline(root), (QStringList{"Open", "A", "a1", "  a2", "  a3", "  B", "End"}));
    EXPECT_EQ(root.elementsByTagName("image").size(), 0); // the demoted slide's graphic goes

    QDomElement header = OutlineContent::slides(root)[0];
    // Demotion answers -1 when it cannot be done, here for the opening slide.
    EXPECT_EQ(OutlineContent::demoteSlide(header), -1);
    QDomElement first = OutlineContent::slides(root)[1];
    EXPECT_EQ(OutlineContent::demoteSlide(first), -1); // nothing before it takes points

    QDomElement end = OutlineContent::slides(root).last();
    OutlineContent::insertSlideAfter(root, end); // never behind the call-to-action slide
    EXPECT_TRUE(OutlineContent::isEndSlide(OutlineContent::slides(root).last()));

    // The slide inserted above went in before End, so index 2 is still a1, now with the points a2,
    // a3 and B. That is why three deletions follow.
    QDomElement withPoints = OutlineContent::slides(root)[2];
    QDomElement copy = OutlineContent::duplicateSlide(withPoints);
    EXPECT_EQ(compact(copy), compact(withPoints));
    EXPECT_TRUE(OutlineContent::deletePoint(copy, 0));
    EXPECT_TRUE(OutlineContent::deletePoint(copy, 0));
    EXPECT_TRUE(OutlineContent::deletePoint(copy, 0));
    EXPECT_FALSE(copy.firstChildElement("points").isNull()); // an emptied points remains
    // Deleting points leaves the empty container, unlike promotion, and a new point must go into
    // it. A second container would make the count 2.
    OutlineContent::insertPointAfter(copy, -1);
    EXPECT_EQ(copy.elementsByTagName("points").size(), 1);
    // Four slides may lose one, three may not.
    EXPECT_TRUE(OutlineContent::canDelete(4));
    EXPECT_FALSE(OutlineContent::canDelete(3));
    QDomElement text = OutlineContent::slides(root)[1];
    OutlineContent::setTitle(text, "<&\"'>");
    // Writing to bytes and parsing again shows that the title is escaped once on the way out and
    // restored on the way in.
    auto reread = Xml::parse(Xml::toCompactBytes(root));
    EXPECT_EQ(OutlineContent::title(OutlineContent::slides(reread.value().documentElement())[1]),
              "<&\"'>");
}

TEST(ZorvChartBase, DataSetsIntervalsAxisAndSpacing) {
    ZorvChartBase view;
    EXPECT_EQ(view.pad60, 60);
    view.setWidth(960);
    view.setHeight(600);
    view.fontStyle(0x111111, 0x222222, "Family");
    view.data(parse("<charts intervalCount='7.9' showAxisLine='false'/>"));
    EXPECT_EQ(view.intervalCount, 7);
    EXPECT_FALSE(view.showAxis);
    view.data(parse("<charts/>"));
    EXPECT_EQ(view.intervalCount, 7); // absent leaves it unchanged
    // Unlike the interval count, the axis setting does not carry over: without the attribute it
    // returns to shown.
    EXPECT_TRUE(view.showAxis);
    EXPECT_EQ(view.boundingRect(), QRectF(0, 0, 960, 600));
    EXPECT_EQ(view.normalColor, 0x111111u);
    ZorvChartBase edit(true);
    EXPECT_EQ(edit.pad10, 10); // scaled units at factor 1
    EXPECT_EQ(ChartConstants::horizontalBarName(), "chart3Dbarhorizontal");
}

TEST(ChartCatalogue, PointCounts) {
    EXPECT_EQ(ChartCatalogue::pointCount("Pyramid (3 points)"), 3);
    // The numbers in the brackets are added, 3 + 1 = 4, and a name without brackets gives 0. The
    // diagram library test takes its expected piece counts from this.
    EXPECT_EQ(ChartCatalogue::pointCount("Funnel (3+1 points)"), 4);
    EXPECT_EQ(ChartCatalogue::pointCount("Sphere Highlight (1 point)"), 1);
    EXPECT_EQ(ChartCatalogue::pointCount("One variable"), 0);
}
