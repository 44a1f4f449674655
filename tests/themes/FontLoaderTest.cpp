/*
 * Runs font requests through the shared FontLoader and checks which families it reports as loaded.
 * Each request test puts entries into the model's font table, listens for the completion event,
 * calls loadFonts() and runs the event loop until the event comes; the outcome is then read from
 * lastResults(). The loader, the model and the dispatcher are singletons, so table entries made by
 * one test are still there for the next.
 */
#include "themes/FontLoader.h"

#include "model/EventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "support/TestSupport.h"
#include "themes/FontFamilyTable.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// Writes the font table entries the way the theme player does, then runs one
// request to its completion. Returns how many completions came.
int request(const QStringList& families) {
    QVariantList list;
    for (const QString& f : families) {
        // The stem goes only into the model's table; the record handed to loadFonts() carries the
        // family name and nothing else.
        ZorvModel::instance().arrAllFonts.insert(
            f, QVariantMap{{QStringLiteral("fFileName"), f},
                           {QStringLiteral("data"), FontFamilyTable::stemOf(f)}});
        list << QVariantMap{{QStringLiteral("fFileName"), f}};
    }
    int completions = 0;
    QObject owner;
    auto& loader = FontLoader::instance();
    EventDispatcher::instance().addEventListener(&loader, EventConstants::EVENT_FONT_LOAD_COMPLETE,
                                                 &owner, QStringLiteral("t"),
                                                 [&](Event&) { ++completions; });
    loader.loadFonts(list);
    // Completion has to come through the event loop: a caller must not see it before loadFonts()
    // has returned.
    EXPECT_EQ(completions, 0);
    test::waitFor([&] { return completions > 0; });
    // One more round of events lets a surplus completion be counted, as the caller expects exactly
    // one.
    QCoreApplication::processEvents();
    return completions;
}

} // namespace

TEST(FontLoader, EveryFamilyOfTheTableHasAModule) {
    // A family added to the table or taken from it needs this number changed too.
    EXPECT_EQ(FontFamilyTable::families().size(), 65);
    for (const auto& f : FontFamilyTable::families()) {
        EXPECT_TRUE(QFileInfo::exists(FontLoader::modulePath(f.stem))) << f.family.toStdString();
        EXPECT_TRUE(FontFamilyTable::isValidStem(f.stem));
    }
}

TEST(FontLoader, RequestsAndTheirOutcomes) {
    const struct {
        QStringList families;
        QMap<QString, bool> results;
    } cases[] = {
        // The shipped themes' families; equal title and highlight send one record.
        {{"GeosansLight"}, {{"GeosansLight", true}}},
        {{"Walkway SemiBold"}, {{"Walkway SemiBold", true}}},
        {{"Futura Bk BT"}, {{"Futura Bk BT", true}}},
        // Letter case counts.
        {{"bebas", "Bebas"}, {{"bebas", true}, {"Bebas", false}}},
        // A failed first family does not stop the second.
        {{"No Such Face", "Kenyan Coffee"}, {{"No Such Face", false}, {"Kenyan Coffee", true}}},
        {{""}, {{"", false}}},
        {{"Century Gothic Bold", "Kenyan Coffee Rg"},
         {{"Century Gothic Bold", true}, {"Kenyan Coffee Rg", true}}},
    };
    for (const auto& c : cases) {
        // One completion covers the whole request, however many families it has and whether they
        // load or fail.
        EXPECT_EQ(request(c.families), 1) << c.families.join(',').toStdString();
        const auto got = FontLoader::instance().lastResults();
        // QMap hands out its keys sorted, so this compares which families were reported, not the
        // order they were asked for.
        EXPECT_EQ(got.keys(), c.results.keys()) << c.families.join(',').toStdString();
        for (auto it = c.results.begin(); it != c.results.end(); ++it)
            EXPECT_EQ(got.value(it.key()), it.value()) << it.key().toStdString();
    }
    // Asks Qt itself whether the families loaded in the loop above are registered, instead of
    // relying on the loader's own results.
    const QStringList known = QFontDatabase::families();
    for (const char* f : {"GeosansLight", "Walkway SemiBold", "Futura Bk BT", "bebas",
                          "Kenyan Coffee", "Kenyan Coffee Rg", "Century Gothic Bold"})
        EXPECT_TRUE(known.contains(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(QFontDatabase::bold(QStringLiteral("Century Gothic Bold"), QStringLiteral("Bold")));
}

TEST(FontLoader, AFamilyWhoseStemIsNotAPlainNameIsNeverTurnedIntoAPath) {
    // This stem climbs out of its folder. The request must still complete, with the family
    // reported as failed.
    ZorvModel::instance().arrAllFonts.insert(
        QStringLiteral("Georgia"),
        QVariantMap{{QStringLiteral("fFileName"), QStringLiteral("Georgia")},
                    {QStringLiteral("data"), QStringLiteral("../../fonts/Georgia")}});
    int completions = 0;
    QObject owner;
    EventDispatcher::instance().addEventListener(
        &FontLoader::instance(), EventConstants::EVENT_FONT_LOAD_COMPLETE, &owner,
        QStringLiteral("t"), [&](Event&) { ++completions; });
    FontLoader::instance().loadFonts(
        {QVariantMap{{QStringLiteral("fFileName"), QStringLiteral("Georgia")}}});
    ASSERT_TRUE(test::waitFor([&] { return completions == 1; }));
    // The default of true makes a missing entry fail the check: the family has to be recorded, and
    // as false.
    EXPECT_FALSE(FontLoader::instance().lastResults().value(QStringLiteral("Georgia"), true));
}

TEST(FontLoader, ANewerRequestReplacesOneStillLoading) {
    int completions = 0;
    QObject owner;
    EventDispatcher::instance().addEventListener(
        &FontLoader::instance(), EventConstants::EVENT_FONT_LOAD_COMPLETE, &owner,
        QStringLiteral("t"), [&](Event&) { ++completions; });
    auto rec = [](const char* f) {
        return QVariantMap{{QStringLiteral("fFileName"), QString::fromLatin1(f)}};
    };
    for (const char* f : {"Chewy", "Ultra"})
        ZorvModel::instance().arrAllFonts.insert(
            QString::fromLatin1(f),
            QVariantMap{{QStringLiteral("fFileName"), QString::fromLatin1(f)},
                        {QStringLiteral("data"), QString::fromLatin1(f)}});
    // No events run between the two calls, so the first request is still pending when the second
    // one arrives.
    FontLoader::instance().loadFonts({rec("Chewy")});
    FontLoader::instance().loadFonts({rec("Ultra")});
    ASSERT_TRUE(test::waitFor([&] { return completions >= 1; }));
    // Gives a late completion of the replaced request the chance to show up before the count is
    // checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(FontLoader::instance().lastResults().keys(), QStringList{QStringLiteral("Ultra")});
}
