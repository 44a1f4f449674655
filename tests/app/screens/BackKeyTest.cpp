// The whole app on a desktop, driven through the scene: Escape (the Back key)
// acts only on what the user sees, never on a screen hidden under the busy
// overlay, help or another screen, and never leaves a screen without a Back.
#include "ScreenDriver.h"
#include "app/PopupSlot.h"
#include "app/Zorv.h"
#include "doclist/DocumentListItemRender.h"
#include "doclist/ZorvDocList.h"
#include "doclist/ZorvHelp.h"
#include "doclist/ZorvLogin.h"
#include "doclist/ZorvRegister.h"
#include "editor/AssetHolder.h"
#include "editor/AssetMenu.h"
#include "editor/CustomTextFeild.h"
#include "editor/EditorTopMenu.h"
#include "editor/Slide.h"
#include "editor/ZorvEditor.h"
#include "model/Constants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "player/ZorvPlay.h"
#include "themes/ZorvThemes.h"
#include "ui/PopupCustomAlert.h"
#include "ui/ProgressBar.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <gtest/gtest.h>

namespace zorv::test {

namespace {

class BackKey : public ::testing::Test {
protected:
    BackKey() : d(QSize(1024, 768), false) {}

    Zorv& shell() { return *d.shell(); }
    QString overlay() const {
        ProgressBar* bar = d.shell()->progressBar();
        return bar ? bar->message() : QString();
    }
    void escape() { d.key(Qt::Key_Escape); }
    bool questionOpen() { return shell().popupSlot().isOpen(); }
    QString questionType() {
        auto* q = qobject_cast<PopupCustomAlert*>(shell().popupSlot().popup());
        return q ? q->popupType() : QString();
    }
    bool idle() { return !d.overlayShown(); }
    QString notice() const {
        UserAlerts* view = UserAlertsController::instance().view();
        return view && view->isVisible() ? view->message() : QString();
    }

    // The list's first row opened with Edit, the editor in and at rest.
    ZorvEditor* openEditor() {
        if (!d.until([this] { return d.find<DocumentListItemRender>() && idle(); }))
            return nullptr;
        d.settle(2000);
        auto* row = d.find<DocumentListItemRender>();
        if (!row || row->buttons().isEmpty())
            return nullptr;
        d.tap(row->buttons().first()); // Edit
        // While "Opening..." is up, Back neither asks nor leaves.
        if (overlay() == Zorv::MSG_OPENING) {
            escape();
            EXPECT_FALSE(questionOpen()) << qPrintable(questionType());
        }
        if (!d.until([this] { return shell().editor() && idle(); }))
            return nullptr;
        d.settle(2000);
        return qobject_cast<ZorvEditor*>(shell().editor());
    }
    // Themes screen in, from the editor's menu bar.
    bool openThemes(ZorvEditor* editor) {
        d.tap(editor->menu()->themeButton());
        EXPECT_EQ(overlay(), Zorv::MSG_LOADING_THEMES);
        escape(); // under "Loading themes": nothing
        EXPECT_FALSE(questionOpen());
        const bool in = d.until([this] {
            return shell().themes() && shell().themes()->isVisible() &&
                   shell().themes()->x() == 0 && idle();
        });
        d.settle(1000);
        return in;
    }

    screens::ScreenDriver d;
};

TEST_F(BackKey, UnderLoadingThemesNothingIsAskedThenBackLeavesTheThemesScreen) {
    ZorvEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(openThemes(editor));
    EXPECT_EQ(shell().currentView(), Constants::STR_VIEW_THEME);
    escape(); // the themes screen goes, the editor is back
    d.settle(2000);
    EXPECT_FALSE(shell().themes()->isVisible());
    EXPECT_EQ(shell().currentView(), Constants::STR_VIEW_EDITOR);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(BackKey, AfterHelpAndAfterADismissedQuestionBackActsOnTheEditor) {
    ZorvEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    for (const bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "Back" : "Close");
        d.requestView(editor->menu(), Constants::STR_VIEW_HELP,
                      {{"index", "9"}, {"navblock", true}, {"align", "top"}});
        d.settle(1000);
        auto* help = qobject_cast<ZorvHelp*>(shell().help());
        ASSERT_NE(help, nullptr);
        const int selected = editor->outline()->selectedIndex();
        if (byBack)
            escape();
        else
            ASSERT_TRUE(d.tap(help->picture())); // a tap on the tip closes it
        d.settle(500);
        EXPECT_EQ(shell().help(), nullptr);
        EXPECT_EQ(shell().currentView(), Constants::STR_VIEW_EDITOR);
        EXPECT_EQ(editor->outline()->selectedIndex(), selected);
    }

    // The leave question, dismissed by a press beside it.
    ZorvModel::instance().hasChanges = true;
    d.tap(editor->menu()->backButton());
    ASSERT_EQ(questionType(), PopupCustomAlert::STR_TYPE_SAVE_DOC);
    d.tapAt(QPointF(5, 760));
    d.settle(500);
    EXPECT_FALSE(questionOpen());
    EXPECT_EQ(shell().currentView(), Constants::STR_VIEW_EDITOR);
    escape(); // Back still leaves the editor: it asks first
    EXPECT_EQ(questionType(), PopupCustomAlert::STR_TYPE_SAVE_DOC);
    escape();
    EXPECT_FALSE(questionOpen());
    EXPECT_TRUE(shell().editor());
}

TEST_F(BackKey, ReturnsFromAShowToTheThemesScreenAndOnToTheEditor) {
    ZorvEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(openThemes(editor));
    auto* themes = qobject_cast<ZorvThemes*>(shell().themes());
    ASSERT_NE(themes, nullptr);
    d.requestView(themes, Constants::STR_VIEW_PLAY); // as its preview's Present asks
    ASSERT_TRUE(d.until([this] { return shell().play() && idle(); }));
    d.settle(2000);
    escape(); // the show closes
    ASSERT_TRUE(d.until([this] { return !shell().play() && idle(); }));
    d.settle(2000);
    EXPECT_TRUE(themes->isVisible());
    EXPECT_EQ(shell().currentView(), Constants::STR_VIEW_THEME);
    escape();
    d.settle(2000);
    EXPECT_FALSE(themes->isVisible());
    EXPECT_EQ(shell().currentView(), Constants::STR_VIEW_EDITOR);
}

TEST_F(BackKey, InTheChartEditorGoesBackToTheOutline) {
    ZorvEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ZorvModel::instance().hasChanges = true; // leaving would ask to save
    const QList<CustomTextFeild*>& rows = editor->outline()->rows();
    ASSERT_GT(rows.size(), 2);
    ASSERT_TRUE(d.tap(rows[1]));
    d.settle(500);
    ASSERT_TRUE(d.tap(rows[1]->graphicButton()));
    d.settle(1500);
    ASSERT_EQ(editor->editorScreen(), Constants::STR_VIEW_ASSET_CHOOSER);
    ASSERT_TRUE(d.tap(editor->assetHolder()->chartButton()));
    ASSERT_TRUE(d.until([editor] {
        return editor->editorScreen() == Constants::STR_VIEW_ASSET_EDITOR &&
               editor->menu()->assetMenu();
    }));
    d.settle(3000);
    escape();
    EXPECT_FALSE(questionOpen()) << qPrintable(questionType());
    d.settle(3000);
    EXPECT_EQ(editor->editorScreen(), Constants::STR_VIEW_SLIDE_EDITOR);
    EXPECT_EQ(editor->menu()->assetMenu(), nullptr);
    EXPECT_TRUE(shell().editor());
}

TEST_F(BackKey, LeavesTheRegistrationAndTheSignInScreensAsTheirArrowsDo) {
    ASSERT_TRUE(d.until([this] { return d.find<ZorvDocList>() && idle(); }));
    ManageModel::instance().isNetStatus = true; // the screens come; no server answers
    d.requestView(d.find<ZorvDocList>(), Constants::STR_VIEW_LOGIN);
    ASSERT_TRUE(d.until([this] { return d.find<ZorvLogin>() && idle(); }));
    d.settle(1000);
    ASSERT_TRUE(d.tap(d.find<ZorvLogin>()->registerButton()));
    ASSERT_TRUE(d.until([this] { return d.find<ZorvRegister>() && idle(); }));
    d.settle(1000);
    escape(); // registration: back to the sign-in screen, which comes on top
    ASSERT_TRUE(d.until([this] { return shell().login() && idle(); }));
    d.settle(1500);
    escape(); // sign-in: closed, the list stays
    d.settle(3000);
    EXPECT_EQ(d.find<ZorvLogin>(), nullptr);
    EXPECT_EQ(d.find<ZorvRegister>(), nullptr);
    EXPECT_NE(d.find<ZorvDocList>(), nullptr);
    ManageModel::instance().isNetStatus = false;
}

// Enter in the password field signs in, as the button does, though the
// application object drops the focus for Enter before the screen hears it;
// after a failed attempt the button reads as it did.
TEST_F(BackKey, EnterInThePasswordFieldSignsIn) {
    ASSERT_TRUE(d.until([this] { return d.find<ZorvDocList>() && idle(); }));
    ManageModel::instance().isNetStatus = true; // no server answers: the attempt fails
    d.requestView(d.find<ZorvDocList>(), Constants::STR_VIEW_LOGIN);
    ASSERT_TRUE(d.until([this] { return d.find<ZorvLogin>() && idle(); }));
    d.settle(1000);
    auto* login = d.find<ZorvLogin>();
    ASSERT_EQ(login->loginButton()->label(), ZorvLogin::LABEL_LOGIN);
    ASSERT_TRUE(d.tap(login->emailField()));
    d.type(QStringLiteral("ann@example.com"));
    ASSERT_TRUE(d.tap(login->passwordField()));
    d.type(QStringLiteral("pw"));
    ASSERT_EQ(login->passwordField()->text(), QStringLiteral("pw"));
    d.key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(login->loginButton()->label(), QStringLiteral("Authenticating..."));
    ASSERT_TRUE(d.until([login] { return login->loginButton()->isEnabled(); }));
    EXPECT_EQ(login->loginButton()->label(), ZorvLogin::LABEL_LOGIN);
    ManageModel::instance().isNetStatus = false;
}

// A click on the shown slide does what a tap there does: the show takes the
// keyboard, so its keys act after a click elsewhere took it away.
TEST_F(BackKey, AClickOnTheShowGivesItTheKeyboard) {
    ZorvEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    d.tap(editor->menu()->playButton());
    ASSERT_TRUE(d.until([this] { return shell().play() && idle(); }));
    d.settle(3000);
    auto* play = qobject_cast<ZorvPlay*>(shell().play());
    ASSERT_NE(play, nullptr);
    d.scene().setFocusItem(nullptr);
    d.tapAt(QPointF(512, 300));
    EXPECT_TRUE(play->hasFocus());
    escape(); // and Back leaves the show for the editor
    ASSERT_TRUE(d.until([this] { return !shell().play() && idle(); }));
    EXPECT_EQ(shell().currentView(), Constants::STR_VIEW_EDITOR);
}

} // namespace

} // namespace zorv::test
