/*
 * Drives the theme screen with clicks, keys and clock steps and checks the rows, tiles, current
 * theme and popup that result. The screen tests prepare the models first, since setThemeData
 * builds the rows from them, and then act on tiles fetched by module name. Pictures and previews
 * arrive asynchronously, so checks that depend on them call waitFor first, while slides and
 * playback are moved on with advance. Tile order, column count and thumbnail paths are also
 * checked by calling the functions behind them directly with small tables of cases.
 */
#include "ThemesScreenFixture.h"
#include "themes/ThemeAssetFetch.h"
#include "themes/ThemeRows.h"
#include "ui/UIButton.h"
#include "ui/UITextField.h"

#include <QKeyEvent>

using namespace zorv;
using zorv::test::ThemeCatalogueFixture;

namespace {

class ThemesScreenTest : public zorv::test::ThemesScreenFixture {};

TEST_F(ThemesScreenTest, OfflineOneRowOfInstalledThemesWithTheCurrentOneFirstAndSelected) {
    // The open document's theme attribute decides which theme is current, so it is set before the
    // rows are built.
    ZorvModel::instance().xmlDocContent.setAttribute("theme", "paperPlane");
    makeScreen();
    screen->setThemeData();
    EXPECT_EQ(screen->rowNames(), QStringList{"My Themes"});
    EXPECT_EQ(tileModules(), (QStringList{"paperPlane", "marvel", "postitNote"}));
    ASSERT_TRUE(screen->selectedTheme());
    EXPECT_EQ(screen->selectedTheme(), tile("paperPlane"));
    EXPECT_TRUE(tile("paperPlane")->selected());
    EXPECT_FALSE(screen->popUp()); // selected without a popup
    EXPECT_EQ(count("themeListCreationComplete"), 1);
    EXPECT_GE(count("progressBarUpdate"), 1);

    ASSERT_TRUE(zorv::test::waitFor([&] { return thumbnailsSettled(); }));
    EXPECT_EQ(tile("marvel")->statusIconName(), QStringLiteral("ico_theme_purchased"));
    EXPECT_EQ(tile("marvel")->pictureSize(), QSizeF(250, 188));
    // The package preview is the picture of the open presentation's theme only.
    EXPECT_FALSE(screen->selectedThemeBitmapData().isNull());
    // Changes the document alone. The screen has not been told, so the theme it marked no longer
    // matches the document's and the bitmap is null until the screen is shown again.
    ZorvModel::instance().xmlDocContent.setAttribute("theme", "postitNote");
    EXPECT_TRUE(screen->selectedThemeBitmapData().isNull());
    // Shown again with that presentation open, its own theme is the one marked.
    screen->setVisible(false);
    // Hiding first is needed because setVisible(true) on an item that is already visible changes
    // nothing in Qt.
    screen->setVisible(true);
    EXPECT_EQ(screen->selectedTheme(), tile("postitNote"));
    EXPECT_FALSE(tile("paperPlane")->selected());
    EXPECT_FALSE(screen->selectedThemeBitmapData().isNull());
}

TEST_F(ThemesScreenTest, CatalogueRowsLeavePurchasedOutAndListAnInstalledIdOnce) {
    goOnline();
    makeScreen();
    screen->setThemeData();
    // The two rows the app adds itself come before the five categories, and the catalogue's
    // "Purchased" gets no row. Indexes used in these tests follow from this order: 1 is My Themes,
    // 3 is Travel, 6 is Classic.
    EXPECT_EQ(screen->rowNames(), (QStringList{"All", "My Themes", "Business", "Travel", "School",
                                               "Party", "Classic"}));
    EXPECT_EQ(screen->chosenRow(), 0);
    QStringList all = tileModules();
    // Every entry of the five categories, paperPlane once, and the installed
    // theme the server does not list.
    EXPECT_EQ(all.size(), 10);
    EXPECT_FALSE(all.contains("secretGarden"));
    EXPECT_EQ(all.count("paperPlane"), 1);
    // The current theme first, then the installed ones.
    QStringList installed = all.mid(1, 2);
    installed.sort();
    EXPECT_EQ(all.first(), "marvel");
    EXPECT_EQ(installed, (QStringList{"paperPlane", "postitNote"}));
    for (const char* module : {"marvel", "paperPlane", "postitNote"})
        EXPECT_EQ(tile(module)->data().attribute("purchased"), QStringLiteral("true")) << module;
    ASSERT_TRUE(zorv::test::waitFor([&] { return thumbnailsSettled(); }));
    EXPECT_EQ(tile("postitNote")->statusIconName(), QStringLiteral("ico_theme_purchased"));
    EXPECT_TRUE(tile("postitNote")->source().endsWith("/template/postitNote/postitNote.jpg"));
    // paperPlane is in the catalogue as well, yet its picture comes from the storage folder
    // because it is installed. harbourLights is not installed and is read from the server. The
    // paths are compared by their endings because what comes before them varies with folder and
    // server.
    EXPECT_TRUE(tile("paperPlane")->source().endsWith("/template/paperPlane/paperPlane.jpg"));
    EXPECT_TRUE(
        tile("harbourLights")->source().endsWith("flex/zorv/assets/thumbnails/harbourLights.jpg"));

    // The category button slides the list in; a press on a row shows its themes.
    clickOn(screen->categoryButton());
    // The rows must have finished sliding in, because the clicks below aim at where they stand
    // now.
    advance(400);
    EXPECT_TRUE(screen->boolShowCategory());
    ASSERT_EQ(screen->categoryRows().size(), 7);
    clickOn(screen->categoryRows()[1]); // My Themes: what the device holds
    EXPECT_EQ(tileModules(), (QStringList{"marvel", "paperPlane", "postitNote"}));
    clickOn(screen->categoryRows()[3]); // Travel: paperPlane twice in the catalogue
    EXPECT_EQ(screen->chosenRow(), 3);
    // paperPlane leads because it is installed, while autumnLeaves is not. marvel is the current
    // theme but is not in this category, so it does not appear.
    EXPECT_EQ(tileModules(), (QStringList{"paperPlane", "autumnLeaves"}));
    EXPECT_TRUE(screen->boolShowCategory()); // the list stays open
    clickOn(screen->categoryButton());
    advance(400);
    EXPECT_FALSE(screen->boolShowCategory());
    // After sliding out the rows are hidden as well, not merely moved aside.
    EXPECT_FALSE(screen->categoryRows()[0]->isVisible());
}

TEST_F(ThemesScreenTest, SearchIsCaseBlindOverNameAndDescriptionAndEmptiesTheField) {
    goOnline();
    makeScreen();
    screen->setThemeData();
    struct Case {
        QString text;
        QStringList modules;
    };
    const Case cases[] = {
        {"PAPER", {"paperPlane", "blueprint"}}, // a theme listed twice shows once
        {"paper", {"paperPlane", "blueprint"}},
        {"sticky", {"postitNote"}}, // installed, not in the catalogue
        {"zzz-nowhere", {}},
        {"Secret", {}}, // only in "Purchased"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        screen->searchField()->setText(c.text);
        screen->searchTheme();
        QStringList got = tileModules();
        // Both lists are sorted, so this test is about which themes match and not about their
        // order.
        got.sort();
        QStringList want = c.modules;
        want.sort();
        EXPECT_EQ(got, want);
        // A search result belongs to no row, which -1 stands for, even when nothing matched.
        EXPECT_EQ(screen->chosenRow(), -1);
        EXPECT_TRUE(screen->searchField()->text().isEmpty());
        // Installed is what the device holds, whatever the catalogue marks.
        for (ImageThumbnails* t : screen->grid()->tiles())
            EXPECT_EQ(ThemeRows::isPurchased(t->data()),
                      t->data().attribute("module") == "paperPlane" ||
                          t->data().attribute("module") == "postitNote")
                << t->data().attribute("module").toStdString();
    }
    // As the user does it: typed into the field, then Enter.
    screen->searchField()->txtLabel()->setFocus();
    screen->searchField()->txtLabel()->typeText(QStringLiteral("Stick"));
    // A scene hands key events to the item that has its focus, so the field had to take the focus
    // before this. Enter then searches, drops the focus and empties the field.
    for (auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(scene.get(), &key);
    }
    EXPECT_EQ(tileModules(), QStringList{"postitNote"});
    EXPECT_FALSE(screen->searchField()->txtLabel()->hasFocus());
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
    screen->searchField()->txtLabel()->setFocus();
    screen->searchField()->txtLabel()->typeText(QStringLiteral("harbour"));
    // Losing the focus runs the search just as Enter does.
    screen->searchField()->txtLabel()->clearFocus(); // the keyboard closes
    EXPECT_EQ(tileModules(), QStringList{"harbourLights"});

    screen->searchTheme(); // an empty field rebuilds everything
    // The search before this one has already emptied the field. Searching for nothing leads back
    // to row 0, which is "All" when online, with its ten themes.
    EXPECT_EQ(screen->chosenRow(), 0);
    EXPECT_EQ(tileModules().size(), 10);
}

// The press that takes the focus from the empty search field rebuilds the
// grid under the finger; the tap still opens the theme it was aimed at.
TEST_F(ThemesScreenTest, ATapThatEndsTheSearchOpensTheThemeItWasAimedAt) {
    makeScreen();
    screen->setThemeData();
    screen->searchField()->setText(QStringLiteral("paper"));
    screen->searchTheme();
    // With a single match, paperPlane stands in the first place of the grid. That is where the tap
    // further down lands.
    ASSERT_EQ(tileModules(), QStringList{"paperPlane"});
    UITextField* field = screen->searchField()->txtLabel();
    // The search has emptied the field, so it takes the focus with no text in it.
    clickOn(field);
    ASSERT_TRUE(field->hasFocus());
    clickOn(tile("paperPlane")); // the keyboard closes: "My Themes" again
    EXPECT_FALSE(field->hasFocus());
    // The rebuilt row has marvel in first place, so the spot that was pressed no longer holds
    // paperPlane. The popup below must still be paperPlane's, which shows that the target is
    // settled by the press and not by what lies there afterwards.
    EXPECT_EQ(tileModules().first(), QStringLiteral("marvel"));
    ASSERT_TRUE(screen->popUp());
    EXPECT_EQ(screen->popUp()->data().attribute("module"), QStringLiteral("paperPlane"));
    EXPECT_EQ(currentTheme(), QStringLiteral("paperPlane"));
    // The tile is looked up anew, because the rebuild replaced the contents of the grid.
    EXPECT_EQ(screen->selectedTheme(), tile("paperPlane"));
}

TEST_F(ThemesScreenTest, TilesOrderCurrentThenInstalledThenTheRest) {
    QDomDocument doc;
    auto e = [&](const char* module, bool purchased) {
        QDomElement t = doc.createElement("theme");
        t.setAttribute("module", module);
        if (purchased)
            t.setAttribute("purchased", "true");
        return t;
    };
    // cur is not marked as purchased and stands last, yet it must come out first. Within the other
    // two groups the incoming order is kept: b before d, then a before c.
    const QList<QDomElement> in{e("a", false), e("b", true), e("c", false), e("d", true),
                                e("cur", false)};
    QStringList out;
    for (const QDomElement& t : ThemeRows::ordered(in, "cur"))
        out << t.attribute("module");
    EXPECT_EQ(out, (QStringList{"cur", "b", "d", "a", "c"}));
}

TEST_F(ThemesScreenTest, ColumnsFollowTheGridWidth) {
    struct Case {
        double width, cell;
        int columns;
    };
    // The last two cases sit on either side of a limit. Four cells of 262 take 1048, but the
    // fourth column comes at 1118 and not at 1117, so 70 more must be left over.
    for (const Case& c : {Case{1019, 262, 3}, Case{779, 262, 2}, Case{300, 262, 1},
                          Case{1118, 262, 4}, Case{1117, 262, 3}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ThemeLister::columnCount(c.width, c.cell), c.columns);
    }
    makeScreen(1024, 724);
    screen->setThemeData();
    ASSERT_TRUE(zorv::test::waitFor([&] { return thumbnailsSettled(); }));
    EXPECT_EQ(screen->grid()->width(), 1019);
    EXPECT_EQ(screen->grid()->columns(), 3);
    screen->toggleCategories();
    advance(400);
    // The open list takes 240 from the grid, 1019 - 779, and that costs it the third column.
    EXPECT_EQ(screen->grid()->width(), 779);
    EXPECT_EQ(screen->grid()->columns(), 2);
}

TEST_F(ThemesScreenTest, ThumbnailEndingFollowsDeviceAndScale) {
    QDomDocument doc;
    QDomElement entry = doc.createElement("theme");
    entry.setAttribute("module", "ocean");
    struct Case {
        bool phone;
        double factor;
        QString local, server;
    };
    // A factor of 1.5 still uses the plain picture and 2.0 the "@2x" one, while a phone keeps the
    // plain one even at 2.0. The server path carries "@2x" in both folder and file name, the local
    // path in the file name alone.
    const Case cases[] = {
        {false, 1.5, "/template/ocean/ocean.jpg", "flex/zorv/assets/thumbnails/ocean.jpg"},
        {false, 2.0, "/template/ocean/ocean@2x.jpg", "flex/zorv/assets/thumbnails@2x/ocean@2x.jpg"},
        {true, 2.0, "/template/ocean/ocean.jpg", "flex/zorv/assets/thumbnails/ocean.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        ZorvModel::instance().isPhone = c.phone;
        // The scale and the phone flag are process-wide, and TearDown sets both back.
        AppScaleValue::scaleMetrics(1, c.factor);
        EXPECT_TRUE(ImageThumbnails::thumbnailSource(entry, true).endsWith(c.local));
        // The server address is compared in full, as its base is known from the model. The local
        // path is checked by its ending, since it starts with the storage folder.
        EXPECT_EQ(ImageThumbnails::thumbnailSource(entry, false),
                  ManageModel::instance().appBaseURL + c.server);
    }
}

TEST_F(ThemesScreenTest, MissingLocalThumbnailFallsBackToTheServerAndBothFailingShowsNoIcon) {
    goOnline();
    // Listed as installed, but its folder is not on this device.
    QDomElement mine = ZorvModel::instance().xmlAppThemes.firstChildElement();
    QDomElement harbour = mine.ownerDocument().createElement("theme");
    harbour.setAttribute("module", "harbourLights");
    harbour.setAttribute("id", "T300");
    harbour.setAttribute("purchased", "true");
    mine.appendChild(harbour);
    // A thumbnail far larger than any picture the app takes in is cut off.
    server->addAsset("flex/zorv/assets/thumbnails/neonNights.jpg",
                     QByteArray(ThemeAssetFetch::INT_MAX_THUMBNAIL_BYTES + 500000, 'x'));
    makeScreen();
    screen->setThemeData();
    // The wait has a longer limit because a tile may first fail on the local file and then ask the
    // server.
    ASSERT_TRUE(zorv::test::waitFor([&] { return thumbnailsSettled(); }, 10000));
    ImageThumbnails* h = tile("harbourLights");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->statusIconName(), QStringLiteral("ico_theme_download"));
    // The list said "true", but the local picture was missing, so the entry is turned back to not
    // purchased. The icon above and the Download button below follow from that.
    EXPECT_EQ(h->data().attribute("purchased"), QStringLiteral("false"));
    EXPECT_FALSE(h->bitmapData().isNull());
    // The theme is in both the installed list and the catalogue, yet it makes one tile and one
    // request.
    EXPECT_EQ(server->countOf("harbourLights.jpg"), 1);

    ImageThumbnails* ghost = tile("ghostTown");
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->bitmapData().isNull());
    EXPECT_FALSE(ghost->statusIcon());
    // A failed load must also end, otherwise thumbnailsSettled would never become true. The tile
    // keeps its name without a picture or icon.
    EXPECT_FALSE(ghost->isLoading());
    EXPECT_EQ(ghost->nameLabel()->text(), QStringLiteral("Ghost Town"));

    ImageThumbnails* neon = tile("neonNights");
    ASSERT_TRUE(neon);
    EXPECT_TRUE(neon->bitmapData().isNull());
    EXPECT_FALSE(neon->statusIcon());

    // Its popup offers Download.
    clickOn(h);
    ASSERT_TRUE(screen->popUp());
    EXPECT_EQ(screen->popUp()->actionLabel(), QStringLiteral("Download"));
}

TEST_F(ThemesScreenTest, TappingATileSetsTheThemeAndOpensThePopupSizedForTheDevice) {
    goOnline();
    ManageModel::instance().isIOSVersion = true;
    makeScreen(1024, 724);
    screen->setThemeData();
    ASSERT_TRUE(zorv::test::waitFor([&] { return thumbnailsSettled(); }, 10000));

    ASSERT_TRUE(tile("paperPlane"));
    clickOn(tile("paperPlane"));
    EXPECT_EQ(currentTheme(), QStringLiteral("paperPlane"));
    ASSERT_TRUE(screen->popUp());
    EXPECT_EQ(screen->popUp()->actionLabel(), QStringLiteral("Present"));
    EXPECT_EQ(screen->popUp()->width(), 564);
    EXPECT_EQ(screen->popUp()->height(), 564);
    // The popup is centred on the 1024 by 724 screen: (1024 - 564) / 2 = 230 and (724 - 564) / 2 =
    // 80.
    EXPECT_EQ(screen->popUp()->pos(), QPointF(230, 80));
    EXPECT_EQ(screen->selectedTheme(), tile("paperPlane"));
    EXPECT_FALSE(tile("marvel")->selected());

    // Back closes it; a theme not installed falls back to the default theme.
    clickOn(screen->popUp()->backButton());
    EXPECT_FALSE(screen->popUp());
    clickOn(tile("neonNights"));
    // The tap on paperPlane had made that the current theme. A theme that is not installed cannot
    // be presented, so the document gets marvel instead and does not stay on paperPlane.
    EXPECT_EQ(currentTheme(), QStringLiteral("marvel"));
    ASSERT_TRUE(screen->popUp());
    EXPECT_EQ(screen->popUp()->actionLabel(), QStringLiteral("Download"));

    // Present asks for the presenting screen and closes the popup.
    screen->closePopup();
    clickOn(tile("chalkBoard"));
    clickOn(screen->popUp()->backButton());
    clickOn(tile("marvel"));
    ASSERT_TRUE(screen->popUp());
    clickOn(screen->popUp()->actionButton());
    EXPECT_FALSE(screen->popUp());
    // A count of one also shows that the earlier taps and Back presses asked for no change of
    // view. It is fatal because last() below needs a list that is not empty.
    ASSERT_EQ(count("viewChangeHandler"), 1);
    EXPECT_EQ(events.last().second.value("screen").toString(), QStringLiteral("playView"));
}

TEST_F(ThemesScreenTest, OnAPhoneThePopupCoversTheAppArea) {
    ZorvModel::instance().isPhone = true;
    makeScreen(640, 900);
    screen->setThemeData();
    // The tap does not wait for the thumbnails, so a tile has to open its popup even while its
    // picture is loading.
    clickOn(tile("marvel"));
    ASSERT_TRUE(screen->popUp());
    EXPECT_EQ(screen->popUp()->width(), 640);
    // The popup is taller than the screen item by one button height, as it covers the whole app
    // area and starts at its top left corner.
    EXPECT_EQ(screen->popUp()->height(), 900 + AppScaleValue::INT_NORMAL_BUTTON_HEIGHT);
    EXPECT_EQ(screen->popUp()->pos(), QPointF(0, 0));
    const QRectF area = screen->popUp()->previewArea();
    EXPECT_EQ(area.width(), 640 - 4 * AppScaleValue::INT_PAD_30);
    // The preview keeps a 4 to 3 shape, so its height follows from the width left after the
    // padding.
    EXPECT_EQ(area.height(), area.width() * 3 / 4);
}

TEST_F(ThemesScreenTest, PreviewStopsAtItsFirstFrameAndPlaysAndPausesByButtonAndTap) {
    makeScreen();
    screen->setThemeData();
    clickOn(tile("paperPlane"));
    PopupBuyThumbnail* popup = screen->popUp();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(zorv::test::waitFor([&] { return popup->isPreviewShown(); }));
    // Half a second passes without Play being pressed, so the frame checked next is one the
    // preview holds and not one it happens to pass.
    advance(500);
    // The header's first held title frame ("2,2,117": frame 2).
    EXPECT_EQ(popup->previewFrame(), 2);
    EXPECT_EQ(PopupBuyThumbnail::posterFrame(popup->data()), 2);
    EXPECT_TRUE(popup->playButton()->isVisible());

    clickOn(popup->playButton());
    EXPECT_TRUE(popup->isPlaying());
    EXPECT_FALSE(popup->playButton()->isVisible());
    advance(500);
    // No clock time passes between this reading and the tap, so the preview must pause on exactly
    // this frame and still show it half a second later.
    const int frame = popup->previewFrame();
    EXPECT_GT(frame, 1);
    // A tap on the preview pauses it where it stands.
    const QRectF area = popup->previewArea();
    click(popup->mapToScene(area.topLeft() + QPointF(area.width() / 2, 10)));
    EXPECT_FALSE(popup->isPlaying());
    EXPECT_TRUE(popup->playButton()->isVisible());
    advance(500);
    EXPECT_EQ(popup->previewFrame(), frame);

    screen->closePopup();
    EXPECT_FALSE(screen->popUp());
}

TEST_F(ThemesScreenTest, ServerPreviewOfAThemeNotInstalledAndOfflineTheIndicatorStays) {
    goOnline();
    makeScreen();
    screen->setThemeData();
    clickOn(tile("autumnLeaves"));
    ASSERT_TRUE(screen->popUp());
    EXPECT_TRUE(zorv::test::waitFor([&] { return screen->popUp()->isPreviewShown(); }));
    // Opening the popup of a theme that is not installed fetches its module from the server once.
    EXPECT_EQ(server->countOf("autumnLeaves.zam"), 1);
    screen->closePopup();

    screen->chooseRow(6);       // Classic
    clickOn(tile("ghostTown")); // nothing on the server
    ASSERT_TRUE(screen->popUp());
    // The condition is never true, so this waits out its whole limit. It gives the request time to
    // fail before the check that no preview is shown, and the result is ignored on purpose.
    zorv::test::waitFor([] { return false; }, 300);
    EXPECT_FALSE(screen->popUp()->isPreviewShown());
    // Back must work even though the preview has not arrived.
    clickOn(screen->popUp()->backButton());
    EXPECT_FALSE(screen->popUp());
}

} // namespace
