// New, open and save: what the shell hands the store, and what it makes of
// each answer.
#include "ShellFixture.h"
#include "app/SaveFlow.h"
#include "app/StartUpFlow.h"
#include "model/ContentLimits.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "store/AIRWebController.h"
#include "ui/CustomAlert.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class FlowTest : public ShellTest {
protected:
    // Keeps the order of the entries, which several tests check along with the names.
    static QStringList names(const QList<PackageFileEntry>& entries) {
        QStringList out;
        for (const PackageFileEntry& e : entries)
            out << e.fileName;
        return out;
    }
    // Null both when no popup is open and when another one, such as the save question, is showing.
    // ASSERT_TRUE(prompt()) therefore checks that the name prompt is the popup in the slot.
    FakeNamePrompt* prompt() const {
        UIView* popup = shell->popupSlot().popup();
        return popup && popup == factory->prompt.data() ? factory->prompt.data() : nullptr;
    }
};

// A new presentation must not inherit anything from the one before it: the working folder is set
// afresh, and name, id, server flag and change flag are all cleared by the shell.
TEST_F(FlowTest, CreateStartsEmptyWithoutNameIdOrChanges) {
    startOnDocList();
    // What an earlier server presentation left behind (the list empties the id).
    ManageModel::instance().strDocName = QStringLiteral("Old");
    // The fake's create() leaves these flags alone, so finding them false later proves that the
    // shell reset them.
    ZorvModel::instance().isWebEnabled = true;
    ZorvModel::instance().hasChanges = true;
    // Starting up may already have set a working folder, so the test counts from here and expects
    // exactly one more.
    const int resets = store->workingFolders.size();
    factory->docList->create();
    // Checked before any time passes, since the overlay is gone once the editor has been shown.
    EXPECT_EQ(overlayMessage(), QStringLiteral("Opening..."));
    advance(3000);
    ASSERT_TRUE(factory->editor);
    EXPECT_EQ(store->workingFolders.size(), resets + 1);
    EXPECT_EQ(store->workingFolders.last(), StartUpFlow::workingFolder());
    EXPECT_TRUE(ManageModel::instance().strDocName.isEmpty());
    EXPECT_TRUE(ManageModel::instance().strDocId.isEmpty());
    EXPECT_FALSE(ZorvModel::instance().isWebEnabled);
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    EXPECT_EQ(factory->editor->data.tagName(), QStringLiteral("slides"));
    EXPECT_EQ(ZorvModel::instance().xmlDocManifest.tagName(), QStringLiteral("manifest"));
    // A new document is made without asking the store to open anything.
    EXPECT_TRUE(store->opens.isEmpty());
    EXPECT_FALSE(shell->isOverlayShown());
    // Left untouched, leaving it asks nothing.
    requestView(factory->editor, QStringLiteral("docListView"));
    // With hasChanges false there is nothing to lose, so no save question may appear.
    EXPECT_FALSE(shell->popupSlot().isOpen());
}

TEST_F(FlowTest, EditOfALocalPackageRecordsTheOpenAndShowsTheEditor) {
    auto* analytics = new AnalyticsRecorder;
    // The client takes ownership; the raw pointer is kept only to read the records and stays valid
    // while this instance is installed.
    AnalyticsClient::setInstance(std::unique_ptr<AnalyticsClient>(analytics));
    openInEditor(QStringLiteral("Plan"));
    // The list passes the bare name, and the shell adds the extension before it asks the store.
    EXPECT_EQ(store->opens, QStringList{QStringLiteral("local:Plan.zorv")});
    ASSERT_EQ(analytics->records.size(), 1);
    EXPECT_EQ(analytics->records[0].name, QStringLiteral("open"));
    EXPECT_EQ(analytics->records[0].params.value("docname").toString(), QStringLiteral("Plan"));
    EXPECT_EQ(ZorvModel::instance().xmlDocContent.attribute("theme"), QStringLiteral("marvel"));
    EXPECT_EQ(ZorvModel::instance().xmlDocManifest.tagName(), QStringLiteral("manifest"));
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    EXPECT_FALSE(ZorvModel::instance().isWebEnabled);
}

// The refusal has to come before the store is asked and before an open is recorded, and it must
// take down the overlay that the list put up in edit().
TEST_F(FlowTest, ServerPresentationOfflineSaysSoAndStays) {
    auto* analytics = new AnalyticsRecorder;
    AnalyticsClient::setInstance(std::unique_ptr<AnalyticsClient>(analytics));
    startOnDocList();
    factory->docList->edit(QStringLiteral("Remote"), QStringLiteral("55"));
    advance(1000);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(notice(), noticeOf(QStringLiteral("nointernetconnection")));
    EXPECT_TRUE(store->opens.isEmpty());
    EXPECT_TRUE(analytics->records.isEmpty());
    EXPECT_TRUE(shell->docList());
}

TEST_F(FlowTest, ServerPresentationOnlineOpensByIdAndIsAServerPresentation) {
    startOnDocList();
    // The shell reads the connection state from this flag, and it is all that separates this test
    // from the offline one above.
    ManageModel::instance().isNetStatus = true;
    store->openWith(QStringLiteral("<slides/>"), QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Remote"), QStringLiteral("55"));
    advance(3000);
    EXPECT_EQ(store->opens, QStringList{QStringLiteral("server:55")});
    EXPECT_TRUE(ZorvModel::instance().isWebEnabled);
    EXPECT_TRUE(factory->editor);
}

// The play flag sends the same open to another screen: no editor is created, and the list is
// remembered as the screen to go back to.
TEST_F(FlowTest, PlayGoesToThePresentingScreen) {
    startOnDocList();
    store->openWith(QStringLiteral("<slides/>"));
    factory->docList->edit(QStringLiteral("Plan"), {}, true);
    advance(3000);
    EXPECT_TRUE(factory->play);
    EXPECT_EQ(factory->editors, 0);
    EXPECT_EQ(shell->previousScreen(), QStringLiteral("docListView"));
    EXPECT_EQ(shell->docList(), nullptr); // gone once the presenting screen is in
    // The overlay stays because the fake's init only counts and raises no progress event.
    EXPECT_EQ(overlayMessage(), QStringLiteral("Rendering.."));
}

// One failed answer of the store. The reason is either in msg or, with msg empty, in the "type"
// field of more.
struct OpenFailure {
    const char* msg;
    QVariantMap more;
    const char* notice; // empty: none
};

void PrintTo(const OpenFailure& f, std::ostream* os) {
    *os << f.msg << "/" << f.notice;
}

class OpenFailureTable : public FlowTest, public ::testing::WithParamInterface<OpenFailure> {};

// Whatever the reason, the user ends up on a usable list again: no editor, no overlay, and the
// view name set back to the list.
TEST_P(OpenFailureTable, ReturnsToTheListWithItsNotice) {
    startOnDocList();
    const OpenFailure f = GetParam();
    store->openFails(QString::fromLatin1(f.msg), f.more);
    factory->docList->edit(QStringLiteral("Plan"));
    advance(3000);
    EXPECT_EQ(factory->editors, 0);
    ASSERT_TRUE(shell->docList());
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(shell->currentView(), QStringLiteral("docListView"));
    // An empty entry in the table means that no notice may be shown at all, not that the notice
    // goes unchecked.
    EXPECT_EQ(notice(), *f.notice ? noticeOf(QString::fromLatin1(f.notice)) : QString());
}

// An unknown reason such as "somethingElse" still returns to the list, but without a notice.
INSTANTIATE_TEST_SUITE_P(
    Failures, OpenFailureTable,
    ::testing::Values(
        OpenFailure{"docNotAvailable", {}, "documentdeleted"},
        OpenFailure{"noPermission", {}, "permissionoperation"},
        OpenFailure{"somethingElse", {}, ""},
        // A request that failed or timed out says so.
        OpenFailure{
            "", {{QStringLiteral("type"), QStringLiteral("serverFailure")}}, "serverfailure"},
        OpenFailure{"",
                    {{QStringLiteral("type"), QStringLiteral("internetConnectionFailure")}},
                    "nointernetconnection"}));

// The store answers "Success" here, but the text under /content.xml is empty. The shell has to
// notice that itself and explain it in an alert instead of a notice.
TEST_F(FlowTest, PackageWithoutContentSaysItHoldsNone) {
    startOnDocList();
    store->openWith(QString(), QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Plan"));
    advance(3000);
    EXPECT_EQ(factory->editors, 0);
    CustomAlert* alert = CustomAlert::lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(),
              QStringLiteral("This file holds no presentation content, so it cannot be opened."));
    EXPECT_TRUE(notice().isEmpty());
    EXPECT_TRUE(shell->docList());
    EXPECT_FALSE(shell->isOverlayShown());
    // The alert outlives the test body unless it is removed, and later tests expect lastAlert() to
    // be null or their own.
    CustomAlert::removeAlert();
}

TEST_F(FlowTest, ContentThatDoesNotParseShowsTheParserMessage) {
    startOnDocList();
    // A marked document is placed in the model first. If its id is still "kept" at the end, the
    // failed open has not replaced the content that was there.
    ZorvModel::instance().xmlDocContent =
        Xml::parse(QStringLiteral("<slides id=\"kept\"/>")).value().documentElement();
    store->openWith(QStringLiteral("<slides><slide></slides>"), QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Broken"));
    advance(3000);
    CustomAlert* alert = CustomAlert::lastAlert();
    ASSERT_NE(alert, nullptr);
    // The expected text comes from the same parser, so the test does not depend on its wording.
    // The next check makes sure that the two are not merely both empty.
    EXPECT_EQ(alert->text(), Xml::parse(QStringLiteral("<slides><slide></slides>")).error());
    EXPECT_FALSE(alert->text().isEmpty());
    EXPECT_EQ(alert->buttonFlags(), CustomAlert::OK);
    EXPECT_EQ(factory->editors, 0);
    EXPECT_EQ(ZorvModel::instance().xmlDocContent.attribute("id"), QStringLiteral("kept"));
    EXPECT_TRUE(shell->docList());
    EXPECT_FALSE(shell->isOverlayShown());
    CustomAlert::removeAlert();
}

// One document that breaks a single limit. The name also becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct OverLimit {
    const char* name;
    QString content;
    const char* bound; // in the message
};

void PrintTo(const OverLimit& c, std::ostream* os) {
    *os << c.name;
}

// Builds slides of equal size: slidesOf(2, 3, 1) gives two slides, each titled "t" with three
// points. The title length lets the same helper test the text limit.
QString slidesOf(int slides, int pointsEach, int titleChars) {
    QString s = QStringLiteral("<slides>");
    for (int i = 0; i < slides; ++i) {
        s += QStringLiteral("<slide type=\"content\"><title>%1</title><points>")
                 .arg(QString(titleChars, QLatin1Char('t')));
        for (int p = 0; p < pointsEach; ++p)
            s += QStringLiteral("<point>p</point>");
        s += QStringLiteral("</points></slide>");
    }
    return s + QStringLiteral("</slides>");
}

// One point of one slide holding the unit n times.
QString floodedPoint(const QString& unit, qint64 n) {
    // The unit is pasted in as markup, so "<a/>" with n = 3 puts three elements inside the point.
    // This reaches the node and attribute limits without adding slides or points.
    return QStringLiteral("<slides><slide type=\"content\"><title>t</title><points><point>%1"
                          "</point></points></slide></slides>")
        .arg(unit.repeated(n));
}

class OverLimitTable : public FlowTest, public ::testing::WithParamInterface<OverLimit> {};

// A document over a limit must be refused before it reaches the model or an editor, and the alert
// must name the limit that was broken.
TEST_P(OverLimitTable, RefusedWithItsMessage) {
    startOnDocList();
    ZorvModel::instance().xmlDocContent =
        Xml::parse(QStringLiteral("<slides id=\"kept\"/>")).value().documentElement();
    store->openWith(GetParam().content, QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Hostile"));
    advance(3000);
    CustomAlert* alert = CustomAlert::lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->text().contains(QLatin1String(GetParam().bound)))
        << alert->text().toStdString();
    EXPECT_EQ(factory->editors, 0);
    EXPECT_EQ(ZorvModel::instance().xmlDocContent.attribute("id"), QStringLiteral("kept"));
    EXPECT_TRUE(shell->docList());
    EXPECT_FALSE(shell->isOverlayShown());
    CustomAlert::removeAlert();
}

// Each row passes its own limit while staying under the others. "points" makes 100000 / 500 + 1 =
// 201 slides of 500 points: 100500 in total, yet each slide is below 1000. In "textFlood" each
// "<a/>x" counts as two nodes, an element and a text, so 200000 repeats give 400000 and the
// enclosing elements go past the limit. "attributeFlood" has 50001 elements with one attribute
// each, far fewer than the nodes allowed.
INSTANTIATE_TEST_SUITE_P(
    Bounds, OverLimitTable,
    ::testing::Values(
        OverLimit{"slides", slidesOf(ContentLimits::kMaxSlides + 1, 0, 1),
                  "more than the 10000 slides allowed"},
        OverLimit{"pointsOnASlide", slidesOf(1, ContentLimits::kMaxPointsPerSlide + 1, 1),
                  "more than the 1000 points on one slide allowed"},
        OverLimit{"points", slidesOf(ContentLimits::kMaxPoints / 500 + 1, 500, 1),
                  "more than the 100000 points allowed"},
        OverLimit{"title", slidesOf(1, 0, ContentLimits::kMaxTextChars + 1),
                  "one of its texts holds 10001 characters, more than the 10000 allowed"},
        OverLimit{"attribute",
                  QStringLiteral("<slides theme=\"%1\"/>")
                      .arg(QString(ContentLimits::kMaxTextChars + 1, QLatin1Char('x'))),
                  "10001 characters"},
        OverLimit{"elementFlood", floodedPoint(QStringLiteral("<a/>"), ContentLimits::kMaxNodes),
                  "more than the 400000 nodes allowed"},
        OverLimit{"textFlood", floodedPoint(QStringLiteral("<a/>x"), ContentLimits::kMaxNodes / 2),
                  "more than the 400000 nodes allowed"},
        OverLimit{"attributeFlood",
                  floodedPoint(QStringLiteral("<a b=\"\"/>"), ContentLimits::kMaxAttributes + 1),
                  "more than the 50000 attributes allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits are inclusive: two slides with exactly 1000 points each and titles of exactly 10000
// characters still open, without an alert.
TEST_F(FlowTest, ContentAtItsBoundsOpens) {
    startOnDocList();
    store->openWith(slidesOf(2, ContentLimits::kMaxPointsPerSlide, ContentLimits::kMaxTextChars),
                    QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Big"));
    advance(3000);
    EXPECT_EQ(CustomAlert::lastAlert(), nullptr);
    EXPECT_EQ(factory->editors, 1);
}

// Here the store itself refuses, before there is any content to check. The fault type tells the
// shell to show the text under "message", a different key from the "msg" of the other failures,
// and to show it unchanged.
TEST_F(FlowTest, AStorePartPastItsBoundIsRefusedWithTheStoresMessage) {
    startOnDocList();
    store->openFails(QString(),
                     {{QStringLiteral("type"), ContentLimits::STR_FAULT_TYPE},
                      {QStringLiteral("message"), QStringLiteral("too big, says the store")}});
    factory->docList->edit(QStringLiteral("Plan"));
    advance(3000);
    CustomAlert* alert = CustomAlert::lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), QStringLiteral("too big, says the store"));
    EXPECT_EQ(factory->editors, 0);
    EXPECT_TRUE(shell->docList());
    CustomAlert::removeAlert();
}

TEST_F(FlowTest, SaveOfAnUnnamedPresentationAsksForTheName) {
    startOnDocList();
    factory->docList->create();
    advance(3000);
    // Set by hand, as the fake editor changes nothing itself.
    ZorvModel::instance().hasChanges = true;
    requestView(factory->editor, QStringLiteral("docSave"));
    ASSERT_TRUE(prompt());
    EXPECT_EQ(prompt()->popupType(), QStringLiteral("createWithName"));
    // Works out to 608.
    EXPECT_EQ(prompt()->width(), 768 - 4 * 40);
    EXPECT_TRUE(store->saves.isEmpty());
    // Held back so that the "Saving..." overlay can be seen. Otherwise the save would be answered
    // inside accept() and the overlay would be gone by the next line.
    store->answerSaves = false;
    prompt()->accept(QStringLiteral("Plan"));
    EXPECT_EQ(overlayMessage(), QStringLiteral("Saving..."));
    ASSERT_EQ(store->saves.size(), 1);
    const FakeStore::Save s = store->saves[0];
    EXPECT_EQ(s.name, QStringLiteral("Plan"));
    // A presentation made here has no server id, so it is saved locally.
    EXPECT_FALSE(s.server);
    // The order counts too: content, then meta, then manifest. With no pictures in the document,
    // these three are the whole package.
    EXPECT_EQ(names(s.entries),
              (QStringList{QStringLiteral("content.xml"), QStringLiteral("meta.xml"),
                           QStringLiteral("META-INF/manifest.xml")}));
    // All the parts are handed over as changed, since nothing has been saved yet.
    EXPECT_EQ(names(s.changed), names(s.entries));
    store->dispatch(AIRWebConstants::EVENT_SAVE_COMPLETE);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_EQ(notice(), noticeOf(QStringLiteral("savesuccess")));
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    // The name came from the prompt, so the editor has to be told once to show it.
    EXPECT_EQ(factory->editor->nameUpdates, 1);
}

// Two questions follow each other here: whether to save, then under which name. The action that
// Back asked for must wait through both and run only after the save has succeeded.
TEST_F(FlowTest, NamedSaveOfTheBackQuestionRunsThePendingActionAfterwards) {
    startOnDocList();
    factory->docList->create();
    advance(3000);
    ZorvModel::instance().hasChanges = true;
    // The fake editor has no open modes, so its hasPopUp() returns false and Back gets as far as
    // leaving the screen.
    shell->closeOnEscape(); // Back on the editor: the guard
    ASSERT_TRUE(question());
    answer(true);
    ASSERT_TRUE(prompt()); // no name yet
    EXPECT_TRUE(shell->saveFlow().hasPending());
    // The store answers within this call, so the save is over and its notice is up when the call
    // returns.
    prompt()->accept(QStringLiteral("Trip"));
    ASSERT_EQ(store->saves.size(), 1);
    EXPECT_EQ(store->saves[0].name, QStringLiteral("Trip"));
    EXPECT_EQ(notice(), noticeOf(QStringLiteral("savesuccess")));
    EXPECT_FALSE(shell->saveFlow().hasPending());
    // The action has been taken from the save flow by now, but the change of screen it starts
    // needs time to finish.
    advance(3000); // the pending action: the document list
    EXPECT_EQ(shell->editor(), nullptr);
    ASSERT_TRUE(factory->docList);
    EXPECT_EQ(shell->currentView(), QStringLiteral("docListView"));
}

// The second request must neither reach the store nor disturb the first one, whose answer still
// has to clear the overlay and the change flag.
TEST_F(FlowTest, ASecondSaveWhileOneRunsStartsNothingAndTheFirstIsHeard) {
    openInEditor();
    // The first save has to be still running when the second request comes.
    store->answerSaves = false;
    ZorvModel::instance().hasChanges = true;
    requestView(factory->editor, QStringLiteral("docSave"));
    requestView(factory->editor, QStringLiteral("docSave"));
    EXPECT_EQ(store->saves.size(), 1);
    EXPECT_TRUE(shell->saveFlow().isSaving());
    store->dispatch(AIRWebConstants::EVENT_SAVE_COMPLETE);
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    EXPECT_EQ(notice(), noticeOf(QStringLiteral("savesuccess")));
}

// Giving no name means giving up the save, and with it the wish to leave: the user stays in the
// editor with the changes still unsaved.
TEST_F(FlowTest, ClosingTheNamePromptEndsTheSave) {
    startOnDocList();
    factory->docList->create();
    advance(3000);
    ZorvModel::instance().hasChanges = true;
    requestView(factory->editor, QStringLiteral("docListView"));
    answer(true);
    ASSERT_TRUE(prompt());
    // Sent without bubbling, like the prompt's own events, so the shell has to listen on the popup
    // itself.
    raise(prompt(), QZEventConstants::EVENT_CLOSE, {}, false);
    EXPECT_FALSE(shell->popupSlot().isOpen());
    EXPECT_FALSE(shell->saveFlow().hasPending());
    // Gives a wrongly kept action time to run, as checking at once would not reveal it.
    advance(3000);
    EXPECT_TRUE(store->saves.isEmpty());
    EXPECT_TRUE(shell->editor()); // the pending action did not run
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

// The failure type the store reports and the notice the user should get for it.
struct SaveFailure {
    const char* type;
    const char* notice;
};

void PrintTo(const SaveFailure& f, std::ostream* os) {
    *os << f.type;
}

class SaveFailureTable : public FlowTest, public ::testing::WithParamInterface<SaveFailure> {};

// After a failure the presentation still counts as changed, so leaving it asks again. The flow
// must also be free for another try, which is why isSaving() has to be false.
TEST_P(SaveFailureTable, LeavesThePresentationChanged) {
    openInEditor();
    ZorvModel::instance().hasChanges = true;
    // The fake answers the save with this failure inside the request, so everything can be checked
    // straight afterwards.
    store->saveFailure =
        QVariantMap{{QStringLiteral("result"), QStringLiteral("Fault")},
                    {QStringLiteral("type"), QString::fromLatin1(GetParam().type)}};
    requestView(factory->editor, QStringLiteral("docSave"));
    EXPECT_FALSE(shell->isOverlayShown());
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EXPECT_EQ(notice(),
              *GetParam().notice ? noticeOf(QString::fromLatin1(GetParam().notice)) : QString());
    EXPECT_FALSE(shell->saveFlow().isSaving());
}

// A session that timed out and one ended by another login share a single notice; each of the other
// types has its own.
INSTANTIATE_TEST_SUITE_P(Failures, SaveFailureTable,
                         ::testing::Values(SaveFailure{"serverFailure", "serverfailure"},
                                           SaveFailure{"sessionTimeOut", "sessionended"},
                                           SaveFailure{"duplicateLogin", "sessionended"},
                                           SaveFailure{"constraintViolation", "serverrefusedsave"},
                                           SaveFailure{"localSaveFailure", "savefailed"},
                                           SaveFailure{"internetConnectionFailure",
                                                       "nointernetconnection"}));

// A new picture is handed to the store once, at the end of the changed list, and is left out again
// at the next save.
TEST_F(FlowTest, ServerSaveOnlineHandsNewPicturesAfterTheParts) {
    startOnDocList();
    ManageModel::instance().isNetStatus = true;
    store->openWith(QStringLiteral("<slides/>"), QStringLiteral("<manifest/>"));
    factory->docList->edit(QStringLiteral("Remote"), QStringLiteral("55"));
    advance(3000);
    ASSERT_TRUE(factory->editor);
    // A picture imported since the last save.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The manifest entry and the cached image must use the same path, because that is how the
    // picture belonging to an entry is found.
    DataHelper::instance().addManifestEntry(
        QStringLiteral("image/jpeg"), QStringLiteral("Pictures/a.png"), QStringLiteral("external"));
    ZorvModel::instance().arrAllImages.insert(
        QStringLiteral("Pictures/a.png"),
        ImageCacheEntry{picture, QStringLiteral("Pictures/a.png"), false, {}});
    requestView(factory->editor, QStringLiteral("docSave"));
    ASSERT_EQ(store->saves.size(), 1);
    EXPECT_TRUE(store->saves[0].server);
    EXPECT_EQ(names(store->saves[0].changed).last(), QStringLiteral("Pictures/a.png"));
    // The full list stays at the three parts; the picture travels in the changed list only.
    EXPECT_EQ(names(store->saves[0].entries).size(), 3);
    requestView(factory->editor, QStringLiteral("docSave"));
    // The first save has delivered the picture, so the changed list is back to the three parts.
    EXPECT_EQ(names(store->saves[1].changed), names(store->saves[1].entries));
    EXPECT_TRUE(ZorvModel::instance().isWebEnabled);
}

// Goes through three saves: from the editor, from the theme screen without a thumbnail, and from
// the theme screen with one. Only the last may contain a preview, placed after the other parts.
TEST_F(FlowTest, PreviewIsTheSelectedThemeThumbnailWhenThereIsOne) {
    openInEditor();
    requestView(factory->editor, QStringLiteral("docSave"));
    EXPECT_FALSE(
        names(store->saves.last().entries).contains(QStringLiteral("preview/preview.png")));
    requestView(factory->editor, QStringLiteral("themeView"));
    advance(1500);
    ASSERT_TRUE(factory->themes);
    requestView(factory->themes, QStringLiteral("docSave"));
    EXPECT_FALSE(
        names(store->saves.last().entries).contains(QStringLiteral("preview/preview.png")));
    // Any image that is not null will do, as the test looks at the entry's name and not at its
    // pixels.
    factory->themes->thumbnail = QImage(250, 188, QImage::Format_RGB32);
    requestView(factory->themes, QStringLiteral("docSave"));
    EXPECT_EQ(names(store->saves.last().entries).last(), QStringLiteral("preview/preview.png"));
}

// Tries the three ways out of the question in turn: pressing outside drops the waiting file, "no"
// opens it without saving, and "yes" saves before opening it.
TEST_F(FlowTest, HandedOverFileWithUnsavedChangesAsksFirst) {
    openInEditor();
    ZorvModel::instance().hasChanges = true;
    store->dispatch(AIRWebController::EVENT_LAUNCH_FILE_WAITING,
                    {{QStringLiteral("path"), QStringLiteral("/x.zorv")}});
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->popupType(), QStringLiteral("saveDoc"));
    pressOutsidePopup();
    EXPECT_EQ(store->waitingDropped, 1);
    EXPECT_EQ(store->waitingOpened, 0);
    // The fake store only counts, so editor and change flag are still in place and the same
    // question comes up again.
    store->dispatch(AIRWebController::EVENT_LAUNCH_FILE_WAITING,
                    {{QStringLiteral("path"), QStringLiteral("/x.zorv")}});
    answer(false);
    EXPECT_EQ(store->waitingOpened, 1);
    store->dispatch(AIRWebController::EVENT_LAUNCH_FILE_WAITING,
                    {{QStringLiteral("path"), QStringLiteral("/x.zorv")}});
    answer(true); // saved first, then opened
    EXPECT_EQ(store->saves.size(), 1);
    // The save is answered within the call, so the file is opened by the time answer() returns:
    // one open from "no" and one from "yes".
    EXPECT_EQ(store->waitingOpened, 2);
}

TEST_F(FlowTest, HandedOverFileReplacesTheEditorKeepingTheNewName) {
    openInEditor(QStringLiteral("Plan"));
    // A QPointer turns null when its object is deleted, so the old editor can be compared later
    // without touching freed memory.
    QPointer<FakeEditor> first = factory->editor;
    store->report(QStringLiteral("initFileParam"));
    // The name is set while the old editor is still there. That editor's clear() also clears
    // ManageModel, so the shell has to carry the new name past it.
    ManageModel::instance().strDocName = QStringLiteral("Other.zorv");
    store->openWith(
        QStringLiteral("<slides><slide type=\"top\"><title>Other</title></slide></slides>"));
    // Dispatched by hand because the shell did not ask for this open: the store reports a handed
    // over file by itself.
    store->dispatch(AIRWebConstants::EVENT_DOC_XML_LOADED, *store->openAnswer);
    advance(3000);
    ASSERT_TRUE(factory->editor);
    EXPECT_NE(factory->editor.data(), first.data());
    EXPECT_EQ(factory->editor->data.firstChildElement("slide").text(), QStringLiteral("Other"));
    // The name is kept with its extension, just as it was set before the old editor went.
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Other.zorv"));
    EXPECT_FALSE(shell->isOverlayShown());
}

} // namespace
