/*
 * Checks the three typed fields, asks ValidateLogin to register the user and passes the outcome on
 * as an event of this view. A click or Enter leads to startRegistration(), which either shows a
 * tip for the first failed check or locks both buttons and listens on the shared ValidateLogin.
 * Those listeners belong to one attempt and are taken off by either outcome, by clear() and by the
 * destructor. Once clear() has run, m_cleared turns layout, Back and registration into no-ops.
 */
#include "doclist/ZorvRegister.h"

#include "doclist/AccountScreenHeader.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/QZEventConstants.h"
#include "model/ViewChange.h"
#include "platform/EventDispatcher.h"
#include "platform/input/DeviceInput.h" // needs QGraphicsScene complete
#include "store/server/ValidateLogin.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QGraphicsScene>

namespace zorv {

namespace {
// a to z in either case, compared on the code itself: a case mapping would
// let other letters through (the dotted capital I lowers to "i").
bool isLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}
bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}
bool isAlnum(QChar c) {
    return isLetter(c) || isDigit(c);
}

// A run of letters and digits joined by single separators from `separators`.
bool isJoinedRun(QStringView part, QStringView separators) {
    // With both ends settled here, the loop only has to refuse doubled separators and foreign
    // characters: "a.b" passes, ".ab" and "ab." fail on this line, "a..b" fails at its second dot.
    if (part.isEmpty() || !isAlnum(part.front()) || !isAlnum(part.back()))
        return false;
    bool lastWasSeparator = false;
    for (QChar c : part) {
        if (isAlnum(c)) {
            lastWasSeparator = false;
        } else if (separators.contains(c) && !lastWasSeparator) {
            lastWasSeparator = true;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool ZorvRegister::isValidEmail(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    // Covers a missing @ (-1) and an empty name (0). A second @ stays in the domain and fails
    // there, as no label may contain it.
    if (at <= 0)
        return false;
    const QStringView name = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    if (!isJoinedRun(name, u"-._"))
        return false;
    const auto labels = domain.split(QLatin1Char('.'));
    // The split keeps empty parts: "b" gives one label and is refused here, "b." gives "b" and an
    // empty last label, which is refused below.
    if (labels.size() < 2)
        return false;
    // Covers the labels before the last, which may hold digits and single hyphens. In
    // "mail.my-host.org" these are "mail" and "my-host", while "org" must consist of letters
    // alone.
    for (qsizetype i = 0; i + 1 < labels.size(); ++i)
        if (!isJoinedRun(labels[i], u"-"))
            return false;
    const QStringView last = labels.last();
    if (last.isEmpty())
        return false;
    for (QChar c : last)
        if (!isLetter(c))
            return false;
    return true;
}

// The order decides which single notice the user gets: empty fields from top to bottom, then the
// mismatch, then the form of the address. For "x", "p" and "q" the answer is "passwordmatch",
// although the address is wrong too. Nothing is trimmed, so a blank after the address makes it
// invalid.
QString ZorvRegister::firstFailedCheck(const QString& email, const QString& pass,
                                       const QString& retyped) {
    if (email.isEmpty())
        return QStringLiteral("emailempty");
    if (pass.isEmpty())
        return QStringLiteral("passwordempty");
    if (retyped.isEmpty())
        return QStringLiteral("confirmpasswordempty");
    if (retyped != pass)
        return QStringLiteral("passwordmatch");
    if (!isValidEmail(email))
        return QStringLiteral("invalidemail");
    return {};
}

ZorvRegister::ZorvRegister(QGraphicsItem* parent) : ZorvRegisterScreen(parent) {
    m_back = new UIButton(false, this);
    m_back->setStyleName(QStringLiteral("iconButtonSkin"));
    m_back->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_back_arrow")));
    m_product = AccountScreenHeader::makeLabel(this, QStringLiteral("zorv"),
                                               AppScaleValue::INT_APP_FONT_SIZE_22, 0xFFFFFF, true);
    m_title = AccountScreenHeader::makeLabel(this, QStringLiteral("Register"),
                                             AppScaleValue::INT_APP_FONT_SIZE_24, 0x333333, true);
    m_email = AccountScreenHeader::makeField(this, QStringLiteral("Email Id"), false);
    m_password = AccountScreenHeader::makeField(this, QStringLiteral("Password"), true);
    m_retype = AccountScreenHeader::makeField(this, QStringLiteral("Re Type Password"), true);
    m_register = new UIButton(false, this);
    m_register->setStyleName(QStringLiteral("menuSelectionButtonSkin"));
    m_register->setLabel(QStringLiteral("Register"));

    auto& d = EventDispatcher::instance();
    d.addEventListener(m_back, PlatformEvents::CLICK, this, QStringLiteral("back"),
                       [this](Event&) { goBack(); });
    d.addEventListener(m_register, PlatformEvents::CLICK, this, QStringLiteral("register"),
                       [this](Event&) { startRegistration(); });
    layout();
}

void ZorvRegister::goBack() {
    // Not while a registration is under way (the arrow is disabled then).
    if (m_cleared || !m_back || !m_back->isEnabled())
        return;
    // This event bubbles, while the two login outcomes are raised with the default of not
    // bubbling.
    dispatch(EventConstants::EVENT_VIEW_CHANGE, ViewChange::data(Constants::STR_VIEW_LOGIN), true);
}

// ValidateLogin is shared, so handlers that call into this view must be taken off it even when
// clear() was never called.
ZorvRegister::~ZorvRegister() {
    stopWatchingLogin();
}

void ZorvRegister::sizeChanged() {
    layout();
}

void ZorvRegister::layout() {
    // m_register is the last child the constructor makes, so once it is set the others have been
    // made as well. A size change before that, or after clear(), does nothing.
    if (m_cleared || !m_register)
        return;
    const double w = width();
    const double pad = AppScaleValue::INT_PAD_30;
    const double barH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    const double rowH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    const double col = AccountScreenHeader::columnWidth();
    // Centres the column: a width of 1000 and a column of 400 give a left edge of 300.
    const double left = (w - col) / 2;
    AccountScreenHeader::layout(*this, *m_back, *m_product);
    auto& g = graphics();
    double y = barH + pad;
    m_title->setPos(left, y);
    m_title->setSize(col, rowH);
    y += rowH + AppScaleValue::INT_PAD_20;
    // The white box behind each field is painted on this view's graphics, not by the field, so
    // both must use the same rectangle.
    for (SpriteTextFeild* f : {m_email.data(), m_password.data(), m_retype.data()}) {
        g.beginFill(0xFFFFFF);
        g.drawRect(left, y, col, rowH);
        g.endFill();
        f->setPos(left, y);
        f->setSize(col, rowH);
        y += rowH + AppScaleValue::INT_PAD_5 * 2;
    }
    y += AppScaleValue::INT_PAD_20;
    m_register->setPos(left, y);
    m_register->setSize(col, rowH);
}

void ZorvRegister::addedToStage() {
    // The key source is shared between screens, so the listener is held only while this view is on
    // the stage. The name "enter" lets removedFromStage() take off exactly this one.
    EventDispatcher::instance().addEventListener(&DeviceInput::instance(), DeviceInput::ENTER_KEY,
                                                 this, QStringLiteral("enter"), [this](Event&) {
                                                     if (hasKeyboard() && m_register &&
                                                         m_register->isEnabled())
                                                         startRegistration();
                                                 });
}

// Enter belongs to the screen only while one of its fields is being typed in
// (the registration screen may lie hidden beneath the sign-in screen).
bool ZorvRegister::hasKeyboard() const {
    return AccountScreenHeader::typesIn({m_email.data(), m_password.data(), m_retype.data()});
}

void ZorvRegister::removedFromStage() {
    EventDispatcher::instance().removeEventListener(
        &DeviceInput::instance(), DeviceInput::ENTER_KEY, this, QStringLiteral("enter"));
}

void ZorvRegister::dispatch(const EventName& type, const QVariantMap& data, bool bubbles) {
    EventDispatcher::instance().dispatchEvent(this, Event(type, bubbles, false, data));
}

// The enabled state of the buttons is also the record of a running attempt: goBack() and
// startRegistration() read it instead of a flag of their own. Both buttons therefore have to
// change together.
void ZorvRegister::setReady(bool ready) {
    if (m_register) {
        m_register->setEnabled(ready);
        m_register->setLabel(ready ? QStringLiteral("Register") : QStringLiteral("Registering.."));
    }
    if (m_back)
        m_back->setEnabled(ready);
}

void ZorvRegister::startRegistration() {
    // Checked here as well because the method is public and can be called without a click.
    if (m_cleared || !m_register->isEnabled())
        return;
    const QString email = m_email->text();
    const QString pass = m_password->text();
    const QString failed = firstFailedCheck(email, pass, m_retype->text());
    if (!failed.isEmpty()) {
        UserAlertsController::instance().addNewTip(failed);
        return;
    }
    // Lock, listen, then send. If registerUser() answered before returning, a later listener would
    // miss the answer, and a later lock would undo the unlocking done by onLoginFailure().
    setReady(false);
    auto& login = ValidateLogin::instance();
    auto& d = EventDispatcher::instance();
    d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                       &ZorvRegister::onLoginSuccess);
    d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                       &ZorvRegister::onLoginFailure);
    login.registerUser(email, pass);
}

// Has to name the same pairs of event and handler that startRegistration() adds. It also runs when
// no attempt is under way, from clear() and the destructor.
void ZorvRegister::stopWatchingLogin() {
    auto& login = ValidateLogin::instance();
    auto& d = EventDispatcher::instance();
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                          &ZorvRegister::onLoginSuccess);
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                          &ZorvRegister::onLoginFailure);
}

void ZorvRegister::onLoginSuccess(Event&) {
    stopWatchingLogin();
    // The account is read from the fields before the event goes out, since a listener may clear
    // this screen in reply. The buttons stay locked after a success.
    if (m_email && m_password)
        ValidateLogin::rememberAccount(m_email->text(), m_password->text());
    dispatch(QZEventConstants::EVENT_LOGIN_SUCCESS);
}

void ZorvRegister::onLoginFailure(Event& e) {
    stopWatchingLogin();
    // Unlocked before the event is raised, so a listener finds the form ready for another try.
    setReady(true);
    dispatch(QZEventConstants::EVENT_LOGIN_FAILURE,
             {{QStringLiteral("type"), QString()},
              {QStringLiteral("message"), e.data.value(QStringLiteral("message")).toString()}});
}

void ZorvRegister::clear() {
    if (m_cleared)
        return;
    // Set before the teardown, so a call that comes back in while it runs stops at the guards.
    m_cleared = true;
    stopWatchingLogin();
    EventDispatcher::instance().removeAllListenersOf(this);
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
