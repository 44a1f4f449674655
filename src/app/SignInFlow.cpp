/*
 * Carries a sign-in request to the theme step that follows it, with the stored password when there
 * is one and otherwise through a screen. Both ways answer with login success and failure events,
 * which meet in succeeded and failed. The silent try listens on the ValidateLogin singleton and
 * takes its listeners off once an answer comes, while a screen is listened to directly from
 * bringIn. Screens are handed over to the shell, and this class keeps only the silent flag.
 */
#include "app/SignInFlow.h"

#include "app/ScreenFactory.h"
#include "app/Zorv.h"
#include "doclist/ZorvDocListScreen.h"
#include "doclist/ZorvLoginScreen.h"
#include "doclist/ZorvRegisterScreen.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "platform/EventDispatcher.h"
#include "platform/Tween.h"
#include "store/server/ValidateLogin.h"
#include "themes/ZorvThemesScreen.h"

namespace zorv {

namespace {
const QString kKey = QStringLiteral("signIn");
} // namespace

SignInFlow::SignInFlow(Zorv& shell) : m_shell(shell) {}

SignInFlow::~SignInFlow() {
    // A silent sign-in may still be waiting here, and its answer must not reach a destroyed
    // object.
    EventDispatcher::instance().removeAllListenersOf(this);
}

void SignInFlow::showLogin(bool byUser) {
    m_shell.hideOverlay();
    m_shell.removePlay();
    m_shell.setPreviousScreen(Constants::STR_VIEW_DOC_LIST);
    if (!ManageModel::instance().isNetStatus) {
        m_shell.notice(QStringLiteral("nointernetconnection"));
        // A list that already exists is only refreshed for the offline state; otherwise it is
        // shown now, so the user is never left without a screen.
        if (ZorvDocListScreen* list = m_shell.docList())
            list->updateWebOptions();
        else
            m_shell.showDocList();
        return;
    }
    // Without its password (the credential store lost or cannot give it) the
    // remembered account cannot sign in: the sign-in screen, and the account
    // stays remembered.
    const std::optional<QString> password =
        ValidateLogin::hasRememberedAccount() ? ValidateLogin::rememberedPassword() : std::nullopt;
    // An empty stored password counts as none, so it leads to the sign-in screen as well.
    if (password && !password->isEmpty()) {
        startSilentSignIn(*password);
        return;
    }
    openLoginScreen(byUser);
}

void SignInFlow::startSilentSignIn(const QString& password) {
    ValidateLogin& login = ValidateLogin::instance();
    auto& d = EventDispatcher::instance();
    // Set before the call because an answer arriving inside loginUser runs stopSilent; setting it
    // afterwards would leave the flag stuck at true.
    m_silent = true;
    // The answer may come before loginUser returns.
    d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                       &SignInFlow::onSilentSuccess);
    d.addEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                       &SignInFlow::onSilentFailure);
    login.loginUser(ValidateLogin::rememberedUserName(), password, false, true);
}

void SignInFlow::stopSilent() {
    ValidateLogin& login = ValidateLogin::instance();
    auto& d = EventDispatcher::instance();
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_SUCCESS, this,
                          &SignInFlow::onSilentSuccess);
    d.removeEventListener(&login, QZEventConstants::EVENT_LOGIN_FAILURE, this,
                          &SignInFlow::onSilentFailure);
    m_silent = false;
}

void SignInFlow::onSilentSuccess(Event&) {
    // The listeners come off first, so a later login event of the singleton is not taken for a
    // silent answer too.
    stopSilent();
    succeeded();
}

void SignInFlow::onSilentFailure(Event& e) {
    stopSilent();
    failed(e, true);
}

void SignInFlow::openLoginScreen(bool byUser) {
    // One sign-in screen at a time: a repeated request leaves the present one as it is.
    if (m_shell.login())
        return;
    std::unique_ptr<ZorvLoginScreen> made = m_shell.screens().createLogin();
    if (!made) {
        // Without a sign-in screen the app goes on as if it had been closed.
        if (byUser)
            m_shell.notice(Zorv::MSG_NO_LOGIN);
        // With a document list there is a screen to stay on; without one, the theme step has to
        // lead to it.
        if (!m_shell.docList())
            m_shell.loadThemes();
        return;
    }
    // The shell gets the typed pointer first, because the move into bringIn leaves made empty.
    m_shell.setLoginScreen(made.get());
    bringIn(std::move(made));
}

void SignInFlow::showRegister() {
    if (m_shell.registerScreen())
        return;
    std::unique_ptr<ZorvRegisterScreen> made = m_shell.screens().createRegister();
    if (!made) {
        m_shell.notice(Zorv::MSG_NO_LOGIN);
        if (!m_shell.docList())
            m_shell.loadThemes();
        return;
    }
    m_shell.setRegisterScreen(made.get());
    bringIn(std::move(made));
}

// Into the shell, faded in, listened to.
void SignInFlow::bringIn(std::unique_ptr<UIView> made) {
    // Kept apart from the owner, since made is null once addScreen has taken it.
    UIView* screen = made.get();
    m_shell.addScreen(std::move(made));
    // Made invisible before the fade starts, or the screen could show at full opacity first.
    screen->setOpacity(0);
    listenScreen(screen);
    m_shell.resize(m_shell.width(), m_shell.height());
    Tween::to(screen, 0.5, {{QStringLiteral("alpha"), 1}});
}

void SignInFlow::listenScreen(UIView* screen) {
    auto& d = EventDispatcher::instance();
    d.addEventListener(screen, QZEventConstants::EVENT_LOGIN_SUCCESS, this, kKey,
                       [this](Event&) { succeeded(); });
    d.addEventListener(screen, QZEventConstants::EVENT_LOGIN_FAILURE, this, kKey,
                       [this](Event& e) { failed(e, false); });
    d.addEventListener(screen, QZEventConstants::EVENT_CLOSE, this, kKey,
                       [this](Event&) { closed(); });
    // View changes and overlay requests go through the shell's own handlers.
    d.addEventListener(screen, EventConstants::EVENT_VIEW_CHANGE, this, kKey,
                       [this](Event& e) { m_shell.handleViewChange(e); });
    d.addEventListener(screen, EventConstants::EVENT_PROGRESS_BAR_UPDATE, this, kKey,
                       [this](Event& e) { m_shell.handleProgress(e); });
}

void SignInFlow::succeeded() {
    m_shell.hideOverlay();
    // Either screen may have reported the success, and after a silent sign-in there may be
    // neither, so both removals run every time.
    m_shell.removeLoginScreen();
    m_shell.removeRegisterScreen();
    if (ZorvDocListScreen* list = m_shell.docList())
        list->updateWebOptions();
    m_shell.loadThemes();
}

// A failure reported by a screen leaves that screen open for another try. A silent one has no
// screen, so it opens the sign-in screen, passing false because the user did not ask for it.
void SignInFlow::failed(const Event& e, bool silent) {
    m_shell.hideOverlay();
    const QString message = e.data.value(QStringLiteral("message")).toString();
    if (!message.isEmpty())
        m_shell.notice(message);
    if (silent)
        openLoginScreen(false);
}

void SignInFlow::closed() {
    m_shell.removeLoginScreen();
    m_shell.removeRegisterScreen();
    m_shell.loadThemes();
}

void SignInFlow::signedOut() {
    // The themes screen goes before the catalogue is loaded again, so one built while signed in is
    // not carried over.
    m_shell.destroyThemes();
    m_shell.loadThemes();
}

} // namespace zorv
