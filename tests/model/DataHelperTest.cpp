/*
 * Exercises DataHelper on the trees and caches held by ZorvModel: new-presentation templates, the
 * picture manifest, theme lookup and installation, sample charts, labels, tooltips, slide queries
 * and highlight formatting. Tests first place parsed XML or images in the model, then call the
 * helper and compare the returned values, the changed trees or the written file. For text, the
 * theme and a QTextDocument go in, and the resulting format runs are read back from the document.
 * Since the model, the helper's tooltip table and the font state are shared, the fixture empties
 * them after each test.
 */
#include "model/DataHelper.h"

#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

QDomElement parse(const QString& text) {
    const Result<QDomDocument> r = Xml::parse(text);
    // EXPECT is used because the ASSERT macros can only return from void functions.
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    return r.value().documentElement();
}

class DataHelperTest : public testing::Test {
protected:
    void TearDown() override {
        ZorvModel& z = ZorvModel::instance();
        z.xmlDocContent = {};
        z.xmlDocManifest = {};
        z.xmlAppThemes = {};
        z.xmlLabel = {};
        z.arrAllImages.clear();
        z.normalFont.clear();
        z.highLightFont.clear();
        DataHelper::xmlTooltips = {};
        // One test switches the font state to universal mode; a fresh FontState undoes that.
        ManageModel::instance().objTheme = FontState();
    }
    DataHelper& helper = DataHelper::instance();
};

// The sequences carry the colours, while the sizes 65 and 70 stand on title and highlight. Only
// sequence1 has its own textAlign, so the two sequences cover both the override and the fallback
// to the title's center.
const char* const kTheme = R"(<style>
  <title fontSize="65" textAlign="center">
    <highlight fontSize="70"/>
    <sequences>
      <sequence1 normalColor="0xFFFFFF" highLightColor="0xFF0000" textAlign="left"/>
      <sequence2 normalColor="0x000000" highLightColor="0x00FF00"/>
    </sequences>
  </title>
</style>)";

// The text of each formatted run: (text, pixel size, colour).
struct Span {
    QString text;
    int size;
    QString color;
    bool operator==(const Span&) const = default;
};
// Reads the document back as a flat list. Qt joins neighbouring text of equal format into one
// fragment, so an entry is a stretch of equal format and not necessarily one run of the source
// text. Empty runs leave no entry.
QList<Span> spans(QTextDocument& doc) {
    QList<Span> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            out.append({f.text(), f.charFormat().intProperty(QTextFormat::FontPixelSize),
                        f.charFormat().foreground().color().name()});
        }
    }
    return out;
}

} // namespace

TEST_F(DataHelperTest, NewPresentationTemplates) {
    const XmlTree content = helper.getDocContentTemplate();
    EXPECT_EQ(content.tagName(), QStringLiteral("slides"));
    EXPECT_EQ(content.attribute("theme"), QStringLiteral("marvel"));
    QStringList types, titles;
    for (QDomElement s = content.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        types << s.attribute("type");
        titles << s.firstChildElement("title").text();
        // Each template slide starts with its title and nothing else.
        EXPECT_EQ(s.childNodes().count(), 1);
    }
    EXPECT_EQ(types, QStringList({"top", "content", "content", "content", "end"}));
    EXPECT_EQ(titles.first(), QStringLiteral("Open your presentation memorably"));
    EXPECT_EQ(titles.last(), QStringLiteral("End with a clear call-to-action "));
    // Every call builds its own document, so editing one presentation cannot alter the next one
    // made from the template.
    EXPECT_NE(helper.getDocContentTemplate().ownerDocument(), content.ownerDocument());

    EXPECT_EQ(Xml::toCompactString(helper.getDocManifextTempate()),
              Xml::toCompactString(parse(DataHelper::strTemplateManifest)));
    EXPECT_TRUE(DataHelper::strTemplateMeta.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><metadocument><pathmeta><initialcreator>"));
}

// Follows a picture from the manifest through a save. The first call to processManifestData hands
// over the bitmaps still to be written and marks them loaded; a second call must find nothing
// left.
TEST_F(DataHelperTest, PicturesAreHandedToOneSaveOnly) {
    ZorvModel& z = ZorvModel::instance();
    z.xmlDocManifest = helper.getDocManifextTempate();
    helper.addManifestEntry("image/jpeg", "Pictures/a.png", "external");
    helper.addManifestEntry("image/jpeg", "Pictures/b.png", "external");
    helper.addManifestEntry("image/jpeg", "Pictures/c.png", "");
    QImage bitmap(2, 2, QImage::Format_RGB32);
    z.arrAllImages.insert("Pictures/a.png", {bitmap, "Pictures/a.png", false});
    // A null QImage stands for a picture whose bitmap was released, so there are no pixels to hand
    // over.
    z.arrAllImages.insert("Pictures/b.png", {QImage(), "Pictures/b.png", false}); // freed

    const QDomElement c = z.xmlDocManifest.lastChildElement();
    EXPECT_EQ(c.attribute("action"), QStringLiteral("append"));
    // An empty media type is left out altogether and not written as an empty attribute.
    EXPECT_FALSE(c.hasAttribute("mediatype"));

    const QVariantList first = helper.processManifestData().value("imageData").toList();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].toMap().value("fileName").toString(), QStringLiteral("Pictures/a.png"));
    EXPECT_EQ(first[0].toMap().value("data").value<QImage>().size(), QSize(2, 2));
    EXPECT_TRUE(z.arrAllImages["Pictures/a.png"].loaded);

    const QDomNodeList files = z.xmlDocManifest.elementsByTagName("file");
    // Item 2 is a.png, which lost its external mark when its bitmap was handed over. Item 3 is
    // b.png, which had no bitmap and therefore keeps the mark.
    EXPECT_FALSE(files.item(2).toElement().hasAttribute("mediatype"));
    EXPECT_EQ(files.item(3).toElement().attribute("mediatype"), QStringLiteral("external"));

    EXPECT_TRUE(helper.processManifestData().value("imageData").toList().isEmpty());
    z.xmlDocManifest = {};
    // A missing manifest gives an empty list and no failure.
    EXPECT_TRUE(helper.processManifestData().value("imageData").toList().isEmpty());
}

// The result reads the other way round from the name: true means that a single slide uses the
// path, false that several share it. Here a.png stands on two slides and gives false until one of
// the two image elements is removed.
TEST_F(DataHelperTest, PictureReuseAcrossSlides) {
    ZorvModel& z = ZorvModel::instance();
    z.xmlDocContent = parse("<slides><slide><image><path>P/a.png</path></image></slide>"
                            "<slide><image><path>P/a.png</path></image></slide>"
                            "<slide><image><path>P/b.png</path></image></slide></slides>");
    EXPECT_FALSE(helper.checkImageReusage("P/a.png"));
    EXPECT_TRUE(helper.checkImageReusage("P/b.png"));
    z.xmlDocContent.firstChildElement().removeChild(
        z.xmlDocContent.firstChildElement().firstChildElement("image"));
    EXPECT_TRUE(helper.checkImageReusage("P/a.png"));
}

TEST_F(DataHelperTest, ThemeLookupFallsBackToMarvel) {
    ZorvModel& z = ZorvModel::instance();
    EXPECT_TRUE(helper.getCurrentTheme().isNull());
    z.xmlDocContent = parse("<slides theme=\"gone\"/>");
    // With no theme list there is nothing to fall back to, and the name in the content must stay
    // as it is.
    EXPECT_TRUE(helper.getCurrentThemeXml().isNull()); // list not loaded
    EXPECT_EQ(z.xmlDocContent.attribute("theme"), QStringLiteral("gone"));

    z.xmlAppThemes = parse("<themes><c1 name=\"My Themes\"><theme module=\"ocean\" id=\"2\"/></c1>"
                           "<c2><theme module=\"marvel\" id=\"1\"/></c2></themes>");
    // No theme has the module "gone", so the search goes on to the module "marvel", found here in
    // the second category with id 1.
    EXPECT_EQ(helper.getCurrentThemeXml().attribute("id"), QStringLiteral("1"));
    // Played in the default theme, but the content keeps the user's choice.
    EXPECT_EQ(helper.getCurrentTheme(), QStringLiteral("gone"));
    // The fallback is a matter of display and must not make the presentation look edited.
    EXPECT_FALSE(z.hasChanges);

    helper.updateTheme(parse("<theme module=\"ocean\" themeBgColor=\"0x112233\"/>"));
    EXPECT_EQ(helper.getCurrentThemeXml().attribute("id"), QStringLiteral("2"));
    EXPECT_EQ(z.xmlDocContent.attribute("themeBgColor"), QStringLiteral("0x112233"));
    helper.updateTheme(parse("<theme module=\"ocean\"/>"));
    // The new theme has no background colour, so the attribute is overwritten with empty text.
    // Left alone, the colour 0x112233 of the previous theme would remain.
    EXPECT_TRUE(z.xmlDocContent.hasAttribute("themeBgColor"));
    EXPECT_EQ(z.xmlDocContent.attribute("themeBgColor"), QString());
}

// Installing a theme looks it up by id in the catalogue, marks it purchased, puts it in front of
// the "My Themes" entries and writes the list to disk. An unknown id returns false and leaves the
// list alone.
TEST_F(DataHelperTest, DownloadedThemeHeadsTheInstalledList) {
    ZorvModel& z = ZorvModel::instance();
    z.xmlAppThemes =
        parse("<themes><c1 name=\"My Themes\"><theme module=\"a\" id=\"1\"/>"
              "<theme module=\"b\" id=\"2\"/></c1><c2><theme id=\"9\"/></c2></themes>");
    const QDomElement catalogue = parse("<themes><c1 name=\"Shop\"><theme module=\"x\" id=\"7\"/>"
                                        "<theme module=\"n\" id=\"8\"/></c1></themes>");
    EXPECT_FALSE(helper.updateXmlThemeList(catalogue, "missing"));
    EXPECT_EQ(z.xmlAppThemes.firstChildElement("c1").childNodes().count(), 2);

    ASSERT_TRUE(helper.updateXmlThemeList(catalogue, "8"));
    // The mark is set on the catalogue's own element too, not just on the entry in the installed
    // list.
    EXPECT_EQ(catalogue.firstChildElement().lastChildElement().attribute("purchased"),
              QStringLiteral("true"));
    // Besides the new first entry, the list now holds the "My Themes" category only; c2 is gone
    // from memory as well as from the file.
    const QString expected = "<themes><c1 name=\"My Themes\">"
                             "<theme module=\"n\" id=\"8\" purchased=\"true\"/>"
                             "<theme module=\"a\" id=\"1\"/><theme module=\"b\" id=\"2\"/>"
                             "</c1></themes>";
    // Both sides pass through the same serializer, so the trees are compared and not their layout.
    EXPECT_EQ(Xml::toCompactString(z.xmlAppThemes), Xml::toCompactString(parse(expected)));
    QFile written(Paths::instance().storageFolder() + "/projectResources/ThemeList.xml");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(Xml::toCompactString(parse(QString::fromUtf8(written.readAll()))),
              Xml::toCompactString(parse(expected)));
}

TEST_F(DataHelperTest, ThemeDownloadedAgainStandsOnceAndAFailedWriteChangesNothing) {
    ZorvModel& z = ZorvModel::instance();
    z.xmlAppThemes = parse("<themes><c1 name=\"My Themes\"><theme module=\"a\" id=\"1\"/>"
                           "<theme module=\"n\" id=\"8\" purchased=\"true\"/></c1></themes>");
    const QDomElement catalogue =
        parse("<themes><c1 name=\"Shop\"><theme module=\"n\" id=\"8\" v=\"2\"/></c1></themes>");
    ASSERT_TRUE(helper.updateXmlThemeList(catalogue, "8"));
    // The old entry with id 8 is replaced and not doubled: the copy with v="2" moves to the front,
    // and "a" follows it.
    const QString expected = "<themes><c1 name=\"My Themes\">"
                             "<theme module=\"n\" id=\"8\" v=\"2\" purchased=\"true\"/>"
                             "<theme module=\"a\" id=\"1\"/></c1></themes>";
    EXPECT_EQ(Xml::toCompactString(z.xmlAppThemes), Xml::toCompactString(parse(expected)));

    // The resources folder cannot take the file: list and file stay as they were.
    const QString folder = Paths::instance().storageFolder() + "/projectResources";
    const QString file = folder + "/ThemeList.xml";
    QFile::remove(file);
    QDir(folder).removeRecursively();
    // A plain file with the folder's name makes it impossible to create the folder or to open
    // ThemeList.xml inside it.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(helper.updateXmlThemeList(catalogue, "8"));
    // Still the list from the successful call, so a failed write does not leave memory ahead of
    // the disk.
    EXPECT_EQ(Xml::toCompactString(z.xmlAppThemes), Xml::toCompactString(parse(expected)));
    // Removes the blocking file so that later tests can create the folder again.
    QFile::remove(folder);
}

// The value follows from the argument, 20 * 1.5 = 30 and 20 * 3.5 = 70, while xValue is random,
// from 20 up to but not including 80. Many draws are needed to check the range and how often the
// lower end comes up.
TEST_F(DataHelperTest, SampleChartItems) {
    int atTwenty = 0;
    for (int i = 0; i < 400; ++i) {
        const QDomElement chart = helper.getXmlCharts(1.5);
        EXPECT_EQ(chart.attribute("value"), QStringLiteral("30"));
        EXPECT_EQ(chart.attribute("caption"), QStringLiteral("caption"));
        EXPECT_EQ(chart.attribute("color"), QStringLiteral("0xB8CF36"));
        const double x = chart.attribute("xValue").toDouble();
        EXPECT_GE(x, 20);
        EXPECT_LT(x, 80);
        atTwenty += chart.attribute("xValue") == "20";
    }
    // A quarter of 400 is 100, and the limits are set wide so that chance does not fail the test.
    // An even draw over the whole numbers 20 to 79 would give only about 7.
    EXPECT_GT(atTwenty, 40); // about a quarter
    EXPECT_LT(atTwenty, 180);
    EXPECT_EQ(helper.getXmlCharts(3.5).attribute("value"), QStringLiteral("70"));
}

TEST_F(DataHelperTest, LabelsAndTooltipsFromTheShippedTables) {
    // Without a label table the answer is the text "Error"; once a table is loaded, an unknown key
    // gives a null string instead.
    EXPECT_EQ(DataHelper::getUiLabel("yes"), QStringLiteral("Error"));
    EXPECT_TRUE(DataHelper::getToolTipText("newdoc", "doclist").isNull());

    ZorvModel::instance().xmlLabel =
        Xml::parseFile(Paths::instance().appFile("assets/xml/labels.xml"))
            .value()
            .documentElement();
    DataHelper::xmlTooltips =
        Xml::parseFile(Paths::instance().appFile("assets/xml/en.xml")).value().documentElement();
    EXPECT_EQ(DataHelper::getUiLabel("dontsave"), QStringLiteral("Don't save"));
    EXPECT_EQ(DataHelper::getUiLabel("filenamealreadyexits"),
              QStringLiteral(
                  "A file with this name already exists. Please provide a different file name."));
    EXPECT_TRUE(DataHelper::getUiLabel("nosuchkey").isNull());
    EXPECT_EQ(DataHelper::getToolTipText("stopzoom", "preview"),
              QStringLiteral("Fast mode - skip zooming"));
    EXPECT_EQ(DataHelper::getToolTipText("doclist", "newdoc"), QStringLiteral(""));
    // Qt treats a null and an empty string as equal, so the comparison above cannot tell them
    // apart. This line shows that the entry exists with empty text, unlike the null result when no
    // table is loaded.
    EXPECT_FALSE(DataHelper::getToolTipText("doclist", "newdoc").isNull());
    EXPECT_EQ(DataHelper::getToolTipText("play", "doclist"), QStringLiteral(""));
}

TEST_F(DataHelperTest, TooltipHeadAndBody) {
    // The first argument names the element, the second its parent group. Head and body are joined
    // by a line feed only when both have text, so "b" ends without one and "c", which has no head,
    // gives the body alone. The name attribute does not stand in for a head.
    DataHelper::xmlTooltips = parse("<morwenhold><menu><a head=\"H\" body=\"B\"/>"
                                    "<b head=\"H\" body=\"\"/><c name=\"n\" body=\"B\"/></menu>"
                                    "</morwenhold>");
    EXPECT_EQ(DataHelper::getToolTipText("a", "menu"), QStringLiteral("H\nB"));
    EXPECT_EQ(DataHelper::getToolTipText("b", "menu"), QStringLiteral("H"));
    EXPECT_EQ(DataHelper::getToolTipText("c", "menu"), QStringLiteral("B"));
}

TEST_F(DataHelperTest, SlideQueries) {
    struct Case {
        QString slide;
        bool assets;
        int points;
        QString icon;
    };
    // Title and points are not assets; image, table and charts are. Where a slide has both a table
    // and an image, the image decides the icon, even though the table comes first. For charts,
    // chartType separates the diagram icon from the chart icon.
    const QList<Case> cases = {
        {"<slide><title/></slide>", false, 0, "ico_graphics_add"},
        {"<slide><points/></slide>", false, 0, "ico_graphics_add"},
        {"<slide><points><point/><point/></points><image/></slide>", true, 2, "ico_imageselected"},
        {"<slide><table/><image/></slide>", true, 0, "ico_imageselected"},
        {"<slide><table/></slide>", true, 0, "ico_tableselected"},
        {"<slide><charts chartType=\"nonDataChart\"/></slide>", true, 0, "ico_diagramsselected"},
        {"<slide><charts chartType=\"normalChart\"/></slide>", true, 0, "ico_chartselected"},
    };
    for (const Case& c : cases) {
        const QDomElement slide = parse(c.slide);
        EXPECT_EQ(helper.checkHasAssets(slide), c.assets) << c.slide.toStdString();
        EXPECT_EQ(helper.hasAssets(slide), c.assets);
        EXPECT_EQ(helper.getNumberOfPoints(slide), c.points);
        EXPECT_EQ(helper.getSlideAssetIconName(slide), c.icon);
    }
    // A null element answers like a slide without assets or points, so callers may ask before a
    // slide is chosen.
    EXPECT_FALSE(helper.checkHasAssets(QDomElement()));
    EXPECT_EQ(helper.getNumberOfPoints(QDomElement()), 0);
    EXPECT_EQ(helper.getSlideAssetIconName(QDomElement()), QStringLiteral("ico_graphics_add"));
}

TEST_F(DataHelperTest, HighlightRunsSplitAtEveryMarker) {
    using Runs = QList<QPair<QString, bool>>;
    // Each "!!" switches the highlight on or off, so n markers give n + 1 runs, empty ones
    // included. Markers are taken from the left: in "A!!!B" the first two marks form the marker
    // and the third belongs to the text. "A!!!!B" holds two markers, so an empty highlighted run
    // lies between A and B, and B is normal again.
    const QList<QPair<QString, Runs>> cases = {
        {"ABC", {{"ABC", false}}},
        {"A!!B!!C", {{"A", false}, {"B", true}, {"C", false}}},
        {"!!B", {{"", false}, {"B", true}}},
        {"A!!B", {{"A", false}, {"B", true}}},
        {"A!!!B", {{"A", false}, {"!B", true}}},
        {"A!!!!B", {{"A", false}, {"", true}, {"B", false}}},
        {"A!!", {{"A", false}, {"", true}}},
    };
    for (const auto& [text, expected] : cases) {
        Runs runs;
        for (const auto& r : DataHelper::splitHighlightRuns(text))
            runs.append({r.text, r.isHighlight});
        EXPECT_EQ(runs, expected) << text.toStdString();
    }
}

TEST_F(DataHelperTest, HighlightStylingFormatsTheRuns) {
    const QDomElement theme = parse(kTheme);
    ZorvModel::instance().normalFont = "Normal Face";
    ZorvModel::instance().highLightFont = "Bold Face";
    struct Case {
        QString text;
        bool point;
        QList<Span> expected;
    };
    // Index 0 picks sequence1: white for normal runs, red for highlighted ones. Normal text has
    // the title's 65 pixels, or 59 when styled as a point. In "!!B" the empty first run leaves no
    // trace.
    const QList<Case> cases = {
        {"A!!B!!C", false, {{"A", 65, "#ffffff"}, {"B", 70, "#ff0000"}, {"C", 65, "#ffffff"}}},
        {"!!B", false, {{"B", 70, "#ff0000"}}},
        {"A!!!!B", true, {{"AB", 59, "#ffffff"}}}, // both runs normal: one fragment
        {"plain", true, {{"plain", 59, "#ffffff"}}},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        doc.setPlainText(c.text);
        // The normal style covers the text while the markers are still in it; applyHighLightStyle
        // then removes them and formats the runs.
        const auto normal = helper.applyNormalStyle(theme, &doc, 0, c.point);
        EXPECT_TRUE(normal.applied);
        EXPECT_GT(normal.textHeight, 0);
        helper.applyHighLightStyle(theme, &doc, 0, c.point);
        EXPECT_EQ(spans(doc), c.expected) << c.text.toStdString();
        // The left alignment of sequence1 overrides the title's center.
        EXPECT_EQ(doc.begin().blockFormat().alignment(), Qt::AlignLeft);
    }
    QTextDocument doc;
    doc.setPlainText("A!!B");
    helper.applyHighLightStyle(theme, &doc);
    QTextCursor cursor(&doc);
    // A cursor reports the format of the character before it. The marker is gone by now, so
    // position 1 reads A and position 2 reads B.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList({"Normal Face"}));
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList({"Bold Face"}));
}

TEST_F(DataHelperTest, SequenceWithoutAlignmentTakesTheTitles) {
    const QDomElement theme = parse(kTheme);
    QTextDocument doc;
    doc.setPlainText("Title");
    helper.applyNormalStyle(theme, &doc, 1);
    // Index 1 picks sequence2, which has no textAlign, so the title's center applies; its own
    // normal colour, black, is still used.
    EXPECT_EQ(doc.begin().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(spans(doc), QList<Span>({{"Title", 65, "#000000"}}));
}

TEST_F(DataHelperTest, WithoutThemeOnlyTheMarkersGo) {
    const QDomElement theme = parse(kTheme);
    QTextDocument doc;
    doc.setPlainText("Welcome");
    // Gives the document a known format, 65 pixels and white, which must survive the call without
    // a theme below.
    helper.applyNormalStyle(theme, &doc, 0);
    doc.setPlainText("A!!B!!C");
    helper.applyHighLightStyle(QDomElement(), &doc);
    EXPECT_EQ(spans(doc), QList<Span>({{"ABC", 65, "#ffffff"}}));

    QTextDocument empty;
    // With no text there is nothing to style, and the result says so instead of inserting an empty
    // run.
    EXPECT_FALSE(helper.applyHighLightStyle(theme, &empty).applied);
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(DataHelperTest, UniversalFontModeDrawsWithDeviceFonts) {
    const QDomElement theme = parse(kTheme);
    QTextDocument doc;
    doc.setPlainText("A!!B");
    EXPECT_TRUE(helper.applyNormalStyle(theme, &doc, 0).useEmbeddedFonts);
    // In universal mode both styling calls must report device fonts, since the caller learns from
    // the result which kind to draw with.
    ManageModel::instance().objTheme.setUniversalMode(true);
    EXPECT_FALSE(helper.applyNormalStyle(theme, &doc, 0).useEmbeddedFonts);
    EXPECT_FALSE(helper.applyHighLightStyle(theme, &doc, 0).useEmbeddedFonts);
}
