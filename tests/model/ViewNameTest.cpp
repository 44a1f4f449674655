/*
 * Pins the closed set of view names: a text either finds its ViewName or gives an empty optional.
 * The list here is written out separately from the table behind ViewName::all(), so adding,
 * removing or respelling a name on one side alone makes the tests fail. Odd spellings such as
 * "downLoadFile" are part of the contract and have to match letter for letter.
 */
#include "model/ViewName.h"

#include "model/Constants.h"

#include <gtest/gtest.h>

using namespace zorv;

// The words of requests and prompts, as screens and stored events carry them.
const QStringList kKnown = {
    QStringLiteral("docListView"),    QStringLiteral("editorView"),   QStringLiteral("themeView"),
    QStringLiteral("playView"),       QStringLiteral("previousView"), QStringLiteral("loginView"),
    QStringLiteral("registerView"),   QStringLiteral("zorvHelpView"), QStringLiteral("docSave"),
    QStringLiteral("docExport"),      QStringLiteral("zorvDocShare"), QStringLiteral("fontPopup"),
    QStringLiteral("createWithName"), QStringLiteral("Duplicate"),    QStringLiteral("uploadFile"),
    QStringLiteral("downLoadFile")};

TEST(ViewNameTest, EveryKnownNameRoundTrips) {
    // Equal sizes together with the loop below show that both lists hold the same names; without
    // this check an extra entry in the table would go unnoticed.
    ASSERT_EQ(ViewName::all().size(), kKnown.size());
    for (const QString& text : kKnown) {
        const std::optional<ViewName> found = ViewName::find(text);
        ASSERT_TRUE(found.has_value()) << text.toStdString();
        EXPECT_EQ(found->toString(), text);
        EXPECT_TRUE(ViewName::all().contains(*found)) << text.toStdString();
    }
    // Goes the other way, from table entry to text and back, so two entries sharing one text would
    // show up as a mismatch.
    for (const ViewName& name : ViewName::all())
        EXPECT_EQ(ViewName::find(name.toString()), name) << name.toString().toStdString();
}

// Lookup is exact: a different case ("DocListView", "duplicate") or a trailing space is enough to
// miss.
TEST(ViewNameTest, AnUnknownNameMakesNoViewName) {
    // Near misses too, and the editor's area names, which are no views.
    for (const QString& text : {QString(), QStringLiteral("noSuchView"),
                                QStringLiteral("DocListView"), QStringLiteral("docListView "),
                                QStringLiteral("duplicate"), Constants::STR_VIEW_SLIDE_EDITOR})
        EXPECT_FALSE(ViewName::find(text).has_value()) << text.toStdString();
}
