/*
 * Feeds small literal texts to the style sheet reader, the XML helpers and the device profile, and
 * compares what comes back. The XML tests go from parsing and its treatment of blank text, through
 * the limits on nodes and attributes, to reading attributes as numbers or colours and writing
 * compact text that parses again. StyleRegistry and DeviceProfile are single shared instances, so
 * their tests put them back in order before they end.
 */
#include "platform/DeviceProfile.h"
#include "platform/StyleRegistry.h"
#include "platform/Xml.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <limits>

using namespace zorv;

TEST(StyleRegistry, ReadsDeclarationsAndMissingKeysReadZero) {
    auto& s = StyleRegistry::instance();
    // The registry is shared by the whole process, so it is emptied before the test and again at
    // its end.
    s.clear();
    const Result<void> loaded =
        s.loadText(".plain14 { fontSize: 14; fontWight: bold; color: #333333; }\n"
                   "/* c */ .whiteContent{color:0xFFFFFF;fontFamily:\"Zorv Font\"}");
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_EQ(s.getStyle(".plain14", "fontSize").toDouble(), 14);
    EXPECT_EQ(s.getStyle(".plain14", "fontWight").toString(), "bold");
    // Both colour notations, "#333333" and "0xFFFFFF", must read as plain numbers.
    EXPECT_EQ(s.getStyle(".plain14", "color").toUInt(), 0x333333u);
    EXPECT_EQ(s.getStyle(".whiteContent", "color").toUInt(), 0xFFFFFFu);
    EXPECT_EQ(s.getStyle(".whiteContent", "fontFamily").toString(), "Zorv Font");
    EXPECT_EQ(s.getStyle(".plain14", "missing").toInt(), 0);
    EXPECT_EQ(s.getStyle(".nothing", "fontSize").toInt(), 0);
    // The first rule takes up characters 0 to 17, so reading stops at offset 18, where the rule
    // without a closing brace begins. The error names the start of the rule that failed, not the
    // end of the text.
    const Result<void> broken = s.loadText(".plain14 { a: 1; } .broken { a: 1; ");
    EXPECT_TRUE(broken.failed());
    EXPECT_EQ(broken.error(), "style sheet: cannot read from offset 18");
    s.clear();
}

TEST(Xml, WhitespaceOnlyTextDroppedOrKept) {
    const QByteArray text = "<a>\n  <b> x </b>\n  <c/>\n</a>";
    auto dropped = Xml::parse(text, true);
    ASSERT_TRUE(dropped.ok());
    // Of the five child nodes (break, b, break, c, break) the three blank texts go, which leaves b
    // and c. Dropping also trims the text that stays, so " x " reads "x".
    EXPECT_EQ(dropped.value().documentElement().childNodes().count(), 2);
    EXPECT_EQ(dropped.value().documentElement().firstChildElement("b").text(), "x");
    auto kept = Xml::parse(text, false);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept.value().documentElement().childNodes().count(), 5);
    EXPECT_EQ(kept.value().documentElement().firstChildElement("b").text(), " x ");
}

TEST(Xml, KeepingTextDropsOnlyBlankNodes) {
    // Blank text between elements and the lone tab in c are dropped, but the spaces around x and
    // those in the CDATA section stay. That is the difference from Xml::parse, which either trims
    // or keeps the blank nodes too.
    const QByteArray text = "<a>\n  <b> x </b>\n  <c>\t</c><d><![CDATA[ y ]]></d>\n</a>";
    const auto parsed = Xml::parseKeepingText(text);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().documentElement().childNodes().count(), 3);
    EXPECT_EQ(parsed.value().documentElement().firstChildElement("b").text(), " x ");
    EXPECT_FALSE(parsed.value().documentElement().firstChildElement("c").hasChildNodes());
    EXPECT_EQ(parsed.value().documentElement().firstChildElement("d").text(), " y ");
    EXPECT_FALSE(Xml::parseKeepingText(QStringLiteral("<a><b></a>")).ok());
}

TEST(Xml, ReportsParserMessageAndRefusesDtd) {
    auto bad = Xml::parse(QByteArray("<a><b></a>"));
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().contains("line 1")) << bad.error().toStdString();
    EXPECT_FALSE(Xml::parse(QByteArray("not xml")).ok());
    EXPECT_FALSE(Xml::parse(QByteArray("")).ok());
    // The text is well formed, so it is the document type declaration itself that makes the parser
    // refuse it.
    EXPECT_FALSE(Xml::parse(QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>")).ok());
}

// One document for the limit tests, with whether it should open and a piece of the error expected
// if it does not.
struct Budget {
    const char* name;
    QByteArray text;
    bool opens;
    const char* message; // in the failure
};

// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const Budget& c, std::ostream* os) {
    *os << c.name;
}

class XmlBudget : public ::testing::TestWithParam<Budget> {};

// Bounds of four nodes and three attributes: the root counts, and so do
// texts, comments and namespace declarations.
TEST_P(XmlBudget, CountsWhileReadingAndStopsAtTheFirstNodePastIt) {
    const Xml::Limits limits{4, 3};
    // The same text goes through both ways of reading, so the limits have to count alike in each.
    for (const bool keepText : {false, true}) {
        const auto parsed = keepText ? Xml::parseKeepingText(GetParam().text, limits)
                                     : Xml::parse(GetParam().text, true, limits);
        EXPECT_EQ(parsed.ok(), GetParam().opens) << parsed.error().toStdString();
        EXPECT_TRUE(parsed.error().contains(QLatin1String(GetParam().message)))
            << parsed.error().toStdString();
    }
}

// The first case sits exactly on both limits: r, b, the text and the comment are four nodes, and
// a, c and d are three attributes. The others go past one of them: four b elements plus the root
// make five nodes, and two namespace declarations plus p:a and b make four attributes. The case
// name becomes part of the test name, so it must be unique and hold nothing but letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Xml, XmlBudget,
    ::testing::Values(Budget{"atTheBounds", "<r a=\"1\"><b c=\"2\" d=\"3\">t</b><!--c--></r>", true,
                             ""},
                      Budget{"elements", "<r><b/><b/><b/><b/></r>", false,
                             "more than the 4 nodes allowed (line 1, column"},
                      Budget{"texts", "<r>t<b/>t<b/>t</r>", false, "more than the 4 nodes allowed"},
                      Budget{"comments", "<r><!--1--><!--2--><!--3--><!--4--></r>", false,
                             "more than the 4 nodes allowed"},
                      Budget{"attributes", "<r a=\"1\" b=\"2\"><c d=\"3\" e=\"4\"/></r>", false,
                             "more than the 3 attributes allowed"},
                      Budget{"declarations", "<r xmlns=\"u\" xmlns:p=\"v\" p:a=\"1\" b=\"2\"/>",
                             false, "more than the 3 attributes allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xml, DefaultBoundsHoldEveryCaller) {
    // The root is a node too, so one child fewer than the limit fills it exactly, and the second
    // document is one node over. No limits are passed, which makes the default apply.
    const auto within =
        Xml::parse(QByteArray("<r>") + QByteArray("<a/>").repeated(XmlLimits::kDefaultNodes - 1) +
                   QByteArray("</r>"));
    EXPECT_TRUE(within.ok()) << within.error().toStdString();
    const auto past =
        Xml::parse(QByteArray("<r>") + QByteArray("<a/>").repeated(XmlLimits::kDefaultNodes) +
                   QByteArray("</r>"));
    EXPECT_FALSE(past.ok());
    EXPECT_TRUE(past.error().contains(QString::number(XmlLimits::kDefaultNodes)));
}

TEST(Xml, CompactWriteHasNoDeclarationOrBreaks) {
    auto r =
        Xml::parse(QByteArray("<?xml version=\"1.0\"?>\n<a k=\"1 &amp; 2\">\n <b>t&lt;</b>\n</a>"));
    ASSERT_TRUE(r.ok());
    // The declaration and the blank text between elements are gone, while the entities are written
    // again as they were read.
    EXPECT_EQ(Xml::toCompactString(r.value()), "<a k=\"1 &amp; 2\"><b>t&lt;</b></a>");
    EXPECT_EQ(Xml::toCompactString(r.value().documentElement().firstChildElement("b")),
              "<b>t&lt;</b>");
}

TEST(Xml, NumberAndColourAttributes) {
    auto r = Xml::parse(QByteArray(
        "<a n=\"12.5\" h=\"0x1F\" c=\"0xFF8000\" d=\"16711680\" s=\"#00ff00\" bad=\"zz\"/>"));
    const auto e = r.value().documentElement();
    EXPECT_DOUBLE_EQ(Xml::number(e, "n"), 12.5);
    EXPECT_DOUBLE_EQ(Xml::number(e, "h"), 31);
    EXPECT_DOUBLE_EQ(Xml::number(e, "bad", -1), -1);
    EXPECT_DOUBLE_EQ(Xml::number(e, "none", 7), 7);
    // QColor::rgb() sets the alpha byte, so it is masked off before comparing. The decimal form is
    // the same kind of number: 16711680 is 0xFF0000.
    EXPECT_EQ(Xml::color(e, "c")->rgb() & 0xFFFFFF, 0xFF8000u);
    EXPECT_EQ(Xml::color(e, "d")->rgb() & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Xml::color(e, "s")->rgb() & 0xFFFFFF, 0x00FF00u);
    EXPECT_FALSE(Xml::color(e, "bad").has_value());
}

TEST(Xml, IntegersBeyondTheIntRangeAreCutToIt) {
    // Values are read as floating point and cut to the nearest end of the int range, as converting
    // an out-of-range double to int is undefined in C++. NaN is at neither end and gives the
    // fallback, here 3. Fractions are cut towards zero, so -7.9 becomes -7.
    auto r = Xml::parse(
        QByteArray("<a big=\"4.3e120\" small=\"-1e300\" nan=\"nan\" inf=\"inf\" n=\"-7.9\"/>"));
    const auto e = r.value().documentElement();
    EXPECT_EQ(Xml::integer(e, "big"), std::numeric_limits<int>::max());
    EXPECT_EQ(Xml::integer(e, "small"), std::numeric_limits<int>::min());
    EXPECT_EQ(Xml::integer(e, "inf"), std::numeric_limits<int>::max());
    EXPECT_EQ(Xml::integer(e, "nan", 3), 3);
    EXPECT_EQ(Xml::integer(e, "n"), -7);
}

TEST(DeviceProfile, EnvironmentOverridesScreen) {
    // The profile takes these variables in place of what the screen reports, and refresh() makes
    // it read them again.
    qputenv("ZORV_SCREEN", "480x800");
    qputenv("ZORV_DPI", "240");
    qputenv("ZORV_OS", "Android 4.2");
    auto& p = DeviceProfile::instance();
    p.refresh();
    EXPECT_EQ(p.screenSize(), QSize(480, 800));
    EXPECT_EQ(p.windowSize(), QSize(480, 800));
    EXPECT_DOUBLE_EQ(p.dpi(), 240);
    EXPECT_EQ(p.osText(), "Android 4.2");
    // The variables belong to the process, so they are removed and the profile refreshed;
    // otherwise later tests would see a 480 x 800 device.
    qunsetenv("ZORV_SCREEN");
    qunsetenv("ZORV_DPI");
    qunsetenv("ZORV_OS");
    p.refresh();
    // Without them: the screen's resolution classifies, the window takes what is free.
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(p.screenSize(), screen->size());
    EXPECT_EQ(p.windowSize(), screen->availableSize());
}

TEST(Xml, CompactWriteIsStableAndEscapes) {
    QDomDocument doc;
    QDomElement root = doc.createElement("m");
    doc.appendChild(root);
    // The attributes are set in the order z, a, k but written as a, k, z, so the output does not
    // depend on the order of insertion.
    root.setAttribute("z", "1");
    root.setAttribute("a", "x\"<&\n");
    root.setAttribute("k", "2");
    root.appendChild(doc.createTextNode("a<b & \"c\""));
    root.appendChild(doc.createElement("e"));
    // The line break in the attribute has to be written as a character reference, because an XML
    // parser turns a raw one into a space. Quotes are escaped in the attribute but left alone in
    // the text.
    EXPECT_EQ(Xml::toCompactString(doc),
              "<m a=\"x&quot;&lt;&amp;&#xa;\" k=\"2\" z=\"1\">a&lt;b &amp; \"c\"<e/></m>");
    const auto again = Xml::parse(Xml::toCompactBytes(doc));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().documentElement().attribute("a"), "x\"<&\n");
}

TEST(Xml, NamespaceDeclarationsSurviveARoundTrip) {
    const QByteArray text = "<a xmlns=\"urn:d\" xmlns:geom=\"urn:g\"><geom:m geom:k=\"1\"/></a>";
    const auto r = Xml::parse(text);
    ASSERT_TRUE(r.ok());
    const QString again = Xml::toCompactString(r.value());
    // The declarations must be written once, on the element that carried them; a prefix without
    // its declaration would not be valid for a reader that knows namespaces.
    EXPECT_EQ(again, "<a xmlns=\"urn:d\" xmlns:geom=\"urn:g\"><geom:m geom:k=\"1\"/></a>");
    EXPECT_TRUE(Xml::parse(again).ok());
}
