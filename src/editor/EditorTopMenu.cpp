/*
 * Builds the bar's controls and turns taps on them into view-change events, menu events or a
 * change of mode. The delete and reorder flags exclude each other, and applyModes() derives from
 * them what is visible, enabled and labelled before layout() places it. A new name comes from the
 * edited label or from a caller, passes the character check in rename(), and goes either to the
 * server, whose answer arrives later in onRenameResult(), or straight to a file in the documents
 * directory. While a graphic is edited the outline controls are hidden and an AssetMenu covers the
 * bar.
 */
#include "editor/EditorTopMenu.h"

#include "editor/AssetMenu.h"
#include "editor/PopupMenu.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "model/ViewChange.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/popup/PopUpManager.h"
#include "store/server/DataController.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UserAlertsController.h"
#include "ui/ViewRetirement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace zorv {

namespace {
const QString kUntitled = QStringLiteral("untitled");
const QString kDone = QStringLiteral("Done");
// A label of the app's tables, or its English text before they are loaded.
QString uiLabel(const QString& key, const QString& fallback) {
    // The text "Error" counts as a missing label just as an empty one does, so it is not shown to
    // the user.
    const QString text = DataHelper::getUiLabel(key);
    return (text.isEmpty() || text == QStringLiteral("Error")) ? fallback : text;
}
// The height of one row and the side of a square button. drawBars() and layout() both measure from
// it, which keeps the buttons on the painted rows.
double unit() {
    return AppScaleValue::INT_NORMAL_BUTTON_HEIGHT;
}
} // namespace

EditorTopMenu::EditorTopMenu(QGraphicsItem* parent) : UIView(parent) {
    m_currScreen = Constants::STR_VIEW_SLIDE_EDITOR;
    const double u = unit();
    m_backButton = makeButton(QStringLiteral("ico_menu"), QStringLiteral("docListCreateSkin"), u);
    m_docNameLabel = new SpriteTextFeild();
    m_docNameLabel->setParentItem(this);
    m_docNameLabel->setEditable(false);
    m_docNameLabel->setMaxChar(40);
    m_docNameLabel->setStyleName(QStringLiteral("plain18"));
    // Light on the dark bar, as it is again after a rename.
    m_docNameLabel->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_docNameLabel->setStyle(QStringLiteral("focusOnEdit"), true);
    m_docNameLabel->setRestrict(Constants::STR_RESTRICT_DOC_NAME);
    EventDispatcher::instance().addEventListener(
        m_docNameLabel, PlatformEvents::DOUBLE_CLICK, this, QStringLiteral("nameEdit"),
        [this](Event&) {
            // The whole name to edit, not the shortened one the bar shows.
            m_docNameLabel->setText(m_docName);
            // While the label is editable, layout() leaves its text alone, so a resize during
            // editing does not overwrite what has been typed.
            m_docNameLabel->setEditable(true);
            m_docNameLabel->setStyle(QStringLiteral("backgroundColor"), 0xFFFFFF);
            m_docNameLabel->setStyle(QStringLiteral("backgroundAlpha"), 1);
            m_docNameLabel->setStyle(QStringLiteral("color"), 0x000000);
        });
    EventDispatcher::instance().addEventListener(m_docNameLabel, PlatformEvents::FOCUS_OUT, this,
                                                 QStringLiteral("nameDone"),
                                                 [this](Event&) { nameEditEnded(); });
    m_slidesButton =
        makeButton(QStringLiteral("ico_slidelist"), QStringLiteral("iconToogleButtonSkin"), u);
    m_themeButton =
        makeButton(QStringLiteral("ico_themes"), QStringLiteral("iconToogleButtonSkin"), u);
    // Three units wide, because this button carries a word beside its icon.
    m_playButton =
        makeButton(QStringLiteral("ico_play"), QStringLiteral("docListCreateSkin"), 3 * u);
    m_playButton->setLabel(QStringLiteral("Present"));
    m_saveButton =
        makeButton(QStringLiteral("ico_save"), QStringLiteral("iconDocListButtonSkin"), u);
    m_moreOptionButton =
        makeButton(QStringLiteral("ico_more_option"), QStringLiteral("iconDocListButtonSkin"), u);
    m_reorderSlidesButton =
        makeButton(QStringLiteral("ico_slide_drag"), QStringLiteral("iconDocListButtonSkin"), u);
    m_deleteSlidesButton =
        makeButton(QStringLiteral("ico_slide_delete"), QStringLiteral("iconDocListButtonSkin"), u);
    // These two stay on screen while their own mode is on, and showToggles() then marks them as
    // selected, so they need a selection look with dark text.
    for (SpriteButton* b : {m_reorderSlidesButton, m_deleteSlidesButton}) {
        b->setStyle(QStringLiteral("selectionColor"), 0xF0C310u);
        b->setStyle(QStringLiteral("selectionAlpha"), 1.0);
        b->setStyle(QStringLiteral("color"), 0x000000u);
    }
    m_duplicateSlideButton = makeButton(QStringLiteral("ico_slide_duplicate"),
                                        QStringLiteral("iconDocListButtonSkin"), u);
    m_newSlideButton =
        makeButton(QStringLiteral("ico_slide_add"), QStringLiteral("iconDocListButtonSkin"), u);
    // These calls use the buttons and the label without testing for null, and updateDocName() also
    // runs layout(), so they have to come after every control has been made.
    applyLocalization();
    showToggles();
    updateDocName(ManageModel::instance().strDocName);
    setHeight(AppScaleValue::INT_MAIN_MENU_HEIGHT);
}

EditorTopMenu::~EditorTopMenu() = default;

// Every button made here sends its click to onTap(), which tells them apart by pointer. An icon
// that IconParser doesn't find leaves the button without one rather than failing.
SpriteButton* EditorTopMenu::makeButton(const QString& icon, const QString& skin, double w) {
    auto* b = new SpriteButton(this);
    b->setStyleName(skin);
    if (auto i = IconParser::instance().getIcon(icon))
        b->setIcon(std::move(i));
    b->setSize(w, unit());
    EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this,
                                                 &EditorTopMenu::onTap);
    return b;
}

void EditorTopMenu::applyLocalization() {
    auto tipOf = [](const QString& key) {
        return DataHelper::getToolTipText(key, QStringLiteral("menu"));
    };
    m_backButton->setToolTip(tipOf(QStringLiteral("backdoclist")));
    m_themeButton->setToolTip(tipOf(QStringLiteral("theme")));
    m_playButton->setToolTip(tipOf(QStringLiteral("play")));
    m_saveButton->setToolTip(tipOf(QStringLiteral("save")));
    // Every button that shows only an icon says what it does on a desktop.
    m_slidesButton->setToolTip(tipOf(QStringLiteral("slides")));
    m_moreOptionButton->setToolTip(tipOf(QStringLiteral("moreoptions")));
    m_reorderSlidesButton->setToolTip(tipOf(QStringLiteral("reorder")));
    m_deleteSlidesButton->setToolTip(tipOf(QStringLiteral("deleteslides")));
    m_duplicateSlideButton->setToolTip(tipOf(QStringLiteral("duplicate")));
    m_newSlideButton->setToolTip(tipOf(QStringLiteral("newslide")));
}

// During editing this is the text typed so far. Otherwise it is the stored whole name, because the
// label may hold only a shortened form.
QString EditorTopMenu::docNameText() const {
    return m_docNameLabel->editable() ? m_docNameLabel->text() : m_docName;
}

// Changes only what the bar shows, not the name in ManageModel. A name that is blank after
// validation appears as "untitled".
void EditorTopMenu::updateDocName(const QString& name) {
    const QString shown = ManageModel::instance().validateDocName(name);
    showDocName(shown.trimmed().isEmpty() ? kUntitled : shown);
}

// m_docName has to be set before layout(), which fills the label from it again. The direct
// setText() serves the case where the label is being edited and layout() skips that.
void EditorTopMenu::showDocName(const QString& name) {
    m_docName = name;
    m_docNameLabel->setText(name);
    layout();
}

// Starts from the whole name on each call, so a name shortened in a narrow bar grows back when the
// bar widens.
void EditorTopMenu::fitDocName(double room) {
    m_docNameLabel->setText(m_docName);
    m_docNameLabel->updateTextWidth();
    // A name longer than its room ends in an ellipsis rather than mid-word.
    if (!m_docNameLabel->editable() && m_docNameLabel->width() > room) {
        // The text gets less than the full room so that the label's width, measured again
        // afterwards, can stay inside it. If pad comes to 24, a room of 200 leaves 176 for the
        // name and its ellipsis. A room smaller than pad gives 0, not a negative width.
        const double pad = AppScaleValue::INT_PAD_20 + AppScaleValue::INT_PAD_4;
        const QFontMetricsF metrics(m_docNameLabel->txtLabel()->font());
        m_docNameLabel->setText(
            metrics.elidedText(m_docName, Qt::ElideRight, std::max(0.0, room - pad)));
        m_docNameLabel->updateTextWidth();
    }
    m_docNameLabel->setWidth(std::min(m_docNameLabel->width(), room));
}

void EditorTopMenu::sizeChanged() {
    layout();
}

// Clears first, since this runs on every layout and the old shapes would otherwise remain. With a
// unit of 40, the dark row covers 0 to 40, the light one 40 to 80, and the dividing line sits at
// 79, inside the second row.
void EditorTopMenu::drawBars() {
    auto& g = graphics();
    g.clear();
    const double u = unit();
    g.beginFill(0x202020);
    g.drawRect(0, 0, width(), u);
    g.endFill();
    g.beginFill(0xF8F9F9);
    g.drawRect(0, u, width(), u);
    g.endFill();
    g.beginFill(0xB2B2B2);
    g.drawRect(0, 2 * u - 1, width(), 1);
    g.endFill();
}

// Most buttons are placed from the right edge inwards, each from the x of its neighbour, so the
// order of these calls matters. With a width of 800, a unit of 40 and pads of 20 and 5, Present
// stands at 680, themes at 620 and slides at 560, which leaves the name 560 - 5 - 40 = 515.
void EditorTopMenu::layout() {
    drawBars();
    const double u = unit();
    const double w = width();
    const double p5 = AppScaleValue::INT_PAD_5;
    const double p20 = AppScaleValue::INT_PAD_20;
    m_backButton->setPos(0, 0);
    m_playButton->setPos(w - m_playButton->width(), 0);
    m_themeButton->setPos(m_playButton->x() - p20 - u, 0);
    m_slidesButton->setPos(m_themeButton->x() - p20 - u, 0);
    // The name on every device, within the room left of the bar's buttons.
    m_docNameLabel->setPos(u, std::max(0.0, (u - m_docNameLabel->height()) / 2));
    if (!m_docNameLabel->editable())
        fitDocName(std::max(0.0, m_slidesButton->x() - p5 - u));
    m_saveButton->setPos(p5, u);
    m_moreOptionButton->setPos(p5 + u + p5, u);
    m_newSlideButton->setPos(w - p5 - u, u);
    m_duplicateSlideButton->setPos(m_newSlideButton->x() - p5 - u, u);
    // In its mode the button becomes a double-width Done at the right edge, over the places of the
    // new and duplicate buttons, which applyModes() has hidden. The reorder button below does the
    // same.
    if (m_deleteOn) {
        m_deleteSlidesButton->setSize(2 * u, u);
        m_deleteSlidesButton->setPos(w - 2 * u, u);
    } else {
        m_deleteSlidesButton->setSize(u, u);
        m_deleteSlidesButton->setPos(m_duplicateSlideButton->x() - p5 - u, u);
    }
    if (m_reorderOn) {
        m_reorderSlidesButton->setSize(2 * u, u);
        m_reorderSlidesButton->setPos(w - 2 * u, u);
    } else {
        m_reorderSlidesButton->setSize(u, u);
        m_reorderSlidesButton->setPos(m_deleteSlidesButton->x() - p5 - u, u);
    }
    // Ends two units short of the right edge, exactly where the Done button begins.
    if (m_footerLabel) {
        m_footerLabel->setSize(std::max(0.0, w - 2 * u), u);
        m_footerLabel->setPos(0, u);
    }
    if (m_assetMenu)
        m_assetMenu->setSize(w, height());
    // An open popup follows the lower edge of the More button when the bar is laid out again.
    if (m_popUp)
        m_popUp->setPos(AppScaleValue::INT_PAD_20,
                        m_moreOptionButton->mapToScene(QPointF(0, u)).y());
}

void EditorTopMenu::sendView(const ViewName& screen, const QVariantMap& extra) {
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EVENT_VIEW_CHANGE, true, true, ViewChange::data(screen, extra)));
}

// The menuData key is left out when no value was given, so a plain command such as addNewSlide
// carries only its name. A false is still a valid QVariant and is sent, which is how listeners
// learn that a mode has ended.
void EditorTopMenu::sendMenu(const QString& menu, const QVariant& menuData, bool bubbles) {
    QVariantMap data{{QStringLiteral("menu"), menu}};
    if (menuData.isValid())
        data.insert(QStringLiteral("menuData"), menuData);
    EventDispatcher::instance().dispatchEvent(this,
                                              UIEvent(EVENT_TOP_MENU_UPDATE, bubbles, false, data));
}

// While a mode is on, only Back and the two mode buttons act. Present, themes and slides stay
// visible then, so the test is made here as well as in applyModes().
void EditorTopMenu::onTap(Event& e) {
    auto* b = e.currentTarget();
    const bool modesOff = !m_deleteOn && !m_reorderOn;
    if (b == m_backButton) {
        sendView(Constants::STR_VIEW_DOC_LIST);
    } else if (b == m_playButton && modesOff) {
        sendView(Constants::STR_VIEW_PLAY);
    } else if (b == m_saveButton && modesOff) {
        sendView(Constants::STR_VIEW_DOC_SAVE);
    } else if (b == m_slidesButton && modesOff) {
        // The flags, the toggles and the current screen change before the event goes out, so a
        // listener that asks editOn() or currScreen() already gets the new state. The theme branch
        // keeps the same order.
        m_editOn = true;
        m_themeOn = false;
        showToggles();
        updateViewData(Constants::STR_VIEW_EDITOR);
        sendView(Constants::STR_VIEW_EDITOR);
    } else if (b == m_themeButton && modesOff) {
        m_editOn = false;
        m_themeOn = true;
        showToggles();
        m_currScreen = Constants::STR_VIEW_THEME;
        sendView(Constants::STR_VIEW_THEME);
    } else if (b == m_newSlideButton && modesOff) {
        sendMenu(QStringLiteral("addNewSlide"));
    } else if (b == m_duplicateSlideButton && modesOff) {
        sendMenu(QStringLiteral("duplicateSlide"));
    } else if (b == m_moreOptionButton && modesOff) {
        openPopup();
    } else if (b == m_deleteSlidesButton) {
        setDeleteMode(!m_deleteOn);
    } else if (b == m_reorderSlidesButton) {
        setReorderMode(!m_reorderOn);
    }
}

void EditorTopMenu::showToggles() {
    m_slidesButton->setSelected(m_editOn);
    m_themeButton->setSelected(m_themeOn);
    m_deleteSlidesButton->setSelected(m_deleteOn);
    m_reorderSlidesButton->setSelected(m_reorderOn);
}

// Works everything out from the two flags and keeps no state of its own, so it can be called again
// at any time. showOutlineControls() relies on this to restore the right buttons after showing
// them all.
void EditorTopMenu::applyModes() {
    const bool off = !m_deleteOn && !m_reorderOn;
    showToggles();
    for (SpriteButton* b :
         {m_newSlideButton, m_duplicateSlideButton, m_saveButton, m_moreOptionButton}) {
        b->setVisible(off);
        b->setEnabled(off);
    }
    // Each mode hides the other's button, so the one left visible is the way out of the mode.
    m_reorderSlidesButton->setVisible(!m_deleteOn);
    m_deleteSlidesButton->setVisible(!m_reorderOn);
    for (SpriteButton* b : {m_playButton, m_themeButton, m_slidesButton})
        b->setProperty("mouseEnabled", off);
    // A button shows either the word or its icon. The icon is given up on entering the mode, so
    // leaving it has to ask IconParser for another.
    auto doneLook = [](SpriteButton* b, bool on, const QString& icon) {
        if (on) {
            b->setIcon(nullptr);
            b->setLabel(kDone);
        } else {
            b->setLabel(QString());
            if (auto i = IconParser::instance().getIcon(icon))
                b->setIcon(std::move(i));
        }
    };
    doneLook(m_deleteSlidesButton, m_deleteOn, QStringLiteral("ico_slide_delete"));
    doneLook(m_reorderSlidesButton, m_reorderOn, QStringLiteral("ico_slide_drag"));
    if (m_footerLabel) {
        // deleteLater() destroys the label only once control is back in the event loop, so it is
        // detached from the bar right away. The pointer is cleared so that layout() doesn't place
        // the old label.
        m_footerLabel->setParentItem(nullptr);
        m_footerLabel->deleteLater();
        m_footerLabel = nullptr;
    }
    if (!off) {
        m_footerLabel = new SpriteTextFeild();
        m_footerLabel->setParentItem(this);
        m_footerLabel->setEditable(false);
        m_footerLabel->setStyleName(QStringLiteral("plain18"));
        m_footerLabel->setStyle(QStringLiteral("color"), 0xFFFFFF);
        m_footerLabel->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
        m_footerLabel->setStyle(QStringLiteral("backgroundColor"), 0x333333);
        m_footerLabel->setStyle(QStringLiteral("backgroundAlpha"), 1);
        m_footerLabel->setText(
            m_deleteOn ? uiLabel(QStringLiteral("deletemode"), QStringLiteral("Delete slides"))
                       : uiLabel(QStringLiteral("dragmode"),
                                 QStringLiteral("Select and drag to re-order")));
    }
    // Comes last, because the width of the Done button and the place of the footer depend on the
    // flags and on the label just made.
    layout();
}

// If reordering is on, it is ended through its own setter first, so listeners get reorderSlide
// false before deleteSlide true. The nested call passes false and therefore cannot call back here.
// The event is sent even when the value was already the same.
void EditorTopMenu::setDeleteMode(bool on) {
    if (on && m_reorderOn)
        setReorderMode(false);
    m_deleteOn = on;
    m_reorderOn = on ? false : m_reorderOn;
    applyModes();
    sendMenu(QStringLiteral("deleteSlide"), on);
}

void EditorTopMenu::setReorderMode(bool on) {
    if (on && m_deleteOn)
        setDeleteMode(false);
    m_reorderOn = on;
    applyModes();
    sendMenu(QStringLiteral("reorderSlide"), on);
}

// Showing makes all the buttons visible without regard to a mode, so applyModes() must follow to
// hide those that the current mode excludes.
void EditorTopMenu::showOutlineControls(bool show) {
    for (SpriteButton* b : {m_backButton, m_slidesButton, m_themeButton, m_playButton, m_saveButton,
                            m_moreOptionButton, m_reorderSlidesButton, m_deleteSlidesButton,
                            m_duplicateSlideButton, m_newSlideButton})
        b->setVisible(show);
    m_docNameLabel->setVisible(show && !ZorvModel::instance().isPhone);
    if (show)
        applyModes();
}

// Until the graphics menu exists, the asset editor state also counts as two rows.
double EditorTopMenu::usedHeight() const {
    if (m_currScreen == Constants::STR_VIEW_ASSET_EDITOR && m_assetMenu &&
        !m_assetMenu->hasCommandRow())
        return AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT; // the graphics menu's bar
    return AppScaleValue::INT_MAIN_MENU_HEIGHT;
}

// The outline states bring the controls back and retire the graphics menu; the asset editor state
// hides them and creates or refreshes that menu from m_data, so setData() has to be called
// beforehand. Any other state only changes the current screen.
void EditorTopMenu::updateViewData(const QString& state, const QString& menu, bool selector) {
    m_currScreen = state;
    if (state == Constants::STR_VIEW_EDITOR || state == Constants::STR_VIEW_SLIDE_EDITOR) {
        showOutlineControls(true);
        m_backButton->setToolTip(
            DataHelper::getToolTipText(QStringLiteral("backdoclist"), QStringLiteral("menu")));
        ViewRetirement::retire(m_assetMenu, this);
    } else if (state == Constants::STR_VIEW_ASSET_EDITOR) {
        showOutlineControls(false);
        // With selector set, a menu named "image" is passed on as "assetSeletor:image".
        const QString kind = selector ? QStringLiteral("assetSeletor:") + menu : menu;
        if (!m_assetMenu) {
            m_assetMenu = new AssetMenu(this);
            m_assetMenu->setSize(width(), height());
            m_assetMenu->updateViewData(kind, m_data);
        } else if (m_assetMenu->hasUpdate) {
            // An existing menu is refreshed only when hasUpdate was set. The flag is cleared
            // before the call, so a request raised during the refresh is kept for the next time.
            m_assetMenu->hasUpdate = false;
            m_assetMenu->updateViewData(kind, m_data);
        }
    }
}

// Does nothing while a popup is open, so there is one at a time. Its answer goes to
// onPopupAnswer(), while its own close event and a press outside it both lead to closePopup().
void EditorTopMenu::openPopup() {
    if (m_popUp)
        return;
    m_popUp = new PopupMenu();
    auto& pm = PopUpManager::instance();
    pm.addPopUp(m_popUp, this, true);
    const QPointF at = m_moreOptionButton->mapToScene(QPointF(0, unit()));
    // Raised by INT_PAD_10, the height of the pointer that PopupMenu draws above its body, so that
    // the body itself begins at the lower edge of the More button.
    m_popUp->setPos(AppScaleValue::INT_PAD_10, at.y() - AppScaleValue::INT_PAD_10);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_popUp.data(), PopupMenu::EVENT_ANSWER, this,
                       &EditorTopMenu::onPopupAnswer);
    d.addEventListener(m_popUp.data(), QZEventConstants::EVENT_CLOSE, this,
                       QStringLiteral("popupClose"), [this](Event& e) { closePopup(&e); });
    d.addEventListener(m_popUp.data(), PopUpManager::MOUSE_DOWN_OUTSIDE, this,
                       QStringLiteral("popupOutside"), [this](Event& e) { closePopup(&e); });
}

// The answer is either the font command or the name of a view, and other names are ignored. The
// font command is the one menu event sent with bubbles set. Closing isn't done here: the popup
// sends its close event after the answer.
void EditorTopMenu::onPopupAnswer(Event& e) {
    const QString menu = e.data.value(QStringLiteral("menu")).toString();
    const std::optional<ViewName> view = ViewName::find(menu);
    if (menu == PopupMenu::MENU_FONT) {
        sendMenu(menu, {}, true);
    } else if (view && (*view == Constants::STR_VIEW_DOC_EXPORT ||
                        *view == Constants::STR_VIEW_SHARE || *view == Constants::STR_VIEW_HELP)) {
        sendView(*view, {{QStringLiteral("index"), QStringLiteral("9")},
                         {QStringLiteral("navblock"), true},
                         {QStringLiteral("align"), QStringLiteral("top")}});
    }
}

// m_popUp is cleared before the teardown starts, so a second close arriving during it returns at
// the test above. Listeners are removed first and the popup goes to PopUpManager last, after which
// p is not touched.
void EditorTopMenu::closePopup(Event*) {
    if (!m_popUp)
        return;
    PopupMenu* p = m_popUp;
    m_popUp = nullptr;
    p->closePopup();
    EventDispatcher::instance().removeAllListenersOf(p);
    PopUpManager::instance().removePopUp(p);
}

// The label can lose focus without having been edited, and the first test drops those calls.
void EditorTopMenu::nameEditEnded() {
    if (!m_docNameLabel->editable())
        return;
    m_docNameLabel->setEditable(false);
    m_docNameLabel->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_docNameLabel->setStyle(QStringLiteral("backgroundAlpha"), 0);
    const QString typed = m_docNameLabel->text();
    // An unchanged name still needs layout(), because editing put the whole name in the label and
    // it may have to be shortened again.
    if (typed != ManageModel::instance().strDocName)
        rename(typed, true);
    else
        layout();
}

void EditorTopMenu::rename(const QString& newName, bool showInLabel) {
    auto& mm = ManageModel::instance();
    const QString name = newName.trimmed();
    // Only the characters a document name may have: never an empty name, a
    // separator or a dot that would take the package elsewhere.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_ ]+$"));
    // "Plan 2" passes, while "a.b", "a/b" and letters outside A to Z do not. A refused name
    // changes nothing, and the label goes back to the name in the model.
    if (name.isEmpty() || !allowed.match(name).hasMatch()) {
        updateDocName(mm.strDocName);
        return;
    }
    if (showInLabel)
        showDocName(name);
    // A document with an id is renamed by the server. The model keeps its old name until
    // onRenameResult() hears of success.
    if (!mm.strDocId.isEmpty()) {
        auto* server = new DataController(this);
        m_server = server;
        // The listener is added before send(), so no answer can come before there is someone to
        // receive it.
        EventDispatcher::instance().addEventListener(server, QZEventConstants::EVENT_REQ_RESULT,
                                                     this, &EditorTopMenu::onRenameResult);
        // Both values are percent-encoded, since a name may contain spaces: "Plan 2" travels as
        // "Plan%202".
        const QString url =
            mm.appBaseURL + ManageConstants::STR_RENAME_DOC + QStringLiteral("?docId=") +
            QString::fromUtf8(QUrl::toPercentEncoding(mm.strDocId)) + QStringLiteral("&newName=") +
            QString::fromUtf8(QUrl::toPercentEncoding(name));
        // The name travels with its request, so the reply is matched with the right one even if
        // another rename has been started since.
        server->setProperty("newName", name);
        server->send(url, {}, DataController::RESULT_TYPE_XML);
        return;
    }
    const QString docs = mm.docsStorageDirectory();
    const QString type =
        mm.appFileExtension().isEmpty() ? ManageConstants::APP_TYPE_ZORV : mm.appFileExtension();
    const QString ext = QStringLiteral(".") + type;
    const auto current = Paths::resolveUnder(docs, mm.validateDocName(mm.strDocName) + ext);
    const auto target = Paths::resolveUnder(docs, name + ext);
    if (!target)
        return;
    // QFile::rename() would also refuse an existing target, but testing here lets the user be told
    // the actual reason.
    if (QFileInfo::exists(*target)) {
        UserAlertsController::instance().addNewTip(uiLabel(
            FILE_EXISTS_LABEL,
            QStringLiteral(
                "A file with this name already exists. Please provide a different file name.")));
        return;
    }
    // A document that has no name or no file yet has nothing to move, so the method ends without
    // touching the model.
    if (current && !mm.strDocName.isEmpty() && QFileInfo::exists(*current) &&
        QFileInfo(*current).fileName() != QFileInfo(*target).fileName()) {
        if (!QFile::rename(*current, *target)) {
            UserAlertsController::instance().addNewTip(
                QStringLiteral("serverfailure"), QStringLiteral("The file could not be renamed"));
            return;
        }
        // Set only after the file has moved, so the model goes on naming a file that exists.
        mm.strDocName = name;
        UserAlertsController::instance().addNewTip(QStringLiteral("renamesuccess"));
    }
}

void EditorTopMenu::onRenameResult(Event& e) {
    auto* server = qobject_cast<DataController*>(e.currentTarget());
    const QString name = server ? server->property("newName").toString() : QString();
    // The model is updated before the label. Of the other replies, only serverFailure brings up a
    // tip.
    if (e.data.value(QStringLiteral("result")).toString() == QStringLiteral("Success")) {
        UserAlertsController::instance().addNewTip(QStringLiteral("renamesuccess"));
        ManageModel::instance().strDocName = name;
        updateDocName(name);
    } else if (e.data.value(QStringLiteral("type")).toString() == QStringLiteral("serverFailure")) {
        UserAlertsController::instance().addNewTip(QStringLiteral("serverfailure"));
    }
    // When a newer rename has replaced this one, m_server belongs to that request and must stay,
    // or renamePending() would turn false too early.
    if (server == m_server)
        m_server = nullptr;
    if (server) {
        // The controller is still dispatching the event being handled here, so it is deleted later
        // rather than at once.
        EventDispatcher::instance().removeAllListenersOf(server);
        server->deleteLater();
    }
}

} // namespace zorv
