// Every label, tooltip and notice key that the app's sources ask for with a
// literal exists in the shipped tables.
#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// The optional group lets a key stand bare or inside QStringLiteral(, and capture 1 is the key
// itself. A key held in a variable has no quote at that place, so it is not matched and goes
// unchecked.
const QString kLabel = QStringLiteral(R"re(getUiLabel\(\s*(?:QStringLiteral\()?"([^"]+)")re");
// Capture 1 is the tip's key and capture 2 its group. The optional closing bracket after the first
// text belongs to a QStringLiteral wrapper, so either argument may be wrapped without the other.
const QString kTooltip = QStringLiteral(
    R"re(getToolTipText\(\s*(?:QStringLiteral\()?"([^"]+)"\)?\s*,\s*(?:QStringLiteral\()?"([^"]+)")re");
// Notice keys are single lower-case words; any other text is shown as it stands.
const QString kNotice = QStringLiteral(R"re(addNewTip\(\s*(?:QStringLiteral\()?"([a-z]+)")re");

// Parses one of the app's own tables afresh on each call and hands back its root element, under
// which the keys are looked up as child elements.
QDomElement table(const QString& name) {
    return Xml::parseFile(Paths::instance().appFile("assets/xml/" + name))
        .value()
        .documentElement();
}

// Joins the text of the .cpp and .h files under src, subfolders included, so that one pass of a
// pattern covers them all. ZORV_SOURCE_DIR is a string literal set by the build and is glued to
// "/src" at compile time.
QString sources() {
    QString all;
    QDirIterator it(QStringLiteral(ZORV_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(f.readAll());
    }
    return all;
}

// Returns the distinct texts a pattern captures, in order of first appearance, so a key asked for
// in many places is reported once.
QStringList literals(const QString& text, const QString& pattern) {
    QStringList found;
    const QRegularExpression re(pattern);
    // An invalid pattern matches nothing, which would leave the callers' loops with no key to
    // check and let them pass.
    EXPECT_TRUE(re.isValid()) << pattern.toStdString();
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // With two captures the result is joined by a slash: key "play" and group "menu" become
        // "play/menu". A pattern with one capture gives the bare key.
        found << m.captured(1) + (m.lastCapturedIndex() > 1 ? "/" + m.captured(2) : QString());
    }
    found.removeDuplicates();
    return found;
}

} // namespace

TEST(ResourceTablesTest, TablesParse) {
    EXPECT_EQ(table("labels.xml").tagName(), QStringLiteral("labels"));
    EXPECT_EQ(table("en.xml").tagName(), QStringLiteral("morwenhold"));
    EXPECT_EQ(table("useralerts.xml").tagName(), QStringLiteral("useralerts"));
    // The configuration lies outside assets/xml, so table() cannot reach it.
    const QDomElement config =
        Xml::parseFile(Paths::instance().appFile("config/config.xml")).value().documentElement();
    EXPECT_EQ(config.tagName(), QStringLiteral("morwenhold"));
    // Both fields must be filled: an address without its closing slash, or an empty version, fails
    // here.
    EXPECT_TRUE(config.firstChildElement("appurl").text().endsWith('/'));
    EXPECT_FALSE(config.firstChildElement("resourceversion").text().isEmpty());
}

TEST(ResourceTablesTest, KeysAskedForBySourcesExist) {
    // Tries the patterns on a known text first. If one stopped matching, its loop below would run
    // zero times and the test would pass without having checked a key.
    const QString sample = QStringLiteral(
        R"(getUiLabel("yes") getToolTipText(QStringLiteral("play"), "menu") addNewTip("savesuccess"))");
    EXPECT_EQ(literals(sample, kLabel), QStringList{"yes"});
    EXPECT_EQ(literals(sample, kTooltip), QStringList{"play/menu"});
    EXPECT_EQ(literals(sample, kNotice), QStringList{"savesuccess"});
    const QString text = sources();
    const QDomElement labels = table("labels.xml");
    for (const QString& key : literals(text, kLabel))
        EXPECT_FALSE(labels.firstChildElement(key).isNull()) << "label " << key.toStdString();

    const QDomElement tips = table("en.xml");
    for (
        const QString& pair : literals(
            text,
            QStringLiteral(
                R"re(getToolTipText\(\s*(?:QStringLiteral\()?"([^"]+)"\)?\s*,\s*(?:QStringLiteral\()?"([^"]+)")re"))) {
        // Splits the pair at its first slash: "play/menu" gives key "play" and group "menu". The
        // table nests them the other way round, with the key's element inside that of its group.
        const QString key = pair.section('/', 0, 0), group = pair.section('/', 1);
        EXPECT_FALSE(tips.firstChildElement(group).firstChildElement(key).isNull())
            << "tooltip " << pair.toStdString();
    }

    const QDomElement alerts = table("useralerts.xml");
    for (const QString& key : literals(text, kNotice))
        EXPECT_FALSE(alerts.firstChildElement(key).isNull()) << "notice " << key.toStdString();
}
