/*
 * Exercises the document list screen, its rows and its popups using only packages on disk, with no
 * server running. Some tests build one row from a hand-made XML element and inspect its text and
 * buttons; others write packages into the documents folder, build a screen, call init and press
 * its buttons. Outcomes are read back from the shared model singletons, the recorded events and
 * the files left in the folder. Packages have to be written before init, which turns the folder
 * into rows, and the tests that set the phone flag put it back at their end.
 */
#include "DocListFixture.h"
#include "doclist/ZorvHelp.h"
#include "model/AppScaleValue.h"
#include "model/StringUtils.h"
#include "store/DateText.h"
#include "store/package/AIRWebUtils.h"
#include "store/package/LocalPackageName.h"
#include "store/package/PackageZip.h"
#include "store/package/ZipEntryReader.h"
#include "support/IconOnlyButtons.h"
#include "ui/PopupCustomAlert.h"

#include <QTemporaryDir>

using namespace zorv;
using zorv::test::DocListFixture;
using zorv::test::iconOnlyButtons;

namespace {

class DocListLocalTest : public DocListFixture {};

// The new element becomes the root of the given document, which can hold just one root, so each
// row needs a fresh QDomDocument. Passing {} for the id or date still writes the attribute, with
// empty text.
QDomElement documentElement(QDomDocument& doc, const QString& name, const QString& id,
                            const QString& lastModified) {
    QDomElement e = doc.createElement(QStringLiteral("document"));
    e.setAttribute(QStringLiteral("name"), name);
    e.setAttribute(QStringLiteral("id"), id);
    QDomElement props = doc.createElement(QStringLiteral("properties"));
    props.setAttribute(QStringLiteral("lastmodified"), lastModified);
    e.appendChild(props);
    doc.appendChild(e);
    return e;
}

TEST_F(DocListLocalTest, RowKindsShowTheirDateAndTransferButton) {
    const QString local = DateText::format(QDateTime(QDate(2013, 3, 5), QTime(10, 0)));
    const QString server = QStringLiteral("Mar 2, 2013 10:30 PM");
    struct Case {
        QString id;
        QString date;
        bool server;
        QString expectedDate;
        QString transfer;
    };
    // An empty id and the literal word "null" both make a local row with an Upload button, while
    // the id 77 makes a server row with Download. Text that is no date leaves the date line empty
    // instead of showing the raw string.
    const Case cases[] = {
        {QString(), local, false, QStringLiteral("Tue, 5 Mar 2013"), QStringLiteral("Upload")},
        {QStringLiteral("null"), local, false, QStringLiteral("Tue, 5 Mar 2013"),
         QStringLiteral("Upload")},
        {QStringLiteral("77"), server, true, StringUtils::formatGMTTime(server),
         QStringLiteral("Download")},
        {QString(), QStringLiteral("not a date"), false, QString(), QStringLiteral("Upload")},
    };
    // Both flags must be on for the transfer button to show; the next test turns the network flag
    // off and finds that button hidden.
    ValidateLogin::instance().webEnable = true;
    ManageModel::instance().isNetStatus = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString() + " " + c.date.toStdString());
        QDomDocument doc;
        DocumentListItemRender row;
        row.setWidth(1000);
        row.setData(documentElement(doc, QStringLiteral("Plan.zorv"), c.id, c.date));
        // The row drops the extension, so "Plan.zorv" is shown as "Plan".
        EXPECT_EQ(row.nameLine()->text(), QStringLiteral("Plan"));
        EXPECT_EQ(row.isServerRow(), c.server);
        EXPECT_EQ(row.dateLine()->text(), c.expectedDate);
        // The buttons are read after selecting, since a row that is not selected has none.
        row.setSelected(true);
        ASSERT_EQ(row.buttons().size(), 5);
        EXPECT_EQ(row.buttons().last()->label(), c.transfer);
        EXPECT_TRUE(row.buttons().last()->isVisible());
    }
}

TEST_F(DocListLocalTest, SignedInButOfflineShowsFourButtonsCentredAsFive) {
    QDomDocument doc;
    DocumentListItemRender row;
    row.setWidth(1000);
    row.setData(documentElement(doc, QStringLiteral("A"), {}, {}));
    // Signed in and offline have to be in place before the row is selected, because selecting it
    // is what brings up the buttons.
    ValidateLogin::instance().webEnable = true;
    ManageModel::instance().isNetStatus = false;
    row.setSelected(true);
    const auto buttons = row.buttons();
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_FALSE(buttons.last()->isVisible());
    const double w = buttons.first()->width();
    const double gap = AppScaleValue::INT_PAD_5;
    // The hidden fifth button still takes up its place, so the four visible ones sit left of
    // centre. If w were 150 and the gap 5, five buttons would need 770, leaving 230, and the first
    // would start at 115.
    EXPECT_DOUBLE_EQ(buttons.first()->x(), (1000 - (5 * w + 4 * gap)) / 2);
    EXPECT_DOUBLE_EQ(w, 3 * AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
    EXPECT_EQ(buttons.first()->label(), QStringLiteral("Edit"));
    // The date line fades to 0.7 while expanded and back when collapsed; the
    // name keeps its full strength, so the chosen row does not look disabled.
    advance(300);
    EXPECT_NEAR(row.dateLine()->opacity(), 0.7, 1e-6);
    EXPECT_NEAR(row.nameLine()->opacity(), 1.0, 1e-6);
    row.setSelected(false);
    // The buttons go at once, before any time is advanced, whereas the date line needs the 300
    // below to regain its full opacity.
    EXPECT_TRUE(row.buttons().isEmpty());
    advance(300);
    EXPECT_NEAR(row.dateLine()->opacity(), 1.0, 1e-6);
    EXPECT_NEAR(row.nameLine()->opacity(), 1.0, 1e-6);
}

TEST_F(DocListLocalTest, OnAPhoneTheButtonsAreIconOnlySquares) {
    // The flag is set before the row is built, so that the row sees a phone from the start.
    ZorvModel::instance().isPhone = true;
    QDomDocument doc;
    DocumentListItemRender row;
    row.setWidth(400);
    row.setData(documentElement(doc, QStringLiteral("A"), {}, {}));
    row.setSelected(true);
    for (auto* b : row.buttons()) {
        EXPECT_TRUE(b->label().isEmpty());
        // A phone button is one button height wide, against three heights for the labelled button
        // in the test above.
        EXPECT_DOUBLE_EQ(b->width(), AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
    }
    // The flag lives in a singleton that outlasts this test, so it is put back for the tests that
    // run next.
    ZorvModel::instance().isPhone = false;
}

// On a desktop a button that shows only an icon says what it does when the
// pointer rests on it: the list's bar, a row's buttons on a phone, the name
// popup and the help page's close.
TEST_F(DocListLocalTest, EveryIconOnlyButtonHasATip) {
    ZorvModel::instance().isPhone = true;
    makeScreen();
    screen->init(false); // the first row open with its buttons
    ASSERT_FALSE(screen->rows().isEmpty());
    auto* popup = PopUpManager::instance().createPopUp<PopupFileOption>(nullptr, true);
    popup->setPopupType(QStringLiteral("createWithName"));
    ZorvHelp help;
    // Buttons from three separate places are gathered into one list, so that a single loop checks
    // the screen, the name popup and the help page.
    QList<QGraphicsObject*> buttons = iconOnlyButtons(screen) + iconOnlyButtons(popup);
    buttons << help.closeButton();
    // An icon-only button has no label to tell it apart, so a failure prints its class and scene
    // position instead.
    for (QGraphicsObject* b : buttons)
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->metaObject()->className() << " at "
                                             << b->scenePos().x() << "," << b->scenePos().y();
    // Without this lower bound the loop would also pass when the search found few buttons or none.
    EXPECT_GE(buttons.size(), 8);
    ZorvModel::instance().isPhone = false;
}

// Compares the rectangle of each button with those of the name and date lines, once for a narrow
// phone row and once for a wide tablet row. The long name would run under the buttons if the text
// kept its full width.
TEST_F(DocListLocalTest, TheButtonsKeepClearOfTheNameAndDate) {
    ValidateLogin::instance().webEnable = true;
    ManageModel::instance().isNetStatus = true;
    for (const auto& [phone, width] : {std::pair{true, 460.0}, std::pair{false, 1000.0}}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        ZorvModel::instance().isPhone = phone;
        QDomDocument doc;
        DocumentListItemRender row;
        row.setWidth(width);
        row.setData(documentElement(
            doc, QStringLiteral("A rather long presentation name that goes on and on and on"), {},
            QStringLiteral("2013-03-05T10:00:00Z")));
        // Measured while the row is still collapsed, to have the width the name must return to
        // once the buttons are gone.
        const double fullWidth = row.nameLine()->width();
        row.setSelected(true);
        ASSERT_EQ(row.buttons().size(), 5);
        for (UIButton* b : row.buttons()) {
            // Each rectangle starts at 0,0 in its own item, so it is mapped to the parent before
            // being compared with the text. QRectF rectangles that merely touch do not intersect,
            // so a button may begin exactly where the text ends.
            const QRectF button = b->mapRectToParent(QRectF(0, 0, b->width(), b->height()));
            for (UILabel* line : {row.nameLine(), row.dateLine()}) {
                const QRectF text =
                    line->mapRectToParent(QRectF(0, 0, line->width(), line->height()));
                EXPECT_FALSE(button.intersects(text)) << qPrintable(line->text());
            }
            // Clearing the text must not push the buttons past the right edge of the row.
            EXPECT_LE(button.right(), width);
        }
        row.setSelected(false);
        EXPECT_DOUBLE_EQ(row.nameLine()->width(), fullWidth); // the text takes the row again
    }
    ZorvModel::instance().isPhone = false;
}

TEST_F(DocListLocalTest, LocalListComesFromTheDocumentsFolderWithTheSampleCopiedOnce) {
    writePackage(QStringLiteral("Beta"));
    writePackage(QStringLiteral("Alpha"));
    // Opening for writing is enough to create an empty file. It is not a package, so it must not
    // turn up among the three expected names.
    QFile(QDir(docs).filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    // A stale current document, which init has to clear; the empty name and id are checked below.
    ManageModel::instance().strDocName = QStringLiteral("Old");
    ManageModel::instance().strDocId = QStringLiteral("9");
    makeScreen();
    // Checked before init, so it is building the screen, not loading the list, that copies the
    // sample.
    EXPECT_TRUE(hasPackage(QStringLiteral("Sample zorv")));
    screen->init(false);
    QStringList names = rowNames();
    // Sorted because the order in which a first load lists the folder is not what this test
    // checks.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta", "Sample zorv"}));
    EXPECT_TRUE(ManageModel::instance().strDocName.isEmpty());
    EXPECT_TRUE(ManageModel::instance().strDocId.isEmpty());
    ASSERT_FALSE(eventsNamed("progressBarUpdate").isEmpty());
    // Loading may raise several progress events; the last one must hide the bar, or it would stay
    // over the finished list.
    EXPECT_EQ(eventsNamed("progressBarUpdate").last().value("show"), QVariant(false));
    // The first row is selected and expanded by the load itself, without a press. Other tests rely
    // on this when they press the first row's buttons straight after init.
    EXPECT_TRUE(screen->rows().first()->selected());
    EXPECT_TRUE(screen->rows().first()->expanded());
    EXPECT_EQ(screen->emptyLogo(), nullptr);

    // Deleted, it stays absent while the screen lives ...
    QFile::remove(QDir(docs).filePath(QStringLiteral("Sample zorv.zorv")));
    // The same screen loads again and must not restore the deleted sample; otherwise a user could
    // not get rid of it while the list is open.
    screen->init();
    EXPECT_FALSE(rowNames().contains(QStringLiteral("Sample zorv")));
    // ... and comes back with the next screen.
    screen->clear();
    delete screen;
    // Cleared so that nothing can reach the deleted screen before makeScreen sets a new one.
    screen = nullptr;
    makeScreen();
    EXPECT_TRUE(hasPackage(QStringLiteral("Sample zorv")));
}

// Unpacks the sample with the same helper class the package code uses, then checks that its three
// XML parts parse and that the slides open with a "top" slide and close with an "end" one.
TEST_F(DocListLocalTest, ShippedSampleIsAReadablePackage) {
    const QString sample =
        Paths::instance().appFile(QStringLiteral("assets/sampledoc/Sample zorv.zorv"));
    QTemporaryDir out;
    const auto unpacked = AIRWebUtils::doFileUnzip(sample, out.path());
    // Stops here on failure, since the checks below read the unpacked files.
    ASSERT_TRUE(unpacked.ok()) << unpacked.error().toStdString();
    for (const char* part : {"content.xml", "meta.xml", "META-INF/manifest.xml"}) {
        const auto xml = Xml::parseFile(QDir(out.path()).filePath(QString::fromLatin1(part)));
        EXPECT_TRUE(xml.ok()) << part;
    }
    const auto content = Xml::parseFile(QDir(out.path()).filePath(QStringLiteral("content.xml")));
    const QDomElement slides = content.value().documentElement();
    EXPECT_EQ(slides.tagName(), QStringLiteral("slides"));
    EXPECT_EQ(slides.firstChildElement().attribute("type"), QStringLiteral("top"));
    EXPECT_EQ(slides.lastChildElement().attribute("type"), QStringLiteral("end"));
}

TEST_F(DocListLocalTest, EmptyFolderShowsTheLogo) {
    // With the sample left out and no package written, the folder holds nothing to list.
    makeScreenWithoutSample();
    screen->init();
    EXPECT_TRUE(screen->rows().isEmpty());
    auto* logo = qobject_cast<UIButton*>(screen->emptyLogo());
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->label(), QStringLiteral("No zorvs found. Create one!"));
    // The whole sentence has room; no switch, no empty band above the list.
    ASSERT_NE(logo->labelDisplay(), nullptr);
    EXPECT_GE(logo->labelDisplay()->width(), logo->labelDisplay()->measuredWidth());
    // Half the menu height is the list's place while the local and online switch is not offered;
    // with the switch shown, the list starts at the full height.
    EXPECT_DOUBLE_EQ(screen->list()->y(), AppScaleValue::INT_MAIN_MENU_HEIGHT / 2);
}

TEST_F(DocListLocalTest, SortFirstGivesZToAThenAReloadShowsSourceOrder) {
    // The mixed case matters: comparing by character code would put "apple" after "Zebra", so Z to
    // A would begin with "apple" instead of "Zebra".
    for (const char* n : {"Mango", "apple", "Zebra"})
        writePackage(QString::fromLatin1(n));
    makeScreenWithoutSample();
    screen->sortRows(); // nothing loaded yet: nothing happens
    // Sorting an empty list must leave the flag alone, or the first real press would sort A to Z.
    EXPECT_FALSE(screen->sortFlag());
    screen->init();
    const QStringList source = rowNames();
    clickOn(screen->sortButton());
    EXPECT_EQ(rowNames(), (QStringList{"Zebra", "Mango", "apple"}));
    // The reload brings back the source order but not the sort direction, so the next press
    // continues with A to Z.
    screen->init();
    EXPECT_EQ(rowNames(), source);
    clickOn(screen->sortButton());
    EXPECT_EQ(rowNames(), (QStringList{"apple", "Mango", "Zebra"}));
}

TEST_F(DocListLocalTest, PressingARowSelectsItAndMakesItCurrent) {
    writePackage(QStringLiteral("One"));
    writePackage(QStringLiteral("Two"));
    makeScreenWithoutSample();
    screen->init();
    // The first sort gives Z to A and the second A to Z, so index 1 is "Two" whatever order the
    // folder was read in.
    screen->sortRows();
    screen->sortRows(); // A to Z
    auto rows = screen->rows();
    ASSERT_EQ(rows.size(), 2);
    // Press on the date line area of the second row (below the buttons' line is the card).
    const QPointF at = rows[1]->mapToScene(QPointF(20, AppScaleValue::INT_PAD_10 + 2));
    click(at);
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Two"));
    // A local row has no server id, so making it current leaves the id empty.
    EXPECT_TRUE(ManageModel::instance().strDocId.isEmpty());
    EXPECT_TRUE(rows[1]->selected());
    // Just one row is open at a time: pressing the second closes the one that init had opened.
    EXPECT_FALSE(rows[0]->selected());
    EXPECT_FALSE(rows[0]->expanded());
}

// The buttons are reached by position: 0 Edit, 1 Duplicate, 2 Delete, 3 Play and 4 Upload or
// Download. The events are cleared before each group of presses, so index 0 is the first event
// that group raised.
TEST_F(DocListLocalTest, EditPlayAndCreateRaiseTheOpenRequest) {
    writePackage(QStringLiteral("Talk"));
    makeScreenWithoutSample();
    screen->init();
    auto* row = screen->rows().first();
    events.clear();
    clickOn(row->buttons()[3]); // Play
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Talk"));
    EXPECT_TRUE(ZorvModel::instance().isDirectPlay);
    ASSERT_EQ(eventsNamed("openDocFromDocList").size(), 1);
    EXPECT_EQ(eventsNamed("openDocFromDocList")[0].value("type"), QVariant("playDoc"));
    // The newDoc key is absent for an existing document, not present and false; the create button
    // below sends it as true.
    EXPECT_FALSE(eventsNamed("openDocFromDocList")[0].contains("newDoc"));
    EXPECT_EQ(eventsNamed("progressBarUpdate")[0].value("show"), QVariant(true));

    events.clear();
    clickOn(screen->rows().first()->buttons()[0]); // Edit
    // Play left this flag on, so Edit has to switch it off, or the document would go on being
    // marked for direct play.
    EXPECT_FALSE(ZorvModel::instance().isDirectPlay);
    EXPECT_FALSE(ZorvModel::instance().isWebEnabled);
    EXPECT_EQ(eventsNamed("openDocFromDocList")[0].value("type"), QVariant("editDoc"));

    events.clear();
    clickOn(screen->createButton());
    // Edit had made "Talk" current; creating must clear it so that the new document does not carry
    // its name.
    EXPECT_TRUE(ManageModel::instance().strDocName.isEmpty());
    EXPECT_TRUE(ManageModel::instance().strDocId.isEmpty());
    ASSERT_EQ(eventsNamed("openDocFromDocList").size(), 1);
    EXPECT_EQ(eventsNamed("openDocFromDocList")[0].value("type"), QVariant("editDoc"));
    EXPECT_EQ(eventsNamed("openDocFromDocList")[0].value("newDoc"), QVariant(true));

    events.clear();
    clickOn(screen->helpButton());
    EXPECT_EQ(eventsNamed("viewChangeHandler")[0].value("screen"), QVariant("zorvHelpView"));
    clickOn(screen->loginButton());
    // The events were not cleared after the help press, so the login request is the second one.
    EXPECT_EQ(eventsNamed("viewChangeHandler")[1].value("screen"), QVariant("loginView"));
}

TEST_F(DocListLocalTest, LocalDuplicateWritesACopyAndListsBoth) {
    // These bytes have a zip signature but are no complete archive, so the copy has to carry them
    // over unchanged. The space after \x04 also ends the hex escape, which would otherwise take in
    // the letters d, e and c.
    writePackage(QStringLiteral("Deck"), "PK\x03\x04 deck bytes");
    makeScreenWithoutSample();
    screen->init();
    clickOn(screen->rows().first()->buttons()[1]); // Duplicate
    auto* prompt = dynamic_cast<PopupFileOption*>(screen->popup());
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(screen->hasPopUp());
    EXPECT_EQ(prompt->popupType(), QStringLiteral("Duplicate"));
    EXPECT_EQ(prompt->titleDisplay()->text(), QStringLiteral("Create a copy"));
    typeInto(prompt->nameField(), QStringLiteral("Deck copy"));
    clickOn(prompt->checkButton());
    // Confirming closes the prompt and writes the copy before the press returns, so nothing here
    // has to wait.
    EXPECT_FALSE(screen->hasPopUp());
    ASSERT_TRUE(hasPackage(QStringLiteral("Deck copy")));
    QFile copy(QDir(docs).filePath(QStringLiteral("Deck copy.zorv")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("PK\x03\x04 deck bytes"));
    QStringList names = rowNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Deck", "Deck copy"}));
    EXPECT_TRUE(ManageModel::instance().strDocName.isEmpty()); // the reload cleared it
}

TEST_F(DocListLocalTest, DuplicateOfAServerCopyIsAPresentationOfItsOwn) {
    // The device's copy of a server presentation: its details and the record
    // of the pictures the server holds travel in the package.
    QTemporaryDir parts;
    // A small but real package: docInfo.xml carries the server id 42 and serverPictures.xml lists
    // the picture that the server already has.
    const QMap<QString, QByteArray> files = {
        {QStringLiteral("content.xml"), "<slides><slide><title>Plan</title></slide></slides>"},
        {QStringLiteral("Pictures/p1.png"), "p1-bytes"},
        {QStringLiteral("docInfo.xml"),
         "<response status=\"0\"><document id=\"42\" name=\"Plan\"/></response>"},
        {QStringLiteral("serverPictures.xml"), "<pictures><picture>Pictures/p1.png</picture>"
                                               "</pictures>"}};
    for (auto it = files.begin(); it != files.end(); ++it)
        ASSERT_TRUE(AIRWebUtils::writeFileToDisk(parts.path(), it.key(), it.value()).ok());
    const QString original = QDir(docs).filePath(QStringLiteral("Plan.zorv"));
    ASSERT_TRUE(PackageZip::packToFile(parts.path(), original).ok());
    QFile originalFile(original);
    ASSERT_TRUE(originalFile.open(QIODevice::ReadOnly));
    const QByteArray originalBytes = originalFile.readAll();
    // Closed because the same QFile is opened again at the end to compare the bytes.
    originalFile.close();
    // Makes sure the original is recognised as a server copy; without this, finding no id in the
    // duplicate would prove nothing.
    ASSERT_EQ(LocalPackageName::serverIdOf(original), QStringLiteral("42"));

    makeScreenWithoutSample();
    screen->init();
    clickOn(screen->rows().first()->buttons()[1]); // Duplicate
    auto* prompt = dynamic_cast<PopupFileOption*>(screen->popup());
    ASSERT_NE(prompt, nullptr);
    typeInto(prompt->nameField(), QStringLiteral("Plan copy"));
    clickOn(prompt->checkButton());

    const QString copy = QDir(docs).filePath(QStringLiteral("Plan copy.zorv"));
    ASSERT_TRUE(QFileInfo::exists(copy));
    // An id left in the copy would tie it to the same server presentation as the original.
    EXPECT_TRUE(LocalPackageName::serverIdOf(copy).isEmpty());
    QStringList names;
    QFile copyFile(copy);
    ASSERT_TRUE(copyFile.open(QIODevice::ReadOnly));
    const auto entries = ZipEntryReader::read(copyFile.readAll());
    ASSERT_TRUE(entries.ok()) << entries.error().toStdString();
    for (const auto& e : entries.value())
        names.append(e.name);
    names.sort();
    // The two server records are gone, yet the picture itself stays. Sorting is by character code,
    // so the capital P comes before the small c.
    EXPECT_EQ(names, (QStringList{"Pictures/p1.png", "content.xml"}));
    ASSERT_TRUE(originalFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(originalFile.readAll(), originalBytes);
}

// Answers the question with No, then with Yes, and checks the package on disk after each answer.
TEST_F(DocListLocalTest, LocalDeleteAsksFirst) {
    writePackage(QStringLiteral("Gone"));
    makeScreenWithoutSample();
    screen->init();
    clickOn(screen->rows().first()->buttons()[2]); // Delete
    auto* question = dynamic_cast<PopupCustomAlert*>(screen->popup());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleDisplay()->text(), QStringLiteral("Delete zorv"));
    clickOn(question->noButton());
    EXPECT_FALSE(screen->hasPopUp());
    EXPECT_TRUE(hasPackage(QStringLiteral("Gone")));

    clickOn(screen->rows().first()->buttons()[2]);
    // The second press brings its own question, so the popup is looked up again instead of using
    // the pointer to the closed one.
    question = dynamic_cast<PopupCustomAlert*>(screen->popup());
    ASSERT_NE(question, nullptr);
    clickOn(question->yesButton());
    EXPECT_FALSE(hasPackage(QStringLiteral("Gone")));
    EXPECT_TRUE(screen->rows().isEmpty());
    EXPECT_NE(screen->emptyLogo(), nullptr);
}

TEST_F(DocListLocalTest, APressOutsideThePopupClosesIt) {
    writePackage(QStringLiteral("X"));
    makeScreen();
    screen->init();
    // Calls the row action directly instead of pressing the button; any popup would do for this
    // test.
    screen->rowAction(QStringLiteral("duplicateDoc"));
    ASSERT_TRUE(screen->hasPopUp());
    // A point near the left edge of the stage, away from the popup.
    click(QPointF(2, 760));
    EXPECT_FALSE(screen->hasPopUp());
    screen->rowAction(QStringLiteral("duplicateDoc"));
    ASSERT_TRUE(screen->hasPopUp());
    screen->closePopup();
    EXPECT_FALSE(screen->hasPopUp());
    // Closing must also take the popup out of the manager's list, not just out of the screen.
    EXPECT_TRUE(PopUpManager::instance().popUps().isEmpty());
}

TEST_F(DocListLocalTest, ADragOfTheListChangesNoSelection) {
    for (const char* n : {"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8"})
        writePackage(QString::fromLatin1(n));
    makeScreenWithoutSample();
    screen->init();
    auto rows = screen->rows();
    ASSERT_EQ(rows.size(), 8);
    DocumentListItemRender* first = screen->selectedRow();
    // Picks a row that is not the selected one: if index 3 is selected, index 4 is used. Dragging
    // on the selected row could not show whether the selection moved.
    DocumentListItemRender* other = rows[3] == first ? rows[4] : rows[3];
    const QPointF at = other->mapToScene(QPointF(20, AppScaleValue::INT_PAD_10 + 2));
    press(at);
    // The pointer goes up 60 and then 120, enough for the list to treat the press as a drag.
    input.move(at - QPointF(0, 60));
    input.move(at - QPointF(0, 120));
    EXPECT_TRUE(screen->list()->isDragging());
    // Released where the last move ended, so letting go adds no movement.
    release(at - QPointF(0, 120));
    EXPECT_EQ(screen->selectedRow(), first);
    EXPECT_EQ(ManageModel::instance().strDocName, other->docName()); // the press still counts
}

} // namespace
