/*
 * Lists documents as rows and carries out what is pressed on them. The strDocId and strDocName of
 * ManageModel say which document an action works on, and an empty id stands for a local one, so
 * delete, duplicate and the upload/download choice branch on it. Local and online listings arrive
 * as events, meet in showDocuments and end in emptyCheck, which selects the first row or shows the
 * empty-list logo. A row action either asks the shell to open the document or fills the single
 * popup slot, whose answer reaches popupAnswer and starts the work there. Server work finishes in
 * callbacks that reload the list, open the document or show a tip. After clear() the screen stays
 * dead: m_cleared makes loads and layout return at once.
 */
#include "doclist/ZorvDocList.h"

#include "doclist/DocumentActions.h"
#include "doclist/DocumentListItemRender.h"
#include "doclist/PopupFileOption.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "model/ViewChange.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "store/AIRWebConstants.h"
#include "store/AIRWebController.h"
#include "store/server/DocumentListController.h"
#include "store/server/ValidateLogin.h"
#include "store/server/ValidateResponse.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/PopupCustomAlert.h"
#include "ui/QZDisplayUtils.h"
#include "ui/TouchList.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UserAlertsController.h"
#include "ui/ViewRetirement.h"

#include <QCollator>
#include <algorithm>

namespace zorv {

namespace {
constexpr uint kUpperBand = 0x2B2F36;
constexpr uint kLowerBand = 0xF2F3F5;
constexpr uint kBandLine = 0xD3D7DC;
constexpr uint kListBackground = 0xE9EBEE;
const QString kIconSkin = QStringLiteral("iconButtonSkin");
const QString kToggleSkin = QStringLiteral("iconToogleButtonBarSkin");
// The event data key for an action code: it is read from row buttons and popup answers, and
// written into the open-document event.
const QString kData = QStringLiteral("type");

UIButton* makeButton(QGraphicsItem* parent, const QString& skin, const QString& icon,
                     const QString& label, bool toggle = false) {
    auto* b = new UIButton(toggle, parent); // owned by the screen
    b->setStyleName(skin);
    if (!icon.isEmpty())
        b->setIcon(IconParser::instance().getIcon(icon));
    b->setLabel(label);
    return b;
}

// Asks ValidateLogin anew on each call, so no copy here can go stale after a sign-in or a logout.
bool signedIn() {
    return ValidateLogin::instance().webEnable;
}
} // namespace

ZorvDocList::ZorvDocList(AIRWebController* store, QGraphicsItem* parent)
    : ZorvDocListScreen(parent), m_store(store), m_actions(new DocumentActions(this)) {
    buildTopBar();
    m_list = new TouchList(0, 0, this);
    m_column = new UIView();
    // The list scrolls one single item, this column; the rows are its children and never list
    // items of their own. Hence placeRows has to report the column's height whenever the rows
    // change.
    m_list->addListItem(m_column);
    DocumentActions::copySampleWhenMissing();
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, EventConstants::EVENT_LIST_ITEM_BUTTON_SELECT, this,
                       &ZorvDocList::onRowButton);
    // A drag of the list is no selection.
    d.addEventListener(m_column, PlatformEvents::MOUSE_DOWN, this, QStringLiteral("press"),
                       [this](Event&) { m_column->setProperty(TouchList::STOP_KEYBOARD, false); });
}

// The popup is created without a parent and handed to PopUpManager, so it is taken down here
// explicitly rather than left to the removal of the screen's own children.
ZorvDocList::~ZorvDocList() {
    if (m_popup)
        PopUpManager::instance().removePopUp(m_popup);
}

// ---- top bar ---------------------------------------------------------------

void ZorvDocList::buildTopBar() {
    const bool phone = ZorvModel::instance().isPhone;
    auto& d = EventDispatcher::instance();

    m_product = new UILabel(this);
    m_product->setText(QStringLiteral("zorv"));
    m_product->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_22);
    m_product->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));
    m_product->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    m_product->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_product->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    // The label lies over the middle of the bar and must not take presses.
    m_product->setProperty("mouseEnabled", false);

    m_create =
        makeButton(this, QStringLiteral("docListCreateSkin"), QStringLiteral("ico_doclist_create"),
                   phone ? QString() : QStringLiteral("Create"));
    m_sort = makeButton(this, kIconSkin, QStringLiteral("ico_doclist_sort"), {});
    m_help = makeButton(this, kIconSkin, QStringLiteral("ico_doclist_help"), {});
    m_login = makeButton(this, kIconSkin, QStringLiteral("ico_doclist_settings"),
                         QStringLiteral("Login"));
    m_login->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    m_login->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);
    m_logout = makeButton(this, kIconSkin, QStringLiteral("ico_logoff"), QStringLiteral("Logout"));
    m_logout->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    m_local = makeButton(this, kToggleSkin, {}, QStringLiteral("Local files"), true);
    m_online = makeButton(this, kToggleSkin, {}, QStringLiteral("Online files"), true);
    // One two-part switch: only the outer corners are curved.
    m_local->setStyle(QStringLiteral("cornerRadius"), AppScaleValue::INT_PAD_4);
    m_online->setStyle(QStringLiteral("cornerRadius"), AppScaleValue::INT_PAD_4);
    m_local->setSelected(true);

    // This is only the first look, taken from the sign-in alone. updateWebOptions later decides
    // again with the network state and a remembered account as well.
    const bool in = signedIn();
    m_login->setLabel(in ? ManageModel::instance().strUserName : QStringLiteral("Login"));
    m_logout->setVisible(in);
    m_local->setVisible(in);
    m_online->setVisible(in);

    d.addEventListener(m_create, PlatformEvents::CLICK, this, QStringLiteral("create"),
                       [this](Event&) { createDoc(); });
    d.addEventListener(m_sort, PlatformEvents::CLICK, this, QStringLiteral("sort"),
                       [this](Event&) { sortRows(); });
    d.addEventListener(m_help, PlatformEvents::CLICK, this, QStringLiteral("help"),
                       [this](Event&) { requestView(Constants::STR_VIEW_HELP); });
    d.addEventListener(m_login, PlatformEvents::CLICK, this, QStringLiteral("login"),
                       [this](Event&) { onLogin(); });
    d.addEventListener(m_logout, PlatformEvents::CLICK, this, QStringLiteral("logout"),
                       [this](Event&) { logout(); });
    d.addEventListener(m_local, PlatformEvents::CLICK, this, QStringLiteral("local"),
                       [this](Event&) { onLocalToggle(); });
    d.addEventListener(m_online, PlatformEvents::CLICK, this, QStringLiteral("online"),
                       [this](Event&) { onOnlineToggle(); });
    applyLocalization();
}

void ZorvDocList::applyLocalization() {
    if (!m_create)
        return;
    const QString group = QStringLiteral("doclist");
    m_create->setToolTip(DataHelper::getToolTipText(QStringLiteral("newdoc"), group));
    m_sort->setToolTip(DataHelper::getToolTipText(QStringLiteral("sortname"), group));
    m_help->setToolTip(DataHelper::getToolTipText(QStringLiteral("help"), group));
}

// Brings the account buttons and the switch in line with sign-in and network state. Visibility is
// set before layout() runs, because listTop reads it to decide where the list starts.
void ZorvDocList::updateWebOptions() {
    if (!m_login)
        return;
    const bool in = signedIn();
    const bool reachable = ManageModel::instance().isNetStatus;
    const bool phone = ZorvModel::instance().isPhone;
    const double bh = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    m_local->setVisible(in && reachable);
    m_online->setVisible(in && reachable);
    // A remembered account shows its name although nobody is signed in yet; onLogin checks the
    // sign-in itself, so pressing that name still leads to the login screen.
    if (in || ValidateLogin::hasRememberedAccount()) {
        m_login->setLabel(in ? ManageModel::instance().strUserName
                             : ValidateLogin::rememberedUserName());
        m_logout->setVisible(reachable);
        // A phone has room for one button height only, elsewhere the name gets four: with a height
        // of 40 that is 40 against 160.
        m_login->setWidth(phone ? bh : 4 * bh);
    } else {
        m_login->setLabel(QStringLiteral("Login"));
        m_login->setWidth(2 * bh);
        m_logout->setVisible(false);
    }
    layoutAccountButtons();
    layout(); // the switch's band comes and goes with it
}

// Positions are computed from the screen's size and not anchored, so each change of size needs a
// full pass.
void ZorvDocList::sizeChanged() {
    layout();
}

// A running timer means the list is already active and is left alone. Otherwise the current scroll
// offset is passed on, so the list does not jump back to its top.
void ZorvDocList::addedToStage() {
    // The list was built before it reached the stage, so it does not listen
    // for presses by itself yet.
    if (m_list && !m_list->timerRunning())
        m_list->activate(int(m_list->scrollY()));
}

double ZorvDocList::listTop() const {
    // The lower band holds the local/online switch; without it the list
    // starts under the top bar.
    const double menu = AppScaleValue::INT_MAIN_MENU_HEIGHT;
    // Visibility is asked relative to this screen, so the answer is right even while the screen
    // itself is hidden. With a menu height of 100 the list starts at 100 with the switch and at 50
    // without it.
    const bool offered =
        (m_local && m_local->isVisibleTo(this)) || (m_online && m_online->isVisibleTo(this));
    return offered ? menu : menu / 2;
}

// Paints from back to front: the list background fills everything and the bands go over it.
// Without the switch, top equals band, so the lower band gets height 0 and the line sits at the
// foot of the upper one.
void ZorvDocList::drawBands() {
    const double top = listTop();
    Graphics& g = graphics();
    g.clear();
    g.beginFill(kListBackground, 1);
    g.drawRect(0, 0, width(), height());
    g.endFill();
    const double band = AppScaleValue::INT_MAIN_MENU_HEIGHT / 2;
    g.beginFill(kUpperBand, 1);
    g.drawRect(0, 0, width(), band);
    g.endFill();
    g.beginFill(kLowerBand, 1);
    g.drawRect(0, band, width(), top - band);
    g.endFill();
    g.beginFill(kBandLine, 1);
    g.drawRect(0, top - AppScaleValue::INT_PAD_1, width(), AppScaleValue::INT_PAD_1);
    g.endFill();
}

void ZorvDocList::layout() {
    // Before the bar is built there is nothing to place, and after clear() the children are gone
    // while size changes may still arrive.
    if (m_cleared || !m_create)
        return;
    drawBands();
    const bool phone = ZorvModel::instance().isPhone;
    const double menu = AppScaleValue::INT_MAIN_MENU_HEIGHT;
    const double band = menu / 2;
    const double bh = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    const double pad5 = AppScaleValue::INT_PAD_5;

    m_product->setSize(2 * AppScaleValue::INT_PAD_40, band);
    m_product->setPos((width() - m_product->width()) / 2, 0);

    // The right-hand buttons are a chain: Create sits at the right edge, Sort is placed from
    // Create's x and Help from Sort's x. Keep this order, or a button is placed from a stale
    // position.
    m_create->setSize(phone ? band : 2 * menu, band);
    m_create->setPos(width() - m_create->width(), 0);
    const double iconY = (band - bh) / 2;
    m_sort->setSize(bh, bh);
    m_sort->setPos(m_create->x() - pad5 - bh, iconY);
    m_help->setSize(bh, bh);
    m_help->setPos(m_sort->x() - pad5 - bh, iconY);

    // Width 0 means that updateWebOptions has not chosen a width yet. A width once set is kept, so
    // a later layout does not undo that choice.
    if (m_login->width() == 0) {
        const bool in = signedIn();
        m_login->setWidth(in ? (phone ? 2 * bh : 4 * bh) : 2 * bh);
    }
    m_login->setHeight(bh);
    m_login->setPos(0, iconY);
    m_logout->setSize(3 * bh, bh);
    layoutAccountButtons();

    // The two halves touch and are centred as a pair. With a width of 800 and a button height of
    // 40 each is 120 wide and 30 high, the left one at x 280 and the right one at x 400.
    const double tw = 3 * bh;
    const double th = bh * 0.75;
    m_local->setSize(tw, th);
    m_online->setSize(tw, th);
    const double tx = (width() - 2 * tw) / 2;
    const double ty = band + (band - th) / 2;
    m_local->setPos(tx, ty);
    m_online->setPos(tx + tw, ty);

    const double listX = AppScaleValue::INT_PAD_5;
    // On a screen smaller than the margins the difference would be negative, so width and height
    // stop at 0.
    const double listW = std::max(0.0, width() - 2 * listX);
    const double top = listTop();
    const double listH = std::max(0.0, height() - top - AppScaleValue::INT_PAD_10);
    m_list->setPos(listX, top);
    m_list->resize(listW, listH);
    // The rows take their width from the list, so this must follow the resize.
    placeRows();
    if (m_logo)
        m_logo->setPos((width() - m_logo->width()) / 2,
                       top + AppScaleValue::INT_PAD_40 +
                           (listH - AppScaleValue::INT_PAD_40 - m_logo->height()) / 2);
    placePopup();
}

// Logout follows the right edge of Login, whose width changes with the account name; it has to run
// after every change of that width.
void ZorvDocList::layoutAccountButtons() {
    if (m_logout && m_login)
        m_logout->setPos(m_login->x() + m_login->width() + AppScaleValue::INT_PAD_10, m_login->y());
}

// ---- loads -----------------------------------------------------------------

void ZorvDocList::init(bool online) {
    if (online)
        onlineLoad();
    else
        localLoad();
}

void ZorvDocList::localLoad() {
    if (m_cleared)
        return;
    // The rows go at once, so none of the former listing can be pressed while the new one is on
    // its way. The model's id and name are emptied with them, so no action hits a document chosen
    // earlier.
    m_online->setSelected(false);
    showRows({});
    ManageModel& model = ManageModel::instance();
    model.strDocId = QString();
    model.strDocName = QString();
    // Without a store no reply will ever come, so the busy indicator is ended here and the list
    // counts as shown and empty.
    if (!m_store) {
        showBusy(false);
        m_listShown = true;
        emptyCheck();
        return;
    }
    // Registered for one reply and before the request, so that even an immediate answer is caught.
    // localListLoaded takes it off again, so later loads of the shared store by others do not
    // refill this list.
    EventDispatcher::instance().addEventListener(m_store, AIRWebConstants::EVENT_DOCS_LIST_LOADED,
                                                 this, &ZorvDocList::localListLoaded);
    m_store->getRecentDocumentsList();
}

void ZorvDocList::localListLoaded(UIEvent& e) {
    EventDispatcher::instance().removeEventListener(
        m_store, AIRWebConstants::EVENT_DOCS_LIST_LOADED, this, &ZorvDocList::localListLoaded);
    showBusy(false);
    const QDomElement root = UIEvent::element(e.data.value(AIRWebController::KEY_XML));
    showDocuments(root);
}

void ZorvDocList::onlineLoad() {
    if (m_cleared)
        return;
    // The requester and its listener are made once and reused; a listener added on each load would
    // handle one reply several times. Unlike localLoad, the old rows stay visible until the reply
    // is in.
    if (!m_requester) {
        m_requester = new DocumentListController(this);
        EventDispatcher::instance().addEventListener(
            m_requester, QZEventConstants::EVENT_REQ_RESULT, this, &ZorvDocList::onlineListLoaded);
    }
    m_requester->getDocumentList(QStringLiteral("all"), ManageConstants::APP_TYPE_ZORV,
                                 ManageConstants::SORT_DOC_NAME);
}

void ZorvDocList::onlineListLoaded(UIEvent& e) {
    showBusy(false);
    if (!ValidateResponse::isSuccess(e.data)) {
        // A timed-out session asks for the login screen and empties the list, since its rows can
        // no longer be acted on. Other failures show the server's message and leave the rows as
        // they are.
        if (e.data.value(ValidateResponse::KEY_TYPE).toString() ==
            ValidateResponse::STR_SESSION_TIME_OUT) {
            requestView(Constants::STR_VIEW_LOGIN);
            showRows({});
            m_listShown = true;
            emptyCheck();
        } else {
            UserAlertsController::instance().addNewTip(
                e.data.value(ValidateResponse::KEY_MESSAGE).toString());
        }
        return;
    }
    const QDomElement root = ValidateResponse::xmlResult(e.data);
    showDocuments(root);
}

// Takes every child element of "documents" whatever its tag, skipping text between them. A null
// root or a missing "documents" yields null elements in Qt, so the loop does not run and the list
// is shown as empty.
void ZorvDocList::showDocuments(const QDomElement& root) {
    QList<QDomElement> docs;
    for (QDomElement d = root.firstChildElement(QStringLiteral("documents")).firstChildElement();
         !d.isNull(); d = d.nextSiblingElement())
        docs << d;
    showRows(docs);
    // Set before emptyCheck, which shows the logo only for a list that has really been loaded;
    // until then an empty list just means that nothing has arrived yet.
    m_listShown = true;
    emptyCheck();
}

void ZorvDocList::showRows(const QList<QDomElement>& documents) {
    // Hidden first, so the old rows vanish at once and do not overlap the new ones, however long
    // the retirement keeps them alive.
    for (QPointer<DocumentListItemRender>& row : m_rows) {
        if (row)
            row->setVisible(false);
        ViewRetirement::retire(row, this);
    }
    m_rows.clear();
    for (const QDomElement& doc : documents) {
        auto* row = new DocumentListItemRender(m_column);
        row->setData(doc);
        EventDispatcher::instance().addEventListener(
            row, PlatformEvents::CLICK, this, QStringLiteral("select"), [this, row](Event&) {
                if (!m_column->property(TouchList::STOP_KEYBOARD).toBool())
                    selectRow(row);
            });
        m_rows << row;
    }
    placeRows();
}

// Stacks the rows from the top: three rows 60 high land at 0, 60 and 120 and the column becomes
// 180 high. The width is set before the height is read, so a height that depends on it is current.
void ZorvDocList::placeRows() {
    if (!m_list || !m_column)
        return;
    const double w = m_list->width();
    double y = 0;
    for (const auto& row : m_rows) {
        if (!row)
            continue;
        row->setWidth(w);
        row->setPos(0, y);
        y += row->height();
    }
    m_column->setSize(w, y);
    // The list has to hear of the new height, or its scroll range would still be that of the
    // former rows.
    m_list->updateListItemHeight(m_column);
}

QList<DocumentListItemRender*> ZorvDocList::rows() const {
    QList<DocumentListItemRender*> out;
    for (const auto& r : m_rows)
        if (r)
            out << r.data();
    return out;
}

DocumentListItemRender* ZorvDocList::selectedRow() const {
    for (const auto& r : m_rows)
        if (r && r->selected())
            return r;
    return nullptr;
}

// Keeps at most one row selected: the others are released before the new one is set. A row already
// selected is left untouched, and null clears the selection.
void ZorvDocList::selectRow(DocumentListItemRender* row) {
    if (row && row->selected())
        return;
    for (const auto& r : m_rows)
        if (r && r != row && r->selected())
            r->setSelected(false);
    if (row)
        row->setSelected(true);
}

void ZorvDocList::emptyCheck() {
    // A filled list has a selection from the start, so actions have a row to refer to.
    if (!m_rows.isEmpty())
        selectRow(m_rows.first());
    // Removed on every pass, also when the list is empty again, so two logos never lie over each
    // other.
    removeLogo();
    if (m_listShown && m_rows.isEmpty()) {
        const double size = 2 * AppScaleValue::INT_PAD_40;
        m_logo = makeButton(this, kIconSkin, QStringLiteral("ico_z_logo"),
                            DataHelper::getUiLabel(QStringLiteral("nodocfound")));
        m_logo->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("top"));
        m_logo->setStyle(QStringLiteral("color"), 0x6B7078u);
        m_logo->setProperty("mouseEnabled", false);
        m_logo->setProperty("mouseChildren", false);
        // As wide as its words, so that the whole sentence is read.
        const UILabel* words = m_logo->labelDisplay();
        const double textW = words ? words->measuredWidth() + AppScaleValue::INT_PAD_20 : 0;
        // At least size, otherwise as wide as the text but not wider than the screen. With size 80
        // and text 240, a screen of 320 gives 240 and one of 200 gives 200; text of 50 gives 80.
        m_logo->setSize(std::min(std::max(size, textW), std::max(size, width())), size);
        layout();
    }
}

void ZorvDocList::removeLogo() {
    if (m_logo)
        m_logo->setVisible(false);
    ViewRetirement::retire(m_logo, this);
}

QGraphicsObject* ZorvDocList::emptyLogo() const {
    return m_logo;
}

void ZorvDocList::sortRows() {
    if (!m_listShown)
        return;
    // The flag turns before the sort, so the first press gives descending order and the second
    // ascending.
    m_sortDesc = !m_sortDesc;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers: ascending, "Plan 2" comes before "Plan 10", which plain text
    // order would reverse.
    collator.setNumericMode(true);
    const bool desc = m_sortDesc;
    // Stable, so documents of equal name keep their order to each other. Only the order of m_rows
    // changes; the selection stays with its row, and placeRows then moves the rows to match.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
        // With the arrow this is the row's document element, not the guarded pointer's own data().
        const int c = collator.compare(a->data().attribute(QStringLiteral("name")),
                                       b->data().attribute(QStringLiteral("name")));
        return desc ? c > 0 : c < 0;
    });
    placeRows();
}

// ---- toggles and account ---------------------------------------------------

void ZorvDocList::onLocalToggle() {
    // Both halves are set outright, so pressing the half that is already chosen leaves it chosen
    // and simply loads again.
    m_online->setSelected(false);
    m_local->setSelected(true);
    // Must come before localLoad, which may finish within the call and hide the indicator; the
    // other way round it would stay up.
    showBusy(true);
    localLoad();
}

void ZorvDocList::onOnlineToggle() {
    if (signedIn()) {
        m_online->setSelected(true);
        showBusy(true);
        m_local->setSelected(false);
        onlineLoad();
    } else {
        // Without a sign-in the switch goes back to local, where the list still is, and the login
        // screen is asked for.
        m_online->setSelected(false);
        m_local->setSelected(true);
        requestView(Constants::STR_VIEW_LOGIN);
    }
}

void ZorvDocList::onLogin() {
    if (!signedIn())
        requestView(Constants::STR_VIEW_LOGIN);
}

void ZorvDocList::logout() {
    // Waits for one confirmation and removes itself by the same name, since ValidateLogin is
    // shared and outlives this screen. The buttons are updated before the event goes on, so the
    // shell finds the screen already signed out.
    EventDispatcher::instance().addEventListener(
        &ValidateLogin::instance(), QZEventConstants::EVENT_LOGOUT_SUCCESS, this,
        QStringLiteral("logout"), [this](Event&) {
            EventDispatcher::instance().removeEventListener(&ValidateLogin::instance(),
                                                            QZEventConstants::EVENT_LOGOUT_SUCCESS,
                                                            this, QStringLiteral("logout"));
            updateWebOptions();
            EventDispatcher::instance().dispatchEvent(
                this, UIEvent(QZEventConstants::EVENT_LOGOUT_SUCCESS, true));
        });
    ValidateLogin::instance().logoutUser();
}

// ---- events to the shell ---------------------------------------------------

void ZorvDocList::showBusy(bool show) {
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, false,
                      {{QStringLiteral("show"), show}}));
}

void ZorvDocList::requestView(const ViewName& screen) {
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EventConstants::EVENT_VIEW_CHANGE, true, false, ViewChange::data(screen)));
}

void ZorvDocList::openDoc(const QString& type, bool newDoc) {
    // The "newDoc" key is present only for a new document; it is never sent as false.
    QVariantMap data{{kData, type}};
    if (newDoc)
        data.insert(QStringLiteral("newDoc"), true);
    EventDispatcher::instance().dispatchEvent(
        this, UIEvent(EventConstants::EVENT_OPEN_DOC_FROM_DOCLIST, false, false, data));
}

// ---- actions ---------------------------------------------------------------

void ZorvDocList::createDoc() {
    AnalyticsClient& analytics = AnalyticsClient::instance();
    if (analytics.isSupported())
        analytics.logEvent(QStringLiteral("create"),
                           {{QStringLiteral("docname"), QStringLiteral("newdoc")}});
    // Emptied so that the new document is not taken for the one selected in the list.
    ManageModel::instance().strDocId = QString();
    ManageModel::instance().strDocName = QString();
    // Not switched off again here, because the opening goes on in the shell after the event.
    showBusy(true);
    ZorvModel::instance().isDirectPlay = false;
    openDoc(Constants::STR_DOC_LIST_EDIT, true);
}

void ZorvDocList::onRowButton(Event& e) {
    rowAction(e.data.value(kData).toString());
}

void ZorvDocList::rowAction(const QString& code) {
    ZorvModel& zm = ZorvModel::instance();
    // A document with an id lives on the server. The flag is renewed for every code before the
    // branches, as the upload/download choice below and the opened document depend on it.
    zm.isWebEnabled = !ManageModel::instance().strDocId.isEmpty();
    if (code == Constants::STR_DOC_LIST_EDIT) {
        showBusy(true);
        zm.isDirectPlay = false;
        openDoc(Constants::STR_DOC_LIST_EDIT, false);
    } else if (code == Constants::STR_DOC_LIST_PLAY) {
        showBusy(true);
        zm.isDirectPlay = true;
        openDoc(Constants::STR_DOC_LIST_PLAY, false);
    } else if (code == Constants::STR_DOC_LIST_DELETE) {
        auto* question = new PopupCustomAlert();
        question->setType(PopupCustomAlert::STR_TYPE_DELETE_DOC);
        openPopup(question, question->height());
    } else if (code == Constants::STR_DOC_LIST_DUPLICATE) {
        openNamePrompt(Constants::STR_POP_TYPE_DOC_DUPLICATE);
    } else if (code == Constants::STR_DOC_LIST_UPLOAD_DOWNLOAD) {
        // One button serves both ways: an empty id offers the upload of a local document, an id
        // such as "42" the download of a server one.
        openNamePrompt(zm.isWebEnabled ? Constants::STR_POP_TYPE_DOWNLOAD
                                       : Constants::STR_POP_TYPE_UPLOAD);
    }
}

void ZorvDocList::openNamePrompt(const ViewName& type) {
    auto* prompt = new PopupFileOption();
    prompt->setPopupType(type);
    // Saving online keeps the presentation's name unless the user changes it.
    if (type == Constants::STR_POP_TYPE_UPLOAD)
        prompt->setFileName(ManageModel::instance().strDocName);
    openPopup(prompt, prompt->height());
}

// ---- popup slot ------------------------------------------------------------

void ZorvDocList::openPopup(QGraphicsObject* popup, double) {
    // There is one slot only, so an open popup is closed, with its listeners, before the new one
    // takes its place.
    closePopup();
    m_popup = popup;
    // Must precede placePopup, which converts the position into the coordinates of the popup's
    // parent layer.
    PopUpManager::instance().addPopUp(popup, this, true);
    auto& d = EventDispatcher::instance();
    d.addEventListener(popup, QZEventConstants::EVENT_CLOSE, this, QStringLiteral("popupClose"),
                       [this](Event&) { closePopup(); });
    d.addEventListener(popup, PopUpManager::MOUSE_DOWN_OUTSIDE, this,
                       QStringLiteral("popupOutside"), [this](Event&) { closePopup(); });
    d.addEventListener(popup, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, this,
                       &ZorvDocList::popupAnswer);
    placePopup();
}

void ZorvDocList::placePopup() {
    if (!m_popup)
        return;
    // A phone gives the popup the full width, other devices the shorter side less a margin. With a
    // pad of 40, a screen of 1024 by 768 gives 768 - 160 = 608, placed at x 208.
    const double w = ZorvModel::instance().isPhone
                         ? width()
                         : std::min(width(), height()) - 4 * AppScaleValue::INT_PAD_40;
    // Width before height, so that the height read next belongs to the new width.
    m_popup->setProperty("width", w);
    const double h = Stage::heightOf(m_popup);
    // Sits one pad above the middle. The point goes through the scene because the popup's parent
    // is a layer with coordinates of its own, not this screen.
    const QPointF at =
        mapToScene(QPointF((width() - w) / 2, (height() - h - 2 * AppScaleValue::INT_PAD_40) / 2));
    QGraphicsItem* layer = m_popup->parentItem();
    m_popup->setPos(layer ? layer->mapFromScene(at) : at);
}

void ZorvDocList::closePopup() {
    if (!m_popup)
        return;
    QGraphicsObject* popup = m_popup;
    // Emptied first: if closing the popup raises its close event, the listener calls this method
    // again, finds no popup and returns.
    m_popup = nullptr;
    if (auto* prompt = dynamic_cast<FileOptionPopup*>(popup))
        prompt->closePopup();
    else if (auto* question = dynamic_cast<PopupCustomAlert*>(popup))
        question->closePopup();
    auto& d = EventDispatcher::instance();
    d.removeEventListener(popup, QZEventConstants::EVENT_CLOSE, this, QStringLiteral("popupClose"));
    d.removeEventListener(popup, PopUpManager::MOUSE_DOWN_OUTSIDE, this,
                          QStringLiteral("popupOutside"));
    d.removeEventListener(popup, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, this,
                          &ZorvDocList::popupAnswer);
    PopUpManager::instance().removePopUp(popup);
}

void ZorvDocList::popupAnswer(Event& e) {
    // Copied because closePopup removes the sender of the event. Closing first also frees the slot
    // before the chosen work begins.
    const QVariantMap data = e.data;
    closePopup();
    const QString type = data.value(kData).toString();
    const QString name = data.value(QStringLiteral("fileName")).toString();
    if (type == PopupCustomAlert::STR_TYPE_DELETE_DOC) {
        if (data.value(QStringLiteral("option")).toBool())
            deleteDoc();
    } else if (type == Constants::STR_POP_TYPE_DOC_DUPLICATE) {
        duplicateDoc(name);
    } else if (type == Constants::STR_POP_TYPE_UPLOAD) {
        uploadDoc(name);
    } else if (type == Constants::STR_POP_TYPE_DOWNLOAD) {
        downloadDoc(name);
    }
}

// ---- the actions' work -----------------------------------------------------

void ZorvDocList::deleteDoc() {
    const ManageModel& model = ManageModel::instance();
    // The name must be used before localLoad, which empties it in the model.
    if (model.strDocId.isEmpty()) {
        DocumentActions::deleteLocal(model.strDocName);
        localLoad();
        return;
    }
    if (!model.isNetStatus) {
        UserAlertsController::instance().addNewTip(QStringLiteral("nointernetconnection"));
        return;
    }
    // The list is loaded again without a look at the result, so it shows what the server really
    // holds.
    m_actions->serverDelete(model.strDocId, [this](const QVariantMap&) { onlineLoad(); });
}

void ZorvDocList::duplicateDoc(const QString& name) {
    ManageModel& model = ManageModel::instance();
    if (model.strDocId.isEmpty()) {
        // Without the source package there is nothing to copy, and the list stays as it is.
        if (!DocumentActions::packageExists(model.strDocName))
            return;
        if (DocumentActions::duplicateLocal(model.strDocName, name)) {
            model.strDocName = name;
            localLoad();
        }
        return;
    }
    if (!model.isNetStatus) {
        UserAlertsController::instance().addNewTip(QStringLiteral("nointernetconnection"));
        return;
    }
    showBusy(true);
    m_actions->serverClone(model.strDocId, name, [this](const QVariantMap& result) {
        // The overlay goes first so that the shell's own "Opening..." stays up.
        showBusy(false);
        if (ValidateResponse::isSuccess(result)) {
            // The copy's id is read from the "doc" child of the reply: id="57" makes "57" the
            // current document. Model and flags are set before openDoc, so they are ready when the
            // shell handles the event.
            const QString id = ValidateResponse::xmlResult(result)
                                   .firstChildElement(QStringLiteral("doc"))
                                   .attribute(QStringLiteral("id"));
            ManageModel::instance().strDocId = id;
            ZorvModel::instance().isWebEnabled = !id.isEmpty();
            ZorvModel::instance().isDirectPlay = false;
            openDoc(Constants::STR_DOC_LIST_EDIT, false);
        } else {
            failureRule(result);
        }
    });
}

void ZorvDocList::uploadDoc(const QString& name) {
    showBusy(true);
    ManageModel& model = ManageModel::instance();
    // Kept aside before the model takes the new name, as the two may differ: package "Plan" can go
    // up under the name "Plan v2".
    const QString package = model.strDocName;
    if (!DocumentActions::packageExists(package)) {
        showBusy(false);
        UserAlertsController::instance().addNewTip(QStringLiteral("serverfailure"));
        return;
    }
    model.strDocName = name;
    m_actions->upload(package, name, [this](const QVariantMap& result) {
        showBusy(false);
        if (ValidateResponse::isSuccess(result))
            UserAlertsController::instance().addNewTip(QStringLiteral("uploadsuccess"));
        else
            failureRule(result);
    });
}

void ZorvDocList::downloadDoc(const QString& name) {
    ManageModel& model = ManageModel::instance();
    model.strDocName = name;
    showBusy(true);
    m_actions->download(model.strDocId, name, [this](const QVariantMap& result) {
        showBusy(false);
        if (ValidateResponse::isSuccess(result)) {
            // The name in the result replaces the requested one, so the model holds the name the
            // download reported.
            ManageModel::instance().strDocName =
                result.value(QStringLiteral("fileName")).toString();
            UserAlertsController::instance().addNewTip(QStringLiteral("downloadedsuccess"));
        } else {
            UserAlertsController::instance().addNewTip(QStringLiteral("serverfailure"));
        }
    });
}

// Only a server failure gives a tip here; results of other types pass without one.
void ZorvDocList::failureRule(const QVariantMap& result) {
    if (result.value(ValidateResponse::KEY_TYPE).toString() == ValidateResponse::STR_SERVER_FAILURE)
        UserAlertsController::instance().addNewTip(QStringLiteral("serverfailure"));
}

// ---- clearing --------------------------------------------------------------

void ZorvDocList::clear() {
    // Comes first, while the popup's listeners and its place in PopUpManager can still be undone
    // one by one.
    closePopup();
    auto& d = EventDispatcher::instance();
    d.removeAllListenersOf(this);
    // The rows' click handlers hold a pointer to this screen, so they go before the rows are
    // dropped from the list.
    for (const auto& row : m_rows)
        if (row)
            d.removeAllListenersOf(row);
    m_rows.clear();
    if (m_requester)
        m_requester->cancel();
    delete m_actions; // cancels server work in flight
    // Replaced at once, so that m_actions never dangles.
    m_actions = new DocumentActions(this);
    // Set before the children are removed, so a layout set off by the removal returns early.
    // Nothing sets it back; a further listing needs a new screen.
    m_cleared = true;
    m_logo = nullptr;
    QZDisplayUtils::removeAllItems(this);
    graphics().clear();
}

} // namespace zorv
