/*
 * Feeds the theme readers short XML texts and the shipped files, and checks the values read, the
 * fallbacks and what is refused. style() wraps a test's sequence entries in a small complete
 * theme, while shipped() points into the source tree. The tables repeat values from the shipped
 * theme files and the shipped list, so a change to those files has to be made here as well.
 */
#include "platform/Xml.h"
#include "support/TestSupport.h"
#include "themes/TextEffectFile.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeList.h"
#include "themes/ThemeStyleFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

QString shipped(const QString& relative) {
    return QStringLiteral(ZORV_SOURCE_DIR "/projectResources/") + relative;
}

// The surrounding theme is part of what the tests rely on: its title is aligned right, which
// entries fall back to, and it has four header triples, which limits how many slides it can be
// played with.
ThemeStyleFile style(const char* sequences, const char* rootAttrs = "") {
    return ThemeStyleFile::parse(
        QStringLiteral(
            "<theme %1><title fontFamily=\"Jura\" fontSize=\"40\" textAlign=\"right\">"
            "<highlight fontFamily=\"Jura\" fontSize=\"40\"/><sequences>%2</sequences></title>"
            "<headerFrameValue>2,3,4;5,6,7;8,9,10;11,12,13</headerFrameValue>"
            "<endFrameValue>2,10,85</endFrameValue></theme>")
            .arg(QString::fromLatin1(rootAttrs), QString::fromLatin1(sequences))
            .toUtf8());
}

} // namespace

// A missing or empty textAlign takes the title's "right". Colours are read as numbers, in hex
// after 0x or 0X or in decimal: 16777215 is 0xffffff. The forms "#ffffff" and "white" are not
// numbers and give 0.
TEST(ThemeStyleFile, SequenceEntryAlignmentAndColours) {
    const struct {
        const char* entry;
        const char* align;
        quint32 normal;
    } cases[] = {
        {"<s width=\"1\" height=\"1\" normalColor=\"0xff8400\"/>", "right", 0xff8400},
        {"<s textAlign=\"\" normalColor=\"16777215\"/>", "right", 0xffffff},
        {"<s textAlign=\"left\" normalColor=\"#ffffff\"/>", "left", 0},
        {"<s textAlign=\"center\" normalColor=\"white\"/>", "center", 0},
        {"<s normalColor=\"0X0d1701\"/>", "right", 0x0d1701},
    };
    for (const auto& c : cases) {
        const auto f = style(c.entry);
        ASSERT_TRUE(f.ok()) << f.error.toStdString();
        ASSERT_EQ(f.sequences.size(), 1);
        EXPECT_EQ(f.sequences[0].textAlign, QString::fromLatin1(c.align)) << c.entry;
        EXPECT_EQ(f.sequences[0].normalColor, c.normal) << c.entry;
    }
}

// The comparison is exact: another letter case, another word or no attribute at all leaves the
// effects off.
TEST(ThemeStyleFile, OnlyTrueMeansTextEffects) {
    const struct {
        const char* attrs;
        bool effects;
    } cases[] = {{"hasTextEffect=\"true\"", true},
                 {"hasTextEffect=\"TRUE\"", false},
                 {"hasTextEffect=\"yes\"", false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(style("<s/>", c.attrs).hasTextEffect, c.effects) << c.attrs;
}

TEST(ThemeStyleFile, FrameTriples) {
    // Blanks around the numbers are ignored.
    EXPECT_EQ(FrameTriple::parse(QStringLiteral(" 2 , 70 ,84 ")), (FrameTriple{2, 70, 84}));
    // Two numbers, or something that is no number, give no triple at all rather than a partly
    // filled one.
    EXPECT_FALSE(FrameTriple::parse(QStringLiteral("2,70")));
    EXPECT_FALSE(FrameTriple::parse(QStringLiteral("2,x,84")));
    // The third triple ends before it starts (9, 9, 3). It stays in the list, so the ones around
    // it keep their positions, and is only marked as not playable.
    const auto list = FrameTriple::parseList(QStringLiteral("2,2,117;117,118,189;9,9,3"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(list[1].isPlayable());
    EXPECT_FALSE(list[2].isPlayable());
}

TEST(ThemeStyleFile, ShippedThemesReadAsTheirTableSays) {
    const struct {
        const char* module;
        const char* family;
        // The point size is 6 below the title size in all three themes: 65 and 59, 45 and 39, 40
        // and 34.
        int size, point, entries;
        double w, h;
        // normal1 and highlight1 belong to the first sequence entry and normal2 to the last.
        // marvel has a single entry, so its two normal colours are the same one.
        quint32 normal1, highlight1, normal2;
        // This is 2 * slotCount + 2: one slot gives 4 triples, four give 10 and five give 12.
        int triples;
        FrameTriple end;
        double shadowAlpha, blur;
        int slotCount;
    } cases[] = {
        {"marvel",
         "GeosansLight",
         65,
         59,
         1,
         800,
         600,
         0xffffff,
         0x0d1701,
         0xffffff,
         4,
         {2, 70, 90},
         0.2,
         3,
         1},
        {"paperPlane",
         "Walkway SemiBold",
         45,
         39,
         4,
         791,
         500,
         0xff8400,
         0xffffff,
         0x222121,
         10,
         {2, 2, 117},
         0.4,
         2,
         4},
        {"postitNote",
         "Futura Bk BT",
         40,
         34,
         5,
         600,
         450,
         0x1e1c1c,
         0xe03418,
         0x1e1c1c,
         12,
         {2, 10, 85},
         0.4,
         1,
         5},
    };
    for (const auto& c : cases) {
        const auto f = ThemeStyleFile::parseFile(
            shipped(QStringLiteral("template/%1/theme.xml").arg(QLatin1String(c.module))));
        ASSERT_TRUE(f.ok()) << c.module << f.error.toStdString();
        EXPECT_FALSE(f.hasTextEffect);
        EXPECT_EQ(f.titleFontFamily, QLatin1String(c.family));
        // Exactly one family is expected, so the highlight adds no second one to the list.
        EXPECT_EQ(f.fontFamilies(), QStringList{QLatin1String(c.family)}) << c.module;
        EXPECT_EQ(f.titleFontSize, c.size);
        EXPECT_EQ(f.pointFontSize(), c.point);
        EXPECT_EQ(f.pointHighlightFontSize(), c.point);
        EXPECT_EQ(f.textAlign, QLatin1String("center"));
        // Fatal, because the checks below index the first and the last entry.
        ASSERT_EQ(f.sequences.size(), c.entries) << c.module;
        for (const auto& e : f.sequences) {
            EXPECT_EQ(e.width, c.w);
            EXPECT_EQ(e.height, c.h);
            EXPECT_EQ(e.textAlign, QLatin1String("center"));
        }
        EXPECT_EQ(f.sequences[0].normalColor, c.normal1) << c.module;
        EXPECT_EQ(f.sequences[0].highLightColor, c.highlight1) << c.module;
        EXPECT_EQ(f.sequences.last().normalColor, c.normal2) << c.module;
        EXPECT_EQ(f.headerTriples.size(), c.triples) << c.module;
        EXPECT_EQ(f.endTriple, c.end) << c.module;
        ASSERT_EQ(f.filters.size(), 1);
        const ThemeFilter& shadow = f.filters[0];
        EXPECT_EQ(shadow.kind, QLatin1String("dropShadow"));
        EXPECT_EQ(shadow.values.value(QStringLiteral("angle")).toDouble(), 45.0);
        EXPECT_EQ(shadow.values.value(QStringLiteral("distance")).toDouble(), 1);
        EXPECT_EQ(shadow.values.value(QStringLiteral("quality")).toDouble(), 2);
        // An exact comparison works here: 0.2 written in the file and 0.2 in this table round to
        // the same double.
        EXPECT_EQ(shadow.values.value(QStringLiteral("alpha")).toDouble(), c.shadowAlpha);
        EXPECT_EQ(shadow.values.value(QStringLiteral("blurX")).toDouble(), c.blur);
        EXPECT_EQ(shadow.values.value(QStringLiteral("color")).toUInt(), 0u); // "#000000" too
        // The slide count comes from this table, so the check also ties the theme's entries and
        // triples to the slots it is listed with.
        EXPECT_EQ(f.checkPlayable(c.slotCount, QString()), QString()) << c.module;
    }
    const auto marvel =
        ThemeStyleFile::parseFile(shipped(QStringLiteral("template/marvel/theme.xml")));
    // Checking the first and the last triple shows that the list keeps the order of the file.
    EXPECT_EQ(marvel.headerTriples.first(), (FrameTriple{2, 70, 84}));
    EXPECT_EQ(marvel.headerTriples.last(), (FrameTriple{178, 179, 203}));
}

TEST(ThemeStyleFile, WhatAThemeNeedsToBePlayed) {
    // Two entries would do for two slides, but the four header triples from style() are enough for
    // one only. That is why a count of 2 fails on the triples.
    const auto f = style("<s/><s/>");
    EXPECT_EQ(f.checkPlayable(1, QString()), QString());
    EXPECT_NE(f.checkPlayable(3, QString()), QString());                         // too few entries
    EXPECT_NE(f.checkPlayable(2, QString()), QString());                         // too few triples
    EXPECT_NE(f.checkPlayable(1, QStringLiteral("multiReftenceBG")), QString()); // needs 4 entries
    // Text that breaks off still gives an object that can be asked, and it answers with a reason
    // instead of an empty string.
    EXPECT_NE(ThemeStyleFile::parse("<theme><title>").checkPlayable(1, {}), QString());
}

TEST(TextEffectFile, TheLastChildOfAKindWins) {
    // The second content element replaces the first as a whole; the two are not merged.
    const auto f =
        TextEffectFile::parse("<effects><content><effect type=\"fadeIn\"/></content><top/>"
                              "<content><effect type=\"typewriter\"/></content></effects>");
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.effectFor(TextEffectFile::KIND_CONTENT).attribute(QStringLiteral("type")),
              QLatin1String("typewriter"));
    EXPECT_TRUE(f.effectFor(TextEffectFile::KIND_TOP).isNull());    // no child element
    EXPECT_TRUE(f.effectFor(TextEffectFile::KIND_POINTS).isNull()); // no child
    // After a failed parse effectFor() can still be called and gives a null element.
    const auto broken = TextEffectFile::parse("<effects><top>");
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(broken.effectFor(TextEffectFile::KIND_TOP).isNull());
    EXPECT_FALSE(TextEffectFile::parseFile(QStringLiteral("/no/such/textEffect.xml")).ok());
    // The same exact match as for hasTextEffect in the style file.
    EXPECT_TRUE(TextEffectFile::isEnabled(QStringLiteral("true")));
    EXPECT_FALSE(TextEffectFile::isEnabled(QStringLiteral("TRUE")));
}

TEST(ThemeList, TheShippedListHasTheThreeThemes) {
    const auto list = ThemeList::parseFile(shipped(ThemeList::FILE_NAME));
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    ASSERT_EQ(list.categories.size(), 1);
    EXPECT_EQ(list.categories[0].elementName, QLatin1String("c1"));
    EXPECT_EQ(list.categories[0].name, ThemeList::MY_THEMES);
    const struct {
        const char *name, *module;
        // Both frames follow from the slot count: loopEnd is 2 * slotCount + 2 and end is one
        // more. Four slots give 10 and 11.
        int slotCount, loopEnd, end;
    } cases[] = {{"Classic slides", "marvel", 1, 4, 5},
                 {"Paper Plane", "paperPlane", 4, 10, 11},
                 {"Stickies", "postitNote", 5, 12, 13}};
    // Fatal, because the loop below indexes three entries without looking at the size again.
    ASSERT_EQ(list.categories[0].entries.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const ThemeEntry& e = list.categories[0].entries[i];
        EXPECT_EQ(e.name, QLatin1String(cases[i].name));
        EXPECT_EQ(e.module, QLatin1String(cases[i].module));
        EXPECT_EQ(e.type, ThemeEntry::TYPE_MODULER);
        EXPECT_TRUE(e.subType.isEmpty());
        EXPECT_EQ(e.slideCount, cases[i].slotCount);
        EXPECT_EQ(e.loopStart, 3);
        EXPECT_EQ(e.loopEnd, cases[i].loopEnd);
        EXPECT_EQ(e.end, cases[i].end);
        EXPECT_TRUE(e.purchased);
        EXPECT_FALSE(e.bundle);
        EXPECT_FALSE(e.description.isEmpty());
    }
}

TEST(ThemeList, CatalogueFormsExtraAttributesAndRefusedModules) {
    const QByteArray withDecl =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><themes><c1 name=\"My Themes\">"
        "<theme name=\"A\" module=\"alpha1\" id=\"7\" templateVersion=\"3\" "
        "bundle=\"true\"/></c1></themes>";
    // A catalogue reply has its themes element inside a result element, whereas the list above has
    // it as the root; parse() takes both. The reply also holds a module name that is a path, and
    // the id 7 twice.
    const QByteArray reply =
        "<result><themes><c1 name=\"Purchased\"><theme module=\"alpha1\" id=\"7\"/></c1>"
        "<x9 name=\"Fun\"><theme module=\"../../evil\" id=\"8\"/><theme module=\"beta\" id=\"7\"/>"
        "</x9></themes></result>";
    const auto a = ThemeList::parse(withDecl);
    // The XML declaration is 38 characters long, so this is the same list without it. Both must
    // give the same entry.
    const auto b = ThemeList::parse(withDecl.mid(38));
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(Xml::toCompactString(a.categories[0].entries[0].element),
              Xml::toCompactString(b.categories[0].entries[0].element));
    // The entry keeps its source element with the attributes as they were sent, so those without a
    // check of their own here are not lost.
    EXPECT_EQ(a.categories[0].entries[0].element.attribute(QStringLiteral("templateVersion")),
              QLatin1String("3"));
    EXPECT_TRUE(a.categories[0].entries[0].bundle);
    const auto cat = ThemeList::parse(reply);
    ASSERT_TRUE(cat.ok());
    ASSERT_EQ(cat.categories.size(), 2);
    // A category is not tied to the name c1: x9 counts as one too, and its element name is kept.
    EXPECT_EQ(cat.categories[1].elementName, QLatin1String("x9"));
    // Of the two themes in x9 only beta is left. The one whose module is a path is moved to the
    // refused list, and the rest of the category still counts.
    EXPECT_EQ(cat.categories[1].entries.size(), 1);
    EXPECT_EQ(cat.refused.size(), 1);
    EXPECT_EQ(cat.findById(QStringLiteral("7"))->module, QLatin1String("alpha1")); // first wins
    EXPECT_FALSE(cat.findByModule(QStringLiteral("../../evil")));
}

TEST(ThemeFolder, OnlyPlainModuleNamesBecomeFolders) {
    // Empty, with a path separator, a blank, a dot or a letter outside ASCII: each of these is
    // enough for a name to be refused.
    for (const char* bad : {"", "../x", "a/b", "paper plane", "a.b", "ä"})
        EXPECT_FALSE(ThemeFolder::forModule(QString::fromUtf8(bad))) << bad;
    // The second argument is the resources root. The paths are put together from it and the module
    // name, without the files having to be there.
    const auto f = ThemeFolder::forModule(QStringLiteral("paperPlane"), QStringLiteral("/r"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->styleFile(), QLatin1String("/r/template/paperPlane/theme.xml"));
    EXPECT_EQ(f->headerModule(), QLatin1String("/r/template/paperPlane/header.zam"));
    EXPECT_EQ(f->thumbnail2x(), QLatin1String("/r/template/paperPlane/paperPlane@2x.jpg"));
}
