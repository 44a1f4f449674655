/*
 * Checks the chart catalogue and the diagram library files that the application loads, so a
 * failure here may come from the data and not from code. The first test pins the catalogue's rows,
 * names and categories. The second walks the diagram rows, finds each one's drawing by chartName,
 * and compares its pieces, motions and texts with the point count in the picker entry's name.
 * Pieces are also rendered, so that empty or misplaced drawings are noticed.
 */
#include "graphics/content/DiagramLibrary.h"

#include "graphics/ChartConstants.h"
#include "graphics/content/ChartCatalogue.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "render/fxg/FxgGraphic.h"
#include "render/motion/Motion.h"

#include <gtest/gtest.h>

using namespace zorv;

namespace {

// Hands back the result unchecked, so each test can stop with the parser's message before it
// touches the document.
Result<QDomDocument> load(const char* name) {
    return Xml::parseFile(
        Paths::instance().appFile(QStringLiteral("assets/xml/") + QLatin1String(name)));
}

} // namespace

TEST(ChartCatalogueFile, RowsAndPickerEntriesAsPublished) {
    const auto cat = load("charts.xml");
    ASSERT_TRUE(cat.ok()) << cat.error().toStdString();
    const QDomElement root = cat.value().documentElement();
    EXPECT_EQ(root.tagName(), "appChartData");
    EXPECT_EQ(ChartCatalogue::chartTypes(root).tagName(), "chartTypes");
    const auto data = ChartCatalogue::rows(root, ChartConstants::CHART_TYPE_NORMAL);
    const auto diagrams = ChartCatalogue::rows(root, ChartConstants::CHART_TYPE_NON_DATA);
    // These sizes stop the test when they are wrong, because the loop below uses the diagram index
    // to read from the list of 19 names.
    ASSERT_EQ(data.size(), 4);
    ASSERT_EQ(diagrams.size(), 19);
    const QStringList names{"Pyramid",
                            "Simple List",
                            "Hierarchy",
                            "Strategic Options",
                            "Funnel",
                            "Cycle",
                            "Simple Process",
                            "Cascading Process",
                            "Circular Process",
                            "Decision",
                            "Equation",
                            "Arrow",
                            "Compare and Contrast",
                            "Relationship",
                            "Breakup",
                            "Sphere Highlight",
                            "Yin and Yang",
                            "Growth",
                            "Recovery"};
    for (int i = 0; i < diagrams.size(); ++i) {
        // The index counts within the diagram rows, starting at 0, so inserting a row means
        // renumbering those after it.
        EXPECT_EQ(diagrams[i].attribute("index"), QString::number(i));
        EXPECT_EQ(diagrams[i].attribute("name"), names[i]);
        EXPECT_EQ(diagrams[i].attribute("chartAlign"), "vertical");
        EXPECT_EQ(diagrams[i].attribute("valueAlignment"), "center");
    }
    // This row is aligned horizontally, unlike the diagram rows above, and its display name is
    // Column Chart although its chartName speaks of horizontal bars.
    EXPECT_EQ(ChartCatalogue::row(root, "chart3Dbarhorizontal").attribute("chartAlign"),
              "horizontal");
    EXPECT_EQ(ChartCatalogue::row(root, "chart3Dbarhorizontal").attribute("name"), "Column Chart");
    // The lookup goes from a chartName to the first picker entry that uses it and also returns the
    // category holding that entry.
    const auto entry = ChartCatalogue::firstEntryFor(root, "chart3Dbarhorizontal");
    EXPECT_EQ(entry.entry.attribute("name"), "Changes in quantity over time");
    EXPECT_EQ(entry.category.attribute("name"), "Comparison");
    QStringList categories;
    for (const auto& c : ChartCatalogue::categories(root, ChartConstants::CHART_TYPE_NON_DATA))
        categories << c.attribute("name") + ":" +
                          QString::number(ChartCatalogue::entries(c).size());
    EXPECT_EQ(categories, (QStringList{"List:6", "Process:6", "Relationship:7"}));
}

// What the diagram view relies on, for every diagram kind of the catalogue.
TEST(DiagramLibraryFile, EveryDiagramKeepsTheLibraryInvariants) {
    const auto cat = load("charts.xml");
    const auto lib = load("NonDataChartXml.xml");
    ASSERT_TRUE(cat.ok());
    ASSERT_TRUE(lib.ok()) << lib.error().toStdString();
    EXPECT_EQ(lib.value().documentElement().tagName(), "nondatachart");
    const auto rows =
        ChartCatalogue::rows(cat.value().documentElement(), ChartConstants::CHART_TYPE_NON_DATA);
    // With the lookup of each row below, equal counts catch a drawing added to the library without
    // a matching catalogue row.
    EXPECT_EQ(Xml::children(lib.value().documentElement(), "chart").size(), rows.size());
    for (const QDomElement& row : rows) {
        const QString name = row.attribute("chartName");
        // Adds the diagram's name to failures reported inside this pass of the loop, which
        // otherwise would not say which diagram they belong to.
        SCOPED_TRACE(name.toStdString());
        const QDomElement entry = DiagramLibrary::entry(lib.value().documentElement(), name);
        ASSERT_FALSE(entry.isNull());
        // The picker entry's name carries the number of points, so an entry named with (3+1
        // points) asks for 4 animated pieces.
        const int points = ChartCatalogue::pointCount(
            ChartCatalogue::firstEntryFor(cat.value().documentElement(), name)
                .entry.attribute("name"));
        // A name without a count gives 0, and the lower bounds below would then hold for any
        // drawing, so the test stops here.
        ASSERT_GT(points, 0);
        const QRectF area(0, 0, entry.attribute("width").toInt(),
                          entry.attribute("height").toInt());
        ASSERT_FALSE(area.isEmpty());

        const auto animated = DiagramLibrary::animatedPieces(entry);
        EXPECT_EQ(animated.size(), points); // one animated piece per point of the picker entry
        // Motions and texts may outnumber the points, since a drawing can have extra ones; only
        // the animated pieces must match exactly.
        EXPECT_GE(DiagramLibrary::pieceMotions(entry).size(), points);
        EXPECT_GE(DiagramLibrary::textMotions(entry).size(), points);
        EXPECT_GE(DiagramLibrary::texts(entry).size(), points);

        for (const QDomElement& piece : DiagramLibrary::pieces(entry)) {
            const QDomElement g = DiagramLibrary::graphic(piece);
            ASSERT_EQ(g.attribute("version"), "2.0");
            EXPECT_EQ(g.attribute("xmlns"), FxgGraphic::kNamespace);
            const FxgGraphic graphic = FxgGraphic::fromElement(g);
            // A piece must use only what the renderer can draw; the names it skipped are printed
            // on failure.
            EXPECT_TRUE(graphic.skipped().isEmpty()) << graphic.skipped().join(",").toStdString();
            EXPECT_GT(graphic.shapeCount(), 0);
            const QImage img = graphic.toImage();
            // Looks at every second pixel across and down and stops at the first that is not fully
            // transparent, which is enough to tell a drawn piece from an empty one.
            bool painted = false;
            for (int y = 0; y < img.height() && !painted; y += 2)
                for (int x = 0; x < img.width() && !painted; x += 2)
                    painted = qAlpha(img.pixel(x, y)) > 0;
            EXPECT_TRUE(painted) << "an empty piece";
            const QRectF placed(piece.attribute("x").toInt(), piece.attribute("y").toInt(),
                                graphic.viewSize().width(), graphic.viewSize().height());
            // A piece may overhang the drawing by 12 units on each side, so in one 600 wide it may
            // reach from -12 to 612.
            EXPECT_TRUE(area.adjusted(-12, -12, 12, 12).contains(placed))
                << "a piece outside the drawing";
        }
        for (const auto& list :
             {DiagramLibrary::pieceMotions(entry), DiagramLibrary::textMotions(entry)}) {
            for (const QDomElement& pair : list) {
                // Each pair holds two motions, 0 for show and 1 for hide, and both must be
                // present.
                for (int which = 0; which < 2; ++which) {
                    const QDomElement m = DiagramLibrary::motion(pair, which);
                    ASSERT_FALSE(m.isNull());
                    EXPECT_EQ(m.attribute("xmlns"), Motion::kNamespace);
                    EXPECT_EQ(m.attribute("xmlns:geom"), Motion::kGeometryNamespace);
                    const Motion motion = Motion::fromElement(m);
                    EXPECT_GT(motion.duration(), 1);
                    // A motion needs a start and an end state, so fewer than two keyframes would
                    // leave nothing to animate between.
                    EXPECT_GE(motion.keyframes().size(), 2u);
                    // The colour part, where there is one, is each keyframe's first child.
                    for (QDomElement k = m.firstChildElement("Keyframe"); !k.isNull();
                         k = k.nextSiblingElement("Keyframe")) {
                        if (!k.firstChildElement("color").isNull()) {
                            // The colour is found by position, as the first child, in the show and
                            // hide checks below, so another part placed before it would break
                            // them.
                            EXPECT_EQ(k.firstChildElement().tagName(), "color");
                        }
                    }
                }
            }
        }
        // Show ends highlighted, hide ends back in the normal colour.
        const QDomElement show = DiagramLibrary::motion(DiagramLibrary::pieceMotions(entry)[0], 0);
        // Recolouring picks the highlight colour by the multiplier's exact text, so show has to
        // end on 0.8 as written. Hide ends on 0.75, which is not one of the texts that select the
        // highlight.
        const QDomElement hide = DiagramLibrary::motion(DiagramLibrary::pieceMotions(entry)[0], 1);
        EXPECT_EQ(show.lastChildElement("Keyframe")
                      .firstChildElement()
                      .firstChildElement()
                      .attribute("tintMultiplier"),
                  "0.8");
        EXPECT_EQ(hide.lastChildElement("Keyframe")
                      .firstChildElement()
                      .firstChildElement()
                      .attribute("tintMultiplier"),
                  "0.75");

        for (const QDomElement& t : DiagramLibrary::texts(entry)) {
            EXPECT_FALSE(t.text().isEmpty());
            EXPECT_LE(t.text().size(), 40);
            // The box is 5 wider than the stored width and takes a fixed height of 60. With the
            // tolerance of 1, a text in a drawing 320 high can start no lower than 321 - 60 = 261.
            const QRectF box(t.attribute("x").toInt(), t.attribute("y").toInt(),
                             t.attribute("width").toInt() + 5, 60);
            EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(box)) << t.text().toStdString();
        }
    }
}
