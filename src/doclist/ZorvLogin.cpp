/*
 * Builds the sign-in screen and runs its two ways in. A password sign-in goes from startLogin to
 * the shared ValidateLogin object, whose reply comes back to onLoginSuccess or onLoginFailure;
 * these store the result or restore the button and report to the screen's own listeners. A social
 * sign-in is handed to SocialSignIn, which reaches the screen through the hooks set in build. The
 * listeners on ValidateLogin and DeviceInput sit on shared objects, so they have to be removed
 * when the screen goes. After clear, m_cleared makes the layout and the start of a sign-in do
 * nothing.
 */
#include "doclist/ZorvLogin.h"

#include "doclist/AccountScreenHeader.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/ViewChange.h"
#include "platform/EventDispatcher.h"
#include "platform/KeyValueStore.h"
#include "platform/input/DeviceInput.h" // needs QGraphicsScene complete
#include "platform/webview/WebView.h"
#include "store/server/ValidateLogin.h"
#include "store/server/ValidateResponse.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QGraphicsScene>

namespace zorv {

namespace {
// The store in which skip leaves its mark; a successful password sign-in empties it.
const QString kLoginStatus = QStringLiteral("ZorvLoginStatus");
// The failure type for what the user typed: empty fields and refused credentials both carry it.
const QString kCheckType = QStringLiteral("Please check credentials");
// In the same order as the buttons made in build, since startSocial uses one index for both:
// button 2, labelled Gmail, starts "google".
const QStringList kProviderIds = {QStringLiteral("facebook"), QStringLiteral("linkedin"),
                                  QStringLiteral("google")};

UIButton* makeButton(QGraphicsItem* parent, const QString& skin, const QString& label,
                     const QString& icon = {}) {
    auto* b = new UIButton(false, parent); // owned by the screen
    b->setStyleName(skin);
    if (!icon.isEmpty())
        b->setIcon(IconParser::instance().getIcon(icon));
    b->setLabel(label);
    return b;
}

} // namespace

ZorvLogin::ZorvLogin(QGraphicsItem* parent) : ZorvLoginScreen(parent) {
    build();
}

ZorvLogin::~ZorvLogin() {
    // ValidateLogin is shared and does not belong to the screen, so a reply arriving later must
    // not find this object among its listeners.
    stopWatchingLogin();
}

void ZorvLogin::build() {
    auto& d = EventDispatcher::instance();
    const EventName& click = PlatformEvents::CLICK;
    m_back =
        makeButton(this, QStringLiteral("iconButtonSkin"), {}, QStringLiteral("ico_back_arrow"));
    m_product = AccountScreenHeader::makeLabel(this, QStringLiteral("zorv"),
                                               AppScaleValue::INT_APP_FONT_SIZE_22, 0xFFFFFF, true);
    m_skip = makeButton(this, QStringLiteral("iconButtonSkin"), QStringLiteral("Skip"));
    m_title = AccountScreenHeader::makeLabel(this, QStringLiteral("Sign in"),
                                             AppScaleValue::INT_APP_FONT_SIZE_24, 0x333333, true);
    m_email = AccountScreenHeader::makeField(this, QStringLiteral("Email Id"), false);
    m_password = AccountScreenHeader::makeField(this, QStringLiteral("Password"), true);
    m_login = makeButton(this, QStringLiteral("menuSelectionButtonSkin"), LABEL_LOGIN);
    m_caption =
        AccountScreenHeader::makeLabel(this, QStringLiteral("or Sign in with social media"),
                                       AppScaleValue::INT_APP_FONT_SIZE_14, 0x555A61, false);
    const QList<std::pair<QString, uint>> providers = {{QStringLiteral("Facebook"), 0x3B5998},
                                                       {QStringLiteral("Linkedin"), 0x0274B3},
                                                       {QStringLiteral("Gmail"), 0xD94A38}};
    for (const auto& [name, color] : providers) {
        auto* b = makeButton(this, QStringLiteral("menuSelectionButtonSkin"), name);
        b->setStyle(QStringLiteral("backgroundColor"), color);
        // Pointed at or pressed, still the provider's own colour.
        b->setStyle(QStringLiteral("rollOverColor"),
                    QColor(QRgb(color)).lighter(115).rgb() & 0xFFFFFFu);
        // rgb() carries an alpha of 0xFF in its top byte, and the mask leaves the plain 24-bit
        // colour: 0xFF3B5998 would become 0x3B5998.
        b->setStyle(QStringLiteral("downColor"), QColor(QRgb(color)).darker(115).rgb() & 0xFFFFFFu);
        b->setStyle(QStringLiteral("color"), 0xFFFFFFu);
        m_providers.append(b);
    }
    m_register = makeButton(this, QStringLiteral("iconButtonSkin"),
                            QStringLiteral("CREATE NEW ACCOUNT HERE"));
    m_register->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));
    m_register->setStyle(QStringLiteral("textDecoration"), QStringLiteral("underline"));
    m_register->setStyle(QStringLiteral("color"), 0x0274B3u);

    // The index is captured by value, so each button keeps its own place in the provider list.
    for (int i = 0; i < m_providers.size(); ++i)
        d.addEventListener(m_providers[i], click, this, QStringLiteral("provider"),
                           [this, i](Event&) { startSocial(i); });
    SocialSignIn::Hooks hooks;
    hooks.showBusy = [this](bool show) { showBusy(show); };
    // Undoes the disabling done in startSocial. It covers all the buttons, so the flow need not
    // know which one was tapped; after clear the list is empty and nothing happens.
    hooks.enableProviders = [this] {
        for (UIButton* b : m_providers)
            b->setEnabled(true);
    };
    hooks.stage = [this] { return scene(); };
    // Worked out anew at each call, so the flow gets the area for the screen's present size.
    hooks.viewPort = [this] { return webViewPort(); };
    hooks.dispatch = [this](const EventName& type, const QVariantMap& data) {
        dispatch(type, data);
    };
    m_social = new SocialSignIn(std::move(hooks), this);

    d.addEventListener(m_back, click, this, QStringLiteral("back"), [this](Event&) { goBack(); });
    d.addEventListener(m_skip, click, this, QStringLiteral("skip"), [this](Event&) { skip(); });
    d.addEventListener(m_login, click, this, QStringLiteral("login"),
                       [this](Event&) { startLogin(); });
    // This event bubbles, unlike back and skip, which raise theirs on the screen alone.
    d.addEventListener(m_register, click, this, QStringLiteral("register"), [this](Event&) {
        dispatch(EventConstants::EVENT_VIEW_CHANGE, ViewChange::data(Constants::STR_VIEW_REGISTER),
                 true);
    });
    layout();
}

void ZorvLogin::sizeChanged() {
    // The social flow is told as well, because the area webViewPort gives depends on the size of
    // the screen.
    layout();
    if (m_social)
        m_social->relayout();
}

// Below the top bar, the full width.
QRectF ZorvLogin::webViewPort() const {
    const double top = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_1;
    // Given in scene coordinates, not the screen's own. The height is held at 0 when the screen is
    // shorter than the bar: with top at 51 and a height of 40 it would otherwise be -11.
    return mapRectToScene(QRectF(0, top, width(), std::max(0.0, height() - top)));
}

// Calls need not be paired: a second show keeps the indicator already there, and hiding when none
// is shown does nothing.
void ZorvLogin::showBusy(bool show) {
    if (m_cleared)
        return;
    if (!show) {
        // m_busy is a QPointer and becomes null with the deletion, so the next show makes a new
        // indicator.
        delete m_busy;
        return;
    }
    if (m_busy)
        return;
    const double barH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    m_busy = new ProgressBar(this);
    m_busy->setMessage(QString());
    // Message and height are set before the position, which is worked out from the indicator's
    // width.
    m_busy->setHeight(barH / 2);
    // At the right end of the upper half of the top bar, left of Skip.
    m_busy->setPos(width() - m_skip->width() - m_busy->width() - AppScaleValue::INT_PAD_5, 0);
}

void ZorvLogin::startSocial(int provider) {
    if (m_cleared || provider < 0 || provider >= m_providers.size() || !m_social)
        return;
    // Without web view support the tap ends in a failure event, and the buttons stay enabled.
    if (!WebView::isSupported()) {
        dispatch(QZEventConstants::EVENT_LOGIN_FAILURE,
                 {{QStringLiteral("type"), QStringLiteral("Fault")},
                  {QStringLiteral("message"), MSG_NO_SOCIAL}});
        return;
    }
    // A tap while a flow is already under way is ignored, so one sign-in runs at a time.
    if (m_social->state() != SocialSignIn::State::Ready)
        return;
    // Stays disabled until the flow calls the enableProviders hook.
    m_providers[provider]->setEnabled(false);
    // The web view is laid over the buttons: the pointer never leaves them.
    for (UIButton* b : m_providers)
        b->clearHover();
    m_social->start(kProviderIds[provider]);
}

// Works from top to bottom with y as the upper edge of the next row, so a change in one row's
// height moves those below it. It returns early when build has not yet made the sign-in button.
void ZorvLogin::layout() {
    if (m_cleared || !m_login)
        return;
    const double w = width();
    const double h = height();
    const double pad = AppScaleValue::INT_PAD_30;
    const double barH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    const double rowH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    const double col = AccountScreenHeader::columnWidth();
    const double left = (w - col) / 2;

    AccountScreenHeader::layout(*this, *m_back, *m_product, 80);
    auto& g = graphics();
    m_skip->setSize(80, barH);
    m_skip->setPos(w - 80, 0);

    double y = barH + pad;
    m_title->setPos(left, y);
    m_title->setSize(col, rowH);
    y += rowH + AppScaleValue::INT_PAD_20;
    // The two fields share one white panel with a thin divider.
    g.beginFill(0xFFFFFF);
    // The extra unit is the divider: with rows of 50 the panel is 101 high, the email field takes
    // 0 to 50, the line lies at 50 and the password field starts at 51.
    g.drawRect(left, y, col, 2 * rowH + 1);
    g.endFill();
    g.beginFill(0xD3D7DC);
    g.drawRect(left, y + rowH, col, 1);
    g.endFill();
    m_email->setPos(left, y);
    m_email->setSize(col, rowH);
    m_password->setPos(left, y + rowH + 1);
    m_password->setSize(col, rowH);
    y += 2 * rowH + 1 + AppScaleValue::INT_PAD_20;
    m_login->setPos(left, y);
    m_login->setSize(col, rowH);
    y += rowH + AppScaleValue::INT_PAD_20;
    m_caption->setPos(left, y);
    m_caption->setSize(col, rowH / 2 + 6);
    y += rowH / 2 + 6 + AppScaleValue::INT_PAD_5 * 2;
    // The outer buttons meet the column's edges and the middle one is centred. With a column of
    // 300 and a pad of 5 each is 95 wide, at 0, 102.5 and 205, leaving gaps of 7.5. The division
    // by 2 in the position holds for exactly three buttons.
    const double third = col / 3 - AppScaleValue::INT_PAD_5;
    for (int i = 0; i < m_providers.size(); ++i) {
        m_providers[i]->setSize(third, rowH);
        m_providers[i]->setPos(left + i * (col - third) / 2, y);
    }
    m_register->setSize(col, rowH);
    // Kept at the bottom edge, but never closer to the provider row than one pad. With rows of 50
    // and pads of 30 and 5, and the providers at 430, a height of 768 puts it at 713, while a
    // height of 480 gives 510 and not 425.
    m_register->setPos(left, std::max(y + rowH + pad, h - rowH - AppScaleValue::INT_PAD_5));
}

void ZorvLogin::addedToStage() {
    // The key listener sits on the shared input object and so lasts only while the screen is on
    // the stage. Its name "enter" is what removedFromStage uses to take it off again.
    EventDispatcher::instance().addEventListener(&DeviceInput::instance(), DeviceInput::ENTER_KEY,
                                                 this, QStringLiteral("enter"), [this](Event&) {
                                                     // The button is disabled while a sign-in is running,
                                                     // so Enter cannot start a second one.
                                                     if (hasKeyboard() && m_login &&
                                                         m_login->isEnabled())
                                                         startLogin();
                                                 });
}

// Enter belongs to the screen only while one of its fields is being typed in
// (the registration screen may lie hidden beneath the sign-in screen).
bool ZorvLogin::hasKeyboard() const {
    return AccountScreenHeader::typesIn({m_email.data(), m_password.data()});
}

// Also called by clear, so the Enter key is let go even if the screen is cleared while still on
// the stage.
void ZorvLogin::removedFromStage() {
    EventDispatcher::instance().removeEventListener(
        &DeviceInput::instance(), DeviceInput::ENTER_KEY, this, QStringLiteral("enter"));
}

void ZorvLogin::dispatch(const EventName& type, const QVariantMap& data, bool bubbles) {
    EventDispatcher::instance().dispatchEvent(this, Event(type, bubbles, false, data));
}

// Checks the fields, locks the button, then sends the request; the outcome arrives later in one of
// the two handlers.
void ZorvLogin::startLogin() {
    if (m_cleared || !m_login->isEnabled())
        return;
    const QString name = m_email->text();
    const QString pass = m_password->text();
    // Raised before anything is locked or sent, so the user can correct the fields and try again.
    // The text is not trimmed, so a single space counts as filled in.
    if (name.isEmpty() || pass.isEmpty()) {
        dispatch(
            QZEventConstants::EVENT_LOGIN_FAILURE,
            {{QStringLiteral("type"), kCheckType},
             {QStringLiteral("message"), QStringLiteral("User ID/Password can not be empty")}});
        return;
    }
    dispatch(EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), true}});
    // A disabled button stops a repeat by tap and by Enter. onLoginFailure enables it again;
    // onLoginSuccess leaves it as it is.
    m_login->setEnabled(false);
    m_login->setLabel(QStringLiteral("Authenticating..."));
    auto& login = ValidateLogin::instance();
    auto& d = EventDispatcher::instance();
    // The listeners are added before the request, so a reply raised from within loginUser would
    // still be heard.
    d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                       &ZorvLogin::onLoginSuccess);
    d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                       &ZorvLogin::onLoginFailure);
    login.loginUser(name, pass);
}

// Run on either reply, in clear and in the destructor. It has to name the same events and handlers
// as startLogin, or a handler would stay registered for a later sign-in.
void ZorvLogin::stopWatchingLogin() {
    auto& login = ValidateLogin::instance();
    auto& d = EventDispatcher::instance();
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                          &ZorvLogin::onLoginSuccess);
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                          &ZorvLogin::onLoginFailure);
}

void ZorvLogin::onLoginSuccess(Event& e) {
    // The listeners were added for this one attempt; startLogin adds them again for the next.
    stopWatchingLogin();
    KeyValueStore status(kLoginStatus);
    // Removes the mark left by skip, as the user now has an account signed in.
    status.clear();
    status.flush();
    // The name as typed; the password only into the credential store.
    const QString pass = e.data.value(QStringLiteral("password")).toString();
    // The typed name comes before the one in the reply, which serves only if the field is gone.
    // For the password it is the other way round: the reply's value is used, and the field's only
    // when the reply has none.
    ValidateLogin::rememberAccount(m_email ? m_email->text() : e.data.value("userName").toString(),
                                   pass.isEmpty() && m_password ? m_password->text() : pass);
    // Comes last, because a listener may clear the screen, and the fields have to be read before
    // that.
    dispatch(QZEventConstants::EVENT_LOGIN_SUCCESS);
}

void ZorvLogin::onLoginFailure(Event& e) {
    stopWatchingLogin();
    // Puts the button back before reporting, so the screen is ready for another attempt when the
    // listeners are told.
    if (m_login) {
        m_login->setEnabled(true);
        m_login->setLabel(LABEL_LOGIN);
    }
    // Only a refusal of the credentials speaks of them; a server or
    // connection failure gives the notice the reply rules name.
    if (e.data.value(ValidateLogin::KEY_CREDENTIALS_REFUSED).toBool()) {
        dispatch(QZEventConstants::EVENT_LOGIN_FAILURE,
                 {{QStringLiteral("type"), kCheckType},
                  {QStringLiteral("message"), QStringLiteral("Invalid UserID/Password")}});
        return;
    }
    const QString type = e.data.value(ValidateResponse::KEY_TYPE).toString();
    // The type is passed on unchanged, but the message is one of two keys: an internet failure
    // gives "nointernetconnection", and other types, an empty one included, give "serverfailure".
    dispatch(QZEventConstants::EVENT_LOGIN_FAILURE,
             {{QStringLiteral("type"), type},
              {QStringLiteral("message"), type == ValidateResponse::STR_INTERNET_FAILURE
                                              ? QStringLiteral("nointernetconnection")
                                              : QStringLiteral("serverfailure")}});
}

void ZorvLogin::goBack() {
    // goBack is public and can be called without a tap, so it checks for itself that the back
    // button is enabled.
    if (m_cleared || !m_back || !m_back->isEnabled())
        return;
    // While a social sign-in shows its web view, back cancels it.
    if (m_social && m_social->isWebViewOpen())
        m_social->cancel();
    else
        dispatch(QZEventConstants::EVENT_CLOSE);
}

// The mark is flushed to the store before the screen closes. A running social sign-in is cancelled
// first, so it does not go on behind a closed screen.
void ZorvLogin::skip() {
    KeyValueStore status(kLoginStatus);
    status.setValue(QStringLiteral("skip"), QStringLiteral("true"));
    status.flush();
    if (m_social)
        m_social->cancel();
    dispatch(QZEventConstants::EVENT_CLOSE);
}

void ZorvLogin::clear() {
    if (m_cleared)
        return;
    // Set before the teardown, so a hook called by the social flow on its way out, such as
    // showBusy, does not make new children.
    m_cleared = true;
    stopWatchingLogin();
    // A pending social request and an open web view go with the screen; the
    // flow itself goes later, as clear may come from within its own report.
    if (m_social) {
        m_social->abandon();
        m_social->deleteLater();
    }
    // removeAllListenersOf is given the screen, while the Enter listener was added on DeviceInput,
    // so that one is taken off by name.
    removedFromStage();
    EventDispatcher::instance().removeAllListenersOf(this);
    // These are plain pointers to child buttons, so the list is emptied before the children are
    // removed; the other members are QPointers and become null when their object is deleted.
    m_providers.clear();
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
