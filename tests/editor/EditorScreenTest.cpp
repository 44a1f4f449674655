/*
 * Runs the whole editor screen in one scene: top menu, outline, graphics chooser, dimmed layer and
 * popups. make() builds the editor from XML and records its outgoing events as text. Tests then
 * press buttons, by direct event or by pointer, and step the frame clock by hand to move
 * animations on. Results are read from the rows, the XML tree, the recorded events and the model
 * singletons. Since those singletons outlive a test, what a test changes there may have to be put
 * back.
 */
#include "EditorFixture.h"
#include "editor/AssetHolder.h"
#include "editor/DragAutoScroll.h"
#include "editor/EditorTopMenu.h"
#include "editor/PopupMenu.h"
#include "editor/ZorvEditor.h"
#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/TouchList.h"
#include "ui/UITextField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

namespace zorv::test {

// Keeps the helpers of OutlineTest but lets a ZorvEditor own the outline. Call make() here and not
// build(), which would create a second, separate outline.
class EditorScreenTest : public OutlineTest {
protected:
    void SetUp() override {
        OutlineTest::SetUp();
        // Names left by an earlier test would matter here, since the document id decides whether
        // the popup offers Share.
        ManageModel::instance().strDocName.clear();
        ManageModel::instance().strDocId.clear();
    }
    // Does not call the base version, because that would delete the outline the editor already
    // owns. Popups go before the scene they may sit in.
    void TearDown() override {
        if (editor) {
            editor->clear();
            delete editor;
        }
        outline = nullptr;
        PopUpManager::instance().removeAll();
        scene.reset();
    }
    void make(const char* xml = kContent) {
        auto parsed = Xml::parse(QByteArray(xml), true);
        doc = parsed.value();
        editor = new ZorvEditor();
        scene->addItem(editor);
        editor->setSize(800, 600);
        auto& d = EventDispatcher::instance();
        // The listeners are added before setData(), so the event that reports the finished
        // creation is caught too.
        for (const EventName& type :
             {EventConstants::EVENT_VIEW_CHANGE, EventConstants::EVENT_EDITOR_CREATION_COMPLETE,
              EventConstants::EVENT_PROGRESS_BAR_UPDATE})
            d.addEventListener(editor, type, editor, QStringLiteral("t"), [this](Event& e) {
                // Each entry reads type, colon, screen, as in "viewChangeHandler:docListView". An
                // event without a screen ends in the colon, as in "progressBarUpdate:".
                events << e.type().toString() + ":" + e.data.value("screen").toString();
            });
        editor->setData(doc.documentElement());
        outline = editor->outline();
        // Loading is not an edit, so the flag starts out false for the test.
        ZorvModel::instance().hasChanges = false;
    }
    // Bypasses the scene's hit test, so even a covered button would get the event. Use click()
    // where covering or position matters.
    void tap(QObject* target) {
        EventDispatcher::instance().dispatchEvent(target, Event(PlatformEvents::CLICK, true));
    }
    ZorvEditor* editor = nullptr;
    QStringList events;
};

// On a desktop every button of the bar that shows only an icon says what it
// does when the pointer rests on it.
TEST_F(EditorScreenTest, EveryIconOnlyButtonOfTheBarHasATip) {
    // The tips are loaded ahead of make(), so they are there whenever the menu reads them.
    DataHelper::xmlTooltips =
        Xml::parseFile(Paths::instance().appFile(QStringLiteral("assets/xml/en.xml")))
            .value()
            .documentElement();
    make();
    int checked = 0;
    for (QGraphicsItem* child : editor->menu()->childItems()) {
        auto* b = dynamic_cast<SpriteButton*>(child);
        // Passes over children that are not buttons, hidden buttons and buttons with a label,
        // which explain themselves.
        if (!b || !b->isVisible() || !b->label().isEmpty())
            continue;
        EXPECT_FALSE(b->toolTip().isEmpty())
            << b->objectName().toStdString() << " at " << b->x() << "," << b->y();
        ++checked;
    }
    // Without this count the test would pass if the loop had skipped every child.
    EXPECT_GE(checked, 8);
    // The tips are static data, so they are emptied again for the tests that follow.
    DataHelper::xmlTooltips = {};
}

// The presentation's name shows on phones too, clear of the bar's buttons.
TEST_F(EditorScreenTest, TheNameShowsOnEveryDeviceWithinItsRoom) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        // Set before make(), so the editor is built for the right kind of device.
        ZorvModel::instance().isPhone = phone;
        make();
        editor->setSize(phone ? 480 : 1024, phone ? 800 : 768);
        EditorTopMenu* m = editor->menu();
        m->updateDocName(QStringLiteral("A presentation with a rather long name indeed"));
        SpriteTextFeild* name = m->docNameLabel();
        EXPECT_TRUE(name->isVisible());
        // The name's room runs from the right edge of the back button to the left edge of the
        // slides button.
        EXPECT_GE(name->x(), m->backButton()->x() + m->backButton()->width());
        EXPECT_LE(name->x() + name->width(), m->slidesButton()->x());
        EXPECT_GT(name->width(), 0);
        // Too long for a phone's bar, it ends in an ellipsis, not mid-word.
        const QString full = QStringLiteral("A presentation with a rather long name indeed");
        const QString shown = name->text();
        if (phone) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            // With the one ellipsis character cut off, the rest must be an unaltered beginning of
            // the full name.
            EXPECT_TRUE(full.startsWith(shown.chopped(1))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, full);
        }
        // The shortening affects the label alone, and the menu still knows the whole name.
        EXPECT_EQ(m->docNameText(), full);
        editor->clear();
        delete editor;
        // Nulled so that the next round, or TearDown, does not delete the same editor twice.
        editor = nullptr;
    }
    // Back to the value the other tests expect from the shared model.
    ZorvModel::instance().isPhone = false;
}

TEST_F(EditorScreenTest, CreationAnimateAndMenuRequestsReachTheShell) {
    ASSERT_TRUE(ZorvEditorScreen::isAvailable());
    make();
    // Right after make() the creation event is the one entry. The progress event comes later, with
    // animate().
    EXPECT_EQ(events, QStringList{"editorCreationComplete:"});
    EXPECT_EQ(editor->outline()->rows().size(), 6);
    editor->animate();
    FrameClock::instance().advance(1000);
    EXPECT_TRUE(events.contains("progressBarUpdate:"));
    EXPECT_DOUBLE_EQ(editor->list()->x(), 0);
    // Drops the events of creation and animation, so the list below holds the requests of the five
    // taps in their order.
    events.clear();
    auto* m = editor->menu();
    tap(m->backButton());
    tap(m->playButton());
    tap(m->saveButton());
    tap(m->themeButton());
    EXPECT_TRUE(m->themeOn());
    tap(m->slidesButton());
    EXPECT_TRUE(m->editOn());
    EXPECT_EQ(events, (QStringList{"viewChangeHandler:docListView", "viewChangeHandler:playView",
                                   "viewChangeHandler:docSave", "viewChangeHandler:themeView",
                                   "viewChangeHandler:editorView"}));
}

TEST_F(EditorScreenTest, MenuCommandsEditTheOutline) {
    make();
    auto* m = editor->menu();
    select(1);
    tap(m->newSlideButton());
    EXPECT_EQ(editor->outline()->rows().size(), 7);
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    tap(m->duplicateSlideButton());
    // One row more, so the copy is of the new slide with its lone title. A copy of A would have
    // added three rows, the title and two points.
    EXPECT_EQ(editor->outline()->rows().size(), 8);
}

TEST_F(EditorScreenTest, DeleteModeHidesCommandsAndBackLeavesIt) {
    make();
    auto* m = editor->menu();
    tap(m->deleteSlidesButton());
    EXPECT_TRUE(editor->outline()->deleteMode());
    // These commands make no sense while slides are being deleted. Play stays visible, and the
    // delete button itself turns into "Done".
    for (SpriteButton* b : {m->newSlideButton(), m->duplicateSlideButton(), m->saveButton(),
                            m->moreOptionButton(), m->reorderSlidesButton()})
        EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(m->playButton()->isVisible());
    EXPECT_EQ(m->deleteSlidesButton()->label(), "Done");
    ASSERT_NE(m->footerLabel(), nullptr);
    EXPECT_EQ(m->footerLabel()->text(), "Delete slides");
    // hasPopUp() is more than a query: it closes what is open and returns true if there was
    // something. Here it ends delete mode, so the checks below see the normal bar again.
    EXPECT_TRUE(editor->hasPopUp());
    EXPECT_FALSE(editor->outline()->deleteMode());
    EXPECT_FALSE(m->deleteMode());
    EXPECT_EQ(m->footerLabel(), nullptr);
    EXPECT_TRUE(m->newSlideButton()->isVisible());
    // The second call finds nothing left to close. Calling it just to look would change the state
    // under test.
    EXPECT_FALSE(editor->hasPopUp());
}

TEST_F(EditorScreenTest, MoreOptionsPopupSwitchesFontAndAsksForHelp) {
    make();
    auto* m = editor->menu();
    tap(m->moreOptionButton());
    ASSERT_NE(m->popUp(), nullptr);
    // Leaves the request for help as the one event to compare.
    events.clear();
    m->popUp()->choose(Constants::STR_VIEW_HELP);
    EXPECT_EQ(m->popUp(), nullptr);
    EXPECT_EQ(events, QStringList{"viewChangeHandler:zorvHelpView"});
    tap(m->moreOptionButton());
    // Choosing an entry also closes the popup, so it has to be opened again for each choice.
    m->popUp()->choose(PopupMenu::MENU_FONT);
    EXPECT_TRUE(ManageModel::instance().objTheme.boolUniversalFont);
    // The new font must reach rows that already exist, not just the theme's flag.
    EXPECT_EQ(editor->outline()->rows()[1]->focusItem()->font().family(),
              Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY);
    tap(m->moreOptionButton());
    EXPECT_TRUE(editor->hasPopUp()); // Back closes the popup
    EXPECT_EQ(m->popUp(), nullptr);
}

TEST_F(EditorScreenTest, MoreOptionsOffersShareOnlyForAServerPresentation) {
    make();
    auto* m = editor->menu();
    for (const char* id : {"", "4711"}) {
        SCOPED_TRACE(id);
        ManageModel::instance().strDocId = QString::fromLatin1(id);
        tap(m->moreOptionButton());
        ASSERT_NE(m->popUp(), nullptr);
        // The first character is zero for the empty id alone, so Share is expected for "4711" and
        // not for "".
        EXPECT_EQ(m->popUp()->shareButton()->isVisible(), *id != 0);
        EXPECT_TRUE(m->popUp()->exportButton()->isVisible());
        // Any choice would do here. It closes the popup, so that the next round opens a fresh one.
        m->popUp()->choose(Constants::STR_VIEW_HELP);
    }
    // Decided when the popup is made.
    tap(m->moreOptionButton());
    // The id is cleared while the popup is open, and Share must stay visible until the popup is
    // made anew.
    ManageModel::instance().strDocId.clear();
    EXPECT_TRUE(m->popUp()->shareButton()->isVisible());
}

TEST_F(EditorScreenTest, SwapFontFlipsTheUniversalMode) {
    make();
    auto& theme = ManageModel::instance().objTheme;
    editor->swapFont();
    EXPECT_TRUE(theme.boolUniversalFont);
    EXPECT_FALSE(theme.useNonEmdedFont);
    EXPECT_EQ(editor->outline()->rows()[0]->focusItem()->font().family(),
              Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY);
    // The second swap undoes the first and also sets the universal font name back to its default.
    editor->swapFont();
    EXPECT_FALSE(theme.boolUniversalFont);
    EXPECT_EQ(theme.universalFont, Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY);
}

TEST_F(EditorScreenTest, DragMovesASlideBeforeTheSlideAbove) {
    make();
    auto* m = editor->menu();
    // The drag buttons belong to reorder mode, so it is switched on before row 4, the slide B, is
    // asked for its button.
    tap(m->reorderSlidesButton());
    Slide* o = editor->outline();
    ASSERT_TRUE(o->dragMode());
    CustomTextFeild* b = o->rows()[4];
    ASSERT_NE(b->dragButton(), nullptr);
    EventDispatcher::instance().dispatchEvent(b->dragButton(),
                                              Event(PlatformEvents::MOUSE_DOWN, true));
    ASSERT_TRUE(editor->isDragging());
    CustomTextFeild* a = o->rows()[1];
    // dragMove() takes points in the editor's coordinates, so the middle of row A is mapped there
    // from the outline.
    const QPointF overA = editor->mapFromItem(o, QPointF(10, a->y() + a->height() / 2));
    editor->dragMove(overA);
    EXPECT_NE(editor->dragSnapshot(), nullptr);
    EXPECT_TRUE(b->indrag());
    editor->dragRelease();
    // B lands before A, and the points of A stay with A. Dropping on a title must not split a
    // slide from its points.
    EXPECT_EQ(tree(), (QStringList{"Head", "B", "A", "-a1", "-a2", "End"}));
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    EXPECT_EQ(o->selectedSlide()->text(), "B");
    EXPECT_EQ(editor->dragSnapshot(), nullptr);
}

TEST_F(EditorScreenTest, ReleaseWithoutTargetMovesNothing) {
    make();
    tap(editor->menu()->reorderSlidesButton());
    Slide* o = editor->outline();
    EventDispatcher::instance().dispatchEvent(o->rows()[4]->dragButton(),
                                              Event(PlatformEvents::MOUSE_DOWN, true));
    // No row accepts a drop at this point, so the release must leave both the tree and the change
    // flag alone.
    editor->dragMove(QPointF(10, 590));
    editor->dragRelease();
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1", "-a2", "B", "End"}));
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(EditorScreenTest, LocalRenameMovesThePackageAndRefusesAnExistingName) {
    make();
    auto& mm = ManageModel::instance();
    const QString docs = mm.docsStorageDirectory();
    // Three bytes are enough, as the test looks at file names and not at the content of a package.
    auto write = [&](const QString& name) {
        QFile f(QDir(docs).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("zip");
    };
    write("Old.zorv");
    write("Taken.zorv");
    mm.strDocName = "Old";
    auto* m = editor->menu();
    // The target name exists, so the rename is refused as a whole: the old file stays and so does
    // the model's name.
    m->rename("Taken", true);
    EXPECT_TRUE(QFileInfo::exists(QDir(docs).filePath("Old.zorv")));
    EXPECT_EQ(mm.strDocName, "Old");
    m->rename("New name", true);
    EXPECT_FALSE(QFileInfo::exists(QDir(docs).filePath("Old.zorv")));
    EXPECT_TRUE(QFileInfo::exists(QDir(docs).filePath("New name.zorv")));
    EXPECT_EQ(mm.strDocName, "New name");
    // The file is renamed but the slides are untouched, so there is nothing new to save.
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    // Names that would leave the folder or are empty change nothing.
    for (const char* bad : {"../Evil", "  ", "a/b"}) {
        m->rename(QString::fromLatin1(bad), true);
        EXPECT_EQ(mm.strDocName, "New name") << bad;
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(docs).filePath("New name.zorv")));
}

TEST_F(EditorScreenTest, GraphicButtonOpensTheChooserAndDimTapClosesIt) {
    make();
    select(1);
    CustomTextFeild* a = editor->outline()->rows()[1];
    ASSERT_NE(a->graphicButton(), nullptr);
    EXPECT_EQ(a->graphicIconName(), "ico_graphics_add");
    // This button acts on the press itself, so a CLICK event as sent by tap() is not what is used
    // here.
    EventDispatcher::instance().dispatchEvent(a->graphicButton(),
                                              Event(PlatformEvents::MOUSE_DOWN, true));
    // The screen name changes at once, while the panel needs the following 500 ms to slide in.
    EXPECT_EQ(editor->editorScreen(), Constants::STR_VIEW_ASSET_CHOOSER);
    FrameClock::instance().advance(500);
    EXPECT_TRUE(editor->assetHolder()->isVisible());
    EXPECT_TRUE(editor->assetHolder()->imageButton()->isVisible());
    tap(editor->dimLayer());
    FrameClock::instance().advance(2000);
    EXPECT_FALSE(editor->assetHolder()->isVisible());
    // The screen name keeps its value after the panel has closed, so it does not tell whether the
    // chooser is open. hasPopUp() does.
    EXPECT_EQ(editor->editorScreen(), Constants::STR_VIEW_ASSET_CHOOSER);
    EXPECT_FALSE(editor->hasPopUp());
}

TEST_F(EditorScreenTest, ATapOnTheDimLayerDuringTheGlideCancelsTheChoice) {
    make();
    // A handle on the live node, so a table added later is found through it without looking the
    // slide up again.
    const QDomElement slideA = doc.documentElement().firstChildElement().nextSiblingElement();
    AssetHolder* panel = editor->assetHolder();
    const auto openChooser = [&] {
        select(1);
        ASSERT_NE(outline->rows()[1]->graphicButton(), nullptr);
        click(outline->rows()[1]->graphicButton());
        FrameClock::instance().advance(300); // the strip has slid in
        ASSERT_TRUE(panel->tableButton()->isVisible());
    };
    openChooser();
    click(panel->tableButton());
    FrameClock::instance().advance(150); // the chosen button still glides
    // pressAt() does not run pending deletions as click() does, so they are run here before the
    // raw press.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pressAt(QPointF(100, 300)); // on the dimmed outline
    releaseAt(QPointF(100, 300));
    // Gives a glide that was not cancelled time to end. If the tap had merely hidden the panel,
    // the table would turn up in the slide now.
    FrameClock::instance().advance(3000);
    EXPECT_TRUE(slideA.firstChildElement(QStringLiteral("table")).isNull());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->currentPane(), nullptr);
    EXPECT_FALSE(editor->dimLayer()->isVisible());

    // The next showing chooses as before.
    openChooser();
    // The same steps without the tap on the dimmed layer must add the table, which shows that the
    // cancelled choice left nothing behind.
    click(panel->tableButton());
    FrameClock::instance().advance(3000);
    EXPECT_FALSE(slideA.firstChildElement(QStringLiteral("table")).isNull());
    EXPECT_NE(panel->currentPane(), nullptr);
}

TEST_F(EditorScreenTest, KeysThatReachNobodyGoToTheCurrentRowOnlyWhileItIsOnShow) {
    // No view shows this scene, so it has to be told that it is active before focus and keys work
    // as they do in a window.
    QEvent activate(QEvent::WindowActivate); // as the window of a desktop
    QCoreApplication::sendEvent(scene.get(), &activate);
    make();
    // Sends to the scene and not to an item, unlike key(), so the scene decides who gets the key.
    // The key code comes from the capital letter: "x" gives 0x58, which is Qt::Key_X.
    const auto type = [this](const QString& text) {
        for (QChar c : text) {
            QKeyEvent e(QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene.get(), &e);
        }
    };
    select(1);
    scene->setFocusItem(nullptr); // as the shell drops it on Enter
    type(QStringLiteral("x"));
    // The letter is appended to the title of the selected row although no item had the focus.
    EXPECT_EQ(tree()[1], "Ax");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(scene.get(), &enter);
    // Under the dimmed layer of the chooser the outline takes no key.
    click(outline->rows()[1]->graphicButton());
    FrameClock::instance().advance(300);
    ASSERT_TRUE(editor->dimLayer()->isVisible());
    // The focus is dropped again, so that the letters could reach the row by the fallback alone,
    // which the dimmed layer must stop.
    scene->setFocusItem(nullptr);
    type(QStringLiteral("yz"));
    EXPECT_EQ(tree()[1], "Ax");
}

// A deck of hundreds of slides gives text fields to the rows near the view
// alone; the wheel and the keys still reach rows far down, which get theirs.
TEST_F(EditorScreenTest, ABigDeckMakesTextFieldsOnlyForTheRowsNearTheView) {
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(scene.get(), &activate);
    QByteArray xml = "<slides theme=\"t\"><slide type=\"top\"><title>Head</title></slide>";
    const int slides = 500;
    for (int i = 1; i <= slides; ++i)
        xml += "<slide type=\"content\"><title>S" + QByteArray::number(i) + "</title></slide>";
    // The joined bytes are a temporary that lives until make() returns. That is enough, since
    // make() parses them during the call.
    make((xml + "<slide type=\"end\"><title>End</title></slide></slides>").constData());
    const QList<CustomTextFeild*>& rows = outline->rows();
    // The 500 content slides plus the header and the end slide, one row each as none has points.
    ASSERT_EQ(rows.size(), slides + 2);
    const auto withFields = [&rows] {
        return std::count_if(rows.begin(), rows.end(),
                             [](const CustomTextFeild* r) { return r->hasField(); });
    };
    // Counts rows that lie in the list's visible area but have no field yet. This must be zero at
    // every moment the user could see.
    const auto onShowWithoutField = [&rows, this] {
        const QRectF shown = editor->list()->sceneBoundingRect();
        return std::count_if(rows.begin(), rows.end(), [&shown](const CustomTextFeild* r) {
            return r->isVisible() && r->sceneBoundingRect().intersects(shown) && !r->hasField();
        });
    };
    // The number of text lines that fit into the editor's height of 600, plus one for a row cut
    // off at the edge.
    const int screenful = int(600 / AppScaleValue::INT_TEXT_LINE_SPACING) + 1;
    EXPECT_GE(withFields(), screenful / 2);
    // The upper bound allows about a screen above and a screen below the visible one. Fields for
    // all 502 rows would go far beyond it.
    EXPECT_LE(withFields(), 3 * screenful + 1);
    EXPECT_EQ(onShowWithoutField(), 0);

    const QPointF over = editor->list()->sceneBoundingRect().center();
    for (int i = 0; i < 12; ++i) {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setScenePos(over);
        // Qt counts 120 for one notch of the wheel, so each event stands for ten notches. The
        // minus sign scrolls down.
        wheel.setDelta(-120 * 10);
        wheel.setOrientation(Qt::Vertical);
        QCoreApplication::sendEvent(scene.get(), &wheel);
        EXPECT_EQ(onShowWithoutField(), 0) << "after " << i + 1 << " turns of the wheel";
    }
    // Twelve events of ten notches would make 120 steps, and more than 108 are asked for, which
    // leaves some slack. The offset is negative when scrolled down.
    EXPECT_LT(editor->list()->scrollY(), -12 * 9 * TouchList::WHEEL_STEP);
    const int passed = int(-editor->list()->scrollY() / AppScaleValue::INT_TEXT_LINE_SPACING);
    // Rows keep their field once they have scrolled past, so the bound grows with the rows passed.
    EXPECT_LE(withFields(), passed + 3 * screenful + 1) << "the rows scrolled past only";

    const auto press = [this](int key, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(scene.get(), &e);
    };
    press(Qt::Key_End);
    // Rows count from 0 to 501, so End selects the end slide and Up then reaches the last content
    // slide at 500.
    ASSERT_EQ(outline->selectedIndex(), slides + 1);
    press(Qt::Key_Up);
    ASSERT_EQ(outline->selectedIndex(), slides);
    CustomTextFeild* row = outline->selectedSlide();
    EXPECT_EQ(scene->focusItem(), row);
    press(Qt::Key_X, QStringLiteral("x"));
    // No slide has points, so the index in the tree equals the row: Head is 0, S1 is 1 and S500 is
    // 500.
    EXPECT_EQ(tree()[slides], QStringLiteral("S%1x").arg(slides));
    EXPECT_EQ(row->text(), QStringLiteral("S%1x").arg(slides));
}

TEST_F(EditorScreenTest, ClearForgetsTheOpenPresentation) {
    make();
    ManageModel::instance().strDocName = "Plan";
    ManageModel::instance().strDocId = "42";
    // clear() must also reset the shared model, or the next presentation would start with this
    // one's name and id.
    editor->clear();
    EXPECT_TRUE(ManageModel::instance().strDocName.isEmpty());
    EXPECT_TRUE(ManageModel::instance().strDocId.isEmpty());
    EXPECT_FALSE(editor->hasPopUp());
}

TEST_F(EditorScreenTest, NewOnAnEmptyOutlineMakesTheEditorUsable) {
    // A root without slides gives no rows, so there is no selection that a new slide could be
    // placed after.
    make("<slides theme=\"t\"/>");
    ASSERT_TRUE(editor->outline()->rows().isEmpty());
    click(editor->menu()->newSlideButton());
    ASSERT_EQ(editor->outline()->rows().size(), 1);
    // The first slide is selected at once, so that the user can type straight away.
    EXPECT_EQ(editor->outline()->selectedIndex(), 0);
    EXPECT_EQ(doc.documentElement().firstChildElement("slide").attribute("type"), "content");
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    click(editor->menu()->newSlideButton());
    EXPECT_EQ(editor->outline()->rows().size(), 2);
}

namespace {
// Header, twelve content slides A..L, end: taller than the list in reorder mode.
QByteArray longContent() {
    QByteArray xml = "<slides theme=\"t\"><slide type=\"top\"><title>Head</title></slide>";
    // Slide A becomes row 1 and L row 12. With the header and the end slide that makes 14 rows.
    for (char c = 'A'; c <= 'L'; ++c)
        xml += QByteArray("<slide type=\"content\"><title>") + c + "</title></slide>";
    return xml + "<slide type=\"end\"><title>End</title></slide></slides>";
}
} // namespace

TEST_F(EditorScreenTest, TheDragPictureShowsTheWholeRowWithItsText) {
    make();
    click(editor->menu()->reorderSlidesButton());
    CustomTextFeild* b = editor->outline()->rows()[4];
    ASSERT_EQ(b->text(), "B");
    const QPointF start = b->dragButton()->sceneBoundingRect().center();
    pressAt(start);
    ASSERT_TRUE(editor->isDragging());
    // The picture is asked for after a first small move, not directly after the press.
    moveTo(start + QPointF(0, 5));
    ASSERT_NE(editor->dragSnapshot(), nullptr);
    const QImage picture = editor->dragSnapshot()->pixmap().toImage();
    // The row may have a fractional size, so the picture is rounded up. Rounding down would cut
    // off its last line or column.
    EXPECT_EQ(picture.size(), QSize(int(std::ceil(b->width())), int(std::ceil(b->height()))));
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Counts pixels that are nearly opaque and have even their brightest channel below
            // 110. A grey of 100, 100, 100 counts, a pure red does not.
            if (c.alpha() > 200 && std::max({c.red(), c.green(), c.blue()}) < 110)
                ++dark;
        }
    EXPECT_GT(dark, 10) << "the title's letters are in the picture";
    releaseAt(start + QPointF(0, 5));
    EXPECT_EQ(editor->dragSnapshot(), nullptr);
}

TEST_F(EditorScreenTest, DraggingBelowTheListScrollsInStepsUntilBackInside) {
    const QByteArray xml = longContent();
    make(xml.constData());
    click(editor->menu()->reorderSlidesButton());
    Slide* o = editor->outline();
    const double V = editor->visibleHeight();
    const double H = o->height();
    // The outline must exceed the view by more than three rows, or the steps below would hit the
    // end of the list and prove nothing.
    ASSERT_GT(H, V + 3 * o->rows()[1]->height());
    // The offset with the last row at the bottom edge. An outline 900 high in a view of 500 would
    // give -400.
    const double last = -(H - V);
    CustomTextFeild* a = o->rows()[1];
    const double k = a->height();
    const QPointF start = a->dragButton()->sceneBoundingRect().center();
    pressAt(start);
    ASSERT_TRUE(editor->isDragging());
    // One row height below the bottom edge of the list, which is outside it and so starts the
    // scrolling.
    const QPointF below(start.x(), editor->listTop() + V + k);
    moveTo(below);
    EXPECT_TRUE(editor->autoScroll()->running());
    // At 24 frames a second a 0.2 s step ends on the fifth frame (208 ms).
    FrameClock::instance().advance(100);
    EXPECT_LT(editor->list()->scrollY(), 0);
    // Two frames have run after 100 ms, so the offset lies between the start and one full row.
    EXPECT_GT(editor->list()->scrollY(), -k) << "one step, still under way";
    // Moves during a step start no further step.
    moveTo(below + QPointF(0, 2));
    moveTo(below + QPointF(0, 4));
    // Brings the total to 210 ms, just past the fifth frame at 208 ms. A step queued by one of the
    // moves would already carry the list beyond one row.
    FrameClock::instance().advance(110);
    EXPECT_NEAR(editor->list()->scrollY(), -k, 1);
    // The step repeats without any move, one row height per 0.2 s.
    FrameClock::instance().advance(210);
    EXPECT_NEAR(editor->list()->scrollY(), -2 * k, 1);
    // Back inside: the running step ends, then the list goes to its last offset.
    moveTo(QPointF(start.x(), editor->listTop() + V / 2));
    FrameClock::instance().advance(500);
    // Coming back inside does not stop the list where it is. It runs on to the bottom offset
    // before the scrolling ends.
    EXPECT_NEAR(editor->list()->scrollY(), last, 1);
    EXPECT_FALSE(editor->autoScroll()->running());

    // Upward: the first step takes 0.1 s (three frames).
    moveTo(QPointF(start.x(), editor->listTop() - k));
    FrameClock::instance().advance(125);
    // Scrolling up makes the offset less negative, so one step from the bottom adds one row
    // height.
    EXPECT_NEAR(editor->list()->scrollY(), last + k, 1);
    // The release ends the scrolling at once.
    releaseAt(QPointF(start.x(), editor->listTop() - k));
    // Keeps the offset at the moment of release. A full second later it must be exactly the same,
    // so no step may still be running.
    const double after = editor->list()->scrollY();
    FrameClock::instance().advance(1000);
    EXPECT_EQ(editor->list()->scrollY(), after);
    EXPECT_FALSE(editor->autoScroll()->running());
}

TEST_F(EditorScreenTest, TogglesShowWhetherTheyAreOn) {
    make();
    auto* m = editor->menu();
    // Samples one pixel in the middle column, three below the top edge of the button's picture, as
    // a measure of its look.
    auto face = [](SpriteButton* b) {
        const QImage p = QZDisplayUtils::snapshot(b, b->boundingRect().size());
        return QColor(p.pixel(p.width() / 2, 3));
    };
    EXPECT_TRUE(m->slidesButton()->selected());
    EXPECT_FALSE(m->themeButton()->selected());
    const QColor editOn = face(m->slidesButton());
    const QColor themeOff = face(m->themeButton());
    EXPECT_NE(editOn, themeOff);
    click(m->themeButton());
    EXPECT_TRUE(m->themeButton()->selected());
    EXPECT_FALSE(m->slidesButton()->selected());
    // The two colours must have changed places exactly, since one of the two views is on and the
    // other off.
    EXPECT_EQ(face(m->themeButton()), editOn);
    EXPECT_EQ(face(m->slidesButton()), themeOff);
    click(m->slidesButton());

    // Reorder and Delete show their on state in the accent 0xF0C310.
    for (SpriteButton* toggle : {m->reorderSlidesButton(), m->deleteSlidesButton()}) {
        // The off state is checked first, otherwise a toggle that is painted in the accent all the
        // time would pass.
        EXPECT_NE(face(toggle), QColor(0xF0C310));
        click(toggle);
        EXPECT_TRUE(toggle->selected());
        EXPECT_EQ(face(toggle), QColor(0xF0C310));
        click(toggle); // Done
        EXPECT_FALSE(toggle->selected());
    }
    click(m->deleteSlidesButton());
    // hasPopUp() closes the mode as Back does, and the button must follow although nobody pressed
    // it.
    EXPECT_TRUE(editor->hasPopUp()); // Back leaves the mode: the toggle goes off
    EXPECT_FALSE(m->deleteSlidesButton()->selected());
}

TEST_F(EditorScreenTest, MoreOptionsPopupHasTwoRowsOfIconItems) {
    make();
    click(editor->menu()->moreOptionButton());
    PopupMenu* p = editor->menu()->popUp();
    ASSERT_NE(p, nullptr);
    const double p20 = AppScaleValue::INT_PAD_20;
    const double mbh = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    EXPECT_DOUBLE_EQ(p->width(), 13 * p20);
    EXPECT_DOUBLE_EQ(p->height(), 11 * p20);
    EXPECT_EQ(p->fontButton()->label(), "Other Language");
    // One width, the label on one line, so that the icons of a row stand level.
    EXPECT_DOUBLE_EQ(p->fontButton()->width(), mbh + AppScaleValue::INT_PAD_40 + p20);
    // Equal widths keep the columns straight whatever the length of the labels.
    EXPECT_DOUBLE_EQ(p->exportButton()->width(), p->fontButton()->width());
    EXPECT_DOUBLE_EQ(p->fontButton()->iconHolder()->sceneBoundingRect().top(),
                     p->exportButton()->iconHolder()->sceneBoundingRect().top());
    const QFontMetricsF metrics(p->fontButton()->captionField()->txtLabel()->font());
    // The text measured in the label's own font must fit the caption's width. A wrapped label
    // would change the layout of that item.
    EXPECT_LE(metrics.horizontalAdvance(p->fontButton()->label()),
              p->fontButton()->captionField()->width());
    for (SpriteButton* b :
         {p->fontButton(), p->exportButton(), p->helpButton(), p->shareButton()}) {
        EXPECT_DOUBLE_EQ(b->height(), mbh + AppScaleValue::INT_PAD_40);
        EXPECT_NE(b->iconHolder(), nullptr);
    }
    // Font and Export on top, Help and Share below, in two columns.
    EXPECT_EQ(p->fontButton()->y(), p->exportButton()->y());
    EXPECT_EQ(p->helpButton()->y(), p->shareButton()->y());
    // The second row starts below the first with a gap of INT_PAD_10, while the columns in the
    // next check stand INT_PAD_20 apart.
    EXPECT_DOUBLE_EQ(p->helpButton()->y(),
                     p->fontButton()->y() + p->fontButton()->height() + AppScaleValue::INT_PAD_10);
    EXPECT_EQ(p->fontButton()->x(), p->helpButton()->x());
    EXPECT_DOUBLE_EQ(p->exportButton()->x(), p->fontButton()->x() + p->fontButton()->width() + p20);
    EXPECT_EQ(p->exportButton()->x(), p->shareButton()->x());
}

} // namespace zorv::test
