/*
 * Runs the application shell: it keeps the screens on one container, swaps them on request and
 * puts a busy overlay, notices and popups over them. Screens raise view-change and progress
 * events; handleViewChange turns the first into a show method or a popup, handleProgress turns the
 * second into showOverlay or hideOverlay. Popup answers come back through onPopupAnswer, which
 * carries out the action held by the popup. m_currentView is the name Back acts on, and
 * m_previousScreen is where a show returns to. Fades and slides finish later, so their completions
 * look at the screen pointers again. The container is made in init, which has to run before a
 * screen is shown.
 */
#include "app/Zorv.h"

#include "app/AppDocumentStore.h"
#include "app/AppScreenFactory.h"
#include "app/OpenFlow.h"
#include "app/PopupSlot.h"
#include "app/SaveFlow.h"
#include "app/ShellStore.h"
#include "app/SignInFlow.h"
#include "app/StartUpFlow.h"
#include "app/ThemeCatalogueRequest.h"
#include "doclist/FileOptionPopup.h"
#include "doclist/ZorvDocListScreen.h"
#include "doclist/ZorvHelpScreen.h"
#include "doclist/ZorvLoginScreen.h"
#include "doclist/ZorvRegisterScreen.h"
#include "doclist/ZorvSharePopup.h"
#include "editor/ZorvEditorScreen.h"
#include "export/ZorvExportPopup.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/ViewChange.h"
#include "model/ZorvModel.h"
#include "platform/CredentialStore.h"
#include "platform/EventDispatcher.h"
#include "platform/Tween.h"
#include "platform/popup/PopUpManager.h"
#include "player/ZorvPlayScreen.h"
#include "store/AIRWebController.h"
#include "store/server/ValidateLogin.h"
#include "store/server/ValidateResponse.h"
#include "themes/ZorvThemesScreen.h"
#include "ui/PopupCustomAlert.h"
#include "ui/ProgressBar.h"
#include "ui/QZDisplayUtils.h"
#include "ui/UIView.h"
#include "ui/UserAlertsController.h"
#include "ui/ViewRetirement.h"

#include <QCoreApplication>
#include <cmath>
#include <utility>

namespace zorv {

namespace {

// The listener key of one event on one target; each (target, event) pair
// carries at most one listener of the shell.
QString keyOf(const QString& type) {
    return QStringLiteral("zorv:") + type;
}

// Builds the tween options used throughout the shell: a delay in seconds and an optional
// completion. With after(0.1, f) on a 0.4 second tween, f runs about 0.5 seconds after the call.
TweenOptions after(double delay, std::function<void()> done = {}) {
    TweenOptions o;
    o.delay = delay;
    o.onComplete = std::move(done);
    return o;
}

// A popup's hooks: the slot closes it through the popup's own closePopup().
template <class Popup> PopupSlot::Hooks closingHooks(Popup* popup) {
    // The hooks can outlive the popup, so they hold a QPointer, which Qt sets to null when the
    // popup is destroyed; the close hook then does nothing.
    QPointer<Popup> p = popup;
    PopupSlot::Hooks hooks;
    hooks.closePopup = [p] {
        if (p)
            p->closePopup();
    };
    return hooks;
}

// And for a popup that answers: the call-back and its arguments it holds.
template <class Popup>
PopupSlot::Hooks answeringHooks(Popup* popup, std::function<void()> dismissed) {
    QPointer<Popup> p = popup;
    PopupSlot::Hooks hooks = closingHooks(popup);
    // Both are read from the popup when the hook is called, not copied here, so a call-back set on
    // the popup later is still found. Once the popup is gone the hooks give an empty call-back and
    // an empty list.
    hooks.funcCallBack = [p] { return p ? p->funcCallBack : CallBack(); };
    hooks.arrCallBackArgs = [p] { return p ? p->arrCallBackArgs : QVariantList(); };
    hooks.dismissed = std::move(dismissed);
    return hooks;
}

bool webOptionsShown() {
    const ValidateLogin& login = ValidateLogin::instance();
    return login.webEnable || login.isLoggedIn;
}

} // namespace

// Either argument may be empty: a null factory becomes AppScreenFactory and an empty store maker
// becomes one that calls AppDocumentStore::create. The store itself is not made until init. The
// flows receive a reference to a shell that is still being built, so their constructors must not
// count on the container or the store.
Zorv::Zorv(QGraphicsObject* application, std::unique_ptr<ScreenFactory> screens,
           StoreMaker makeStore)
    : m_application(application), m_screens(std::move(screens)), m_makeStore(std::move(makeStore)),
      m_popups(std::make_unique<PopupSlot>(this)) {
    if (!m_screens)
        m_screens = std::make_unique<AppScreenFactory>();
    if (!m_makeStore)
        m_makeStore = [] { return AppDocumentStore::create(); };
    // An empty handler installs the default, QCoreApplication::quit, so m_exit can be called by
    // leave without a test.
    setExitHandler({});
    m_popups->setAnswerHandler(
        [this](const QString& type, const QVariantMap& data, const CallBack& cb,
               const QVariantList& args) { onPopupAnswer(type, data, cb, args); });
    m_popups->setProgressHandler([this](Event& e) { handleProgress(e); });
    m_popups->setBusyCheck([this] { return isOverlayShown(); });
    m_popups->setPlacement([this] { resizePopup(); });
    m_startUp = std::make_unique<StartUpFlow>(*this);
    m_signIn = std::make_unique<SignInFlow>(*this);
    m_catalogue = std::make_unique<ThemeCatalogueRequest>(*this);
    m_open = std::make_unique<OpenFlow>(*this);
    m_save = std::make_unique<SaveFlow>(*this);
    // The alerts controller is a shared instance that does not belong to this shell, so the
    // call-back guards itself with a QPointer. It reports the overlay's rectangle in scene
    // coordinates, or an empty one when no overlay is visible, so that a notice can be placed
    // clear of it.
    QPointer<Zorv> self(this);
    UserAlertsController::instance().setKeepClear([self] {
        return self && self->m_overlay && self->m_overlay->isVisible()
                   ? self->m_overlay->sceneBoundingRect()
                   : QRectF();
    });
}

// The call-backs held by shared objects go first, since they capture this shell. The popup is
// closed in the body, while the flows and the other members its handlers may use still exist.
Zorv::~Zorv() {
    CredentialStore::setDeclinedListener({});
    UserAlertsController::instance().setKeepClear({});
    m_popups->close();
    EventDispatcher::instance().removeAllListenersOf(this);
}

// ---- Accessors -------------------------------------------------------------

UIView* Zorv::screenContainer() const {
    return m_container;
}
ZorvDocListScreen* Zorv::docList() const {
    return m_docList;
}
ZorvEditorScreen* Zorv::editor() const {
    return m_editor;
}
ZorvThemesScreen* Zorv::themes() const {
    return m_themes;
}
ZorvPlayScreen* Zorv::play() const {
    return m_play;
}
ZorvHelpScreen* Zorv::help() const {
    return m_help;
}
ZorvLoginScreen* Zorv::login() const {
    return m_login;
}
ZorvRegisterScreen* Zorv::registerScreen() const {
    return m_register;
}
ProgressBar* Zorv::progressBar() const {
    return m_overlay;
}
bool Zorv::isOverlayShown() const {
    return m_overlay != nullptr;
}

void Zorv::listen(QObject* target, const EventName& type, std::function<void(Event&)> handler) {
    // The shell is passed as the owner of the listener, which is how the destructor can drop them
    // all with one removeAllListenersOf(this).
    EventDispatcher::instance().addEventListener(target, type, this, keyOf(type),
                                                 std::move(handler));
}

// Wires only the two events that every listed screen handles alike. Another type in the list is
// passed over without a listener; events with their own handling go through listen directly.
void Zorv::listenToScreen(QObject* screen, const QList<EventName>& types) {
    for (const EventName& type : types) {
        if (type == EventConstants::EVENT_VIEW_CHANGE)
            listen(screen, type, [this](Event& e) { handleViewChange(e); });
        else if (type == EventConstants::EVENT_PROGRESS_BAR_UPDATE)
            listen(screen, type, [this](Event& e) { handleProgress(e); });
    }
}

// ---- Start-up, layout ------------------------------------------------------

void Zorv::init() {
    // The container and the store are each made only once, so a second init keeps them and their
    // contents but starts the start-up flow again.
    if (!m_container) {
        m_container = new UIView(m_application);
        m_container->setObjectName(QStringLiteral("screenContainer"));
    }
    if (!m_store)
        m_store = m_makeStore();
    CredentialStore::setDeclinedListener([this] { notice(MSG_KEYCHAIN_DECLINED); });
    m_startUp->start();
}

// The size has to be stored first: the three calls after it take no arguments and read m_width and
// m_height.
void Zorv::resize(double width, double height) {
    m_width = width;
    m_height = height;
    layoutScreens();
    paintBackground();
    resizePopup();
}

void Zorv::layoutScreens() {
    const double w = m_width, h = m_height;
    if (m_container)
        m_container->setSize(w, h);
    for (UIView* full : std::initializer_list<UIView*>{m_login, m_register}) {
        if (full) {
            full->setPos(0, 0);
            full->setSize(w, h);
        }
    }
    // These screens get a size but no position, because they may be part way through a slide and x
    // also tells showEditor whether a screen is on stage. Setting x to 0 here would bring back a
    // list that is leaving.
    for (UIView* full : std::initializer_list<UIView*>{m_docList, m_editor, m_play, m_help}) {
        if (full)
            full->setSize(w, h);
    }
    // Only y is set, for the same reason: x says whether the themes screen is in place (0) or
    // waiting at the right. With a menu height of 100 on a stage 768 high, top is 50 and the
    // height 718.
    if (m_themes) {
        const double top = AppScaleValue::INT_MAIN_MENU_HEIGHT / 2;
        m_themes->setY(top);
        m_themes->setSize(w, h - top);
    }
    if (m_overlay)
        m_overlay->setPos((w - m_overlay->width()) / 2, (h - m_overlay->height()) / 2);
    // A notice never hides the busy message.
    UserAlertsController::instance().placeNotice();
}

void Zorv::paintBackground() {
    if (!m_container)
        return;
    // Later rectangles cover earlier ones. With a band of 50 and an INT_PAD_1 of 1, the dark strip
    // fills y 0 to 50, the light one 50 to 99, and the grey beneath it stays visible from 99 to
    // 100 as a dividing line. Below 100 the page colour shows.
    const double band = AppScaleValue::INT_MAIN_MENU_HEIGHT / 2;
    Graphics& g = m_container->graphics();
    g.clear();
    g.beginFill(0xE5E5E5);
    g.drawRect(0, 0, m_width, m_height);
    g.beginFill(0x202020);
    g.drawRect(0, 0, m_width, band);
    g.beginFill(0xB2B2B2);
    g.drawRect(0, band, m_width, band);
    g.beginFill(0xF8F9F9);
    g.drawRect(0, band, m_width, band - AppScaleValue::INT_PAD_1);
    g.endFill();
}

void Zorv::resizePopup() {
    const double offset = m_application ? m_application->y() : 0;
    m_popups->place(m_width, m_height, offset);
}

void Zorv::applyLocalization() {
    if (m_docList)
        m_docList->applyLocalization();
    if (m_themes)
        m_themes->applyLocalization();
    if (m_play)
        m_play->applyLocalization();
}

void Zorv::loadThemes() {
    m_catalogue->load();
}

void Zorv::notice(const QString& key, const QString& message) {
    // Both sit in the middle of the stage: a notice waits for the busy box to go.
    if (m_overlay) {
        // There is room for one waiting notice: a second one raised under the same overlay
        // replaces the first. hideOverlay shows whichever is left.
        m_pendingNotice = key;
        m_pendingMessage = message;
        return;
    }
    UserAlertsController::instance().addNewTip(key, message);
}

// The popup and the overlay go before the answer is looked at, so a notice raised below appears at
// once instead of waiting. No result means just that clean-up. A notice named by the result wins
// over its type, and a type not listed here raises nothing.
void Zorv::checkValidateResponse(const std::optional<QVariantMap>& result) {
    closePopup();
    hideOverlay();
    if (!result)
        return;
    const QString type = result->value(ValidateResponse::KEY_TYPE).toString();
    const QString own = result->value(AIRWebController::KEY_NOTICE).toString();
    if (!own.isEmpty())
        notice(own); // the store names the notice of its own failures
    else if (type == ValidateResponse::STR_SERVER_FAILURE)
        notice(QStringLiteral("serverfailure"));
    else if (type == ValidateResponse::STR_INTERNET_FAILURE)
        notice(QStringLiteral("nointernetconnection"));
    else if (type == ValidateResponse::STR_SESSION_TIME_OUT ||
             type == ValidateResponse::STR_DUPLICATE_LOGIN)
        notice(QStringLiteral("sessionended"));
    else if (type == ValidateResponse::STR_CONSTRAINT_VIOLATION)
        notice(QStringLiteral("serverrefusedsave"));
    else if (type == AIRWebController::STR_LOCAL_SAVE_FAILURE)
        notice(AIRWebController::STR_NOTICE_SAVE_FAILED);
}

// ---- Busy overlay ----------------------------------------------------------

void Zorv::showOverlay(const QString& message, CallBack work, QVariantList args) {
    // Without a container the call does nothing, and the work passed in is not run either.
    if (!m_container)
        return;
    // In Qt's graphics view, disabling an item disables its children too, so the screens take no
    // input until hideOverlay enables the container again. Each path that shows the overlay
    // therefore needs one that hides it, failures included.
    m_container->setEnabled(false);
    ViewRetirement::retire(m_overlay, this);
    m_overlay = new ProgressBar(m_container);
    m_overlay->setMessage(message.isEmpty() ? MSG_LOADING : message);
    layoutScreens();
    // There is one slot for queued work. A new call replaces work that has not started yet, even
    // when it brings none of its own.
    m_queued = std::move(work);
    m_queuedArgs = std::move(args);
    if (m_queued) {
        // A tween that changes nothing: the work starts once the overlay is up.
        Tween::to(m_container, 0.1, {{QStringLiteral("x"), m_container->x()}},
                  after(0.1, [this] { runQueued(); }));
    }
}

// The work is moved to locals and the members are cleared before it runs, because it may call
// showOverlay and queue the next job. Clearing afterwards would wipe that job. The explicit resets
// matter since a moved-from function object need not be empty.
void Zorv::runQueued() {
    CallBack work = std::move(m_queued);
    const QVariantList args = std::move(m_queuedArgs);
    m_queued = {};
    m_queuedArgs = {};
    if (work)
        work(args);
}

// Enables the screens, takes the overlay down and then shows the notice that waited for it.
// std::exchange empties the stored key and message as it reads them, so a second hideOverlay does
// not repeat the notice. Calling it with no overlay up is an ordinary case.
void Zorv::hideOverlay() {
    if (m_container)
        m_container->setEnabled(true);
    ViewRetirement::retire(m_overlay, this);
    if (!m_pendingNotice.isEmpty())
        UserAlertsController::instance().addNewTip(std::exchange(m_pendingNotice, QString()),
                                                   std::exchange(m_pendingMessage, QString()));
}

// An event without "show" counts as false and hides the overlay.
void Zorv::handleProgress(Event& e) {
    if (e.data.value(QStringLiteral("show")).toBool()) {
        const CallBack work = e.data.value(QStringLiteral("funCall")).value<CallBack>();
        QVariantList args;
        // The argument travels as one list element whatever it holds: a variant containing a list
        // of three still gives args a size of 1, and a missing "funCallArg" gives one invalid
        // variant. Without work the list stays empty.
        if (work)
            args << e.data.value(QStringLiteral("funCallArg"));
        showOverlay(e.data.value(QStringLiteral("msg")).toString(), work, args);
    } else {
        hideOverlay();
    }
}

// ---- View change requests ----------------------------------------------------

void Zorv::handleViewChange(Event& e) {
    const QString requested = ViewChange::text(e.data);
    const std::optional<ViewName> screen = ViewName::find(requested);
    // Kept because m_currentView may be overwritten just below, and help needs the name of the
    // screen it covers.
    const QString before = m_currentView;
    // Actions and popups leave the screen's name in place: Back acts on it.
    // So does the list until it is in: the save question may keep the
    // screen that asked, and Back must still act on that screen. A name the
    // app does not know is kept as it came and does nothing else.
    static const QList<ViewName> actions = {
        Constants::STR_VIEW_DOC_SAVE, Constants::STR_VIEW_DOC_EXPORT, Constants::STR_VIEW_SHARE,
        Constants::STR_VIEW_FONT_POPUP, Constants::STR_VIEW_DOC_LIST};
    if (!screen || !actions.contains(*screen))
        m_currentView = requested;
    // Runs for each request, even one with an unknown name, so a sign-in screen begins to fade as
    // soon as a screen asks for a change.
    removeLoginScreen();
    if (!screen)
        return;
    const ViewName& view = *screen;
    if (view == Constants::STR_VIEW_DOC_LIST) {
        checkSave([this](const QVariantList&) { showDocList(); });
    } else if (view == Constants::STR_VIEW_EDITOR) {
        showEditor();
    } else if (view == Constants::STR_VIEW_THEME) {
        requestThemes();
    } else if (view == Constants::STR_VIEW_PLAY) {
        showPlay();
    } else if (view == Constants::STR_VIEW_PREVIOUS_SCREEN) {
        returnToPrevious();
    } else if (view == Constants::STR_VIEW_HELP) {
        const QString align = e.data.value(QStringLiteral("align")).toString();
        // Noted only when help is not yet open. Going from the editor to help stores the editor's
        // name; a second request would find help's own name in "before", and closing help would
        // then lead back to help.
        if (!m_help)
            m_viewUnderHelp = before;
        showHelp(e.data.value(QStringLiteral("index")).toInt(),
                 e.data.value(QStringLiteral("navblock")).toBool(),
                 align.isEmpty() ? QStringLiteral("top") : align);
        // Help could not be created, so the name set above is taken back and Back still acts on
        // the screen the user sees.
        if (!m_help)
            m_currentView = before;
    } else if (view == Constants::STR_VIEW_FONT_POPUP) {
        openQuestion(PopupCustomAlert::STR_TYPE_INTERNATIONAL_LANG);
    } else if (view == Constants::STR_VIEW_DOC_EXPORT || view == Constants::STR_VIEW_SHARE) {
        const bool exporting = view == Constants::STR_VIEW_DOC_EXPORT;
        const CallBack open = [this, exporting](const QVariantList&) {
            exporting ? openExport() : openShare();
        };
        if (ManageModel::instance().strDocName.isEmpty()) {
            // A document without a name is marked as changed to make checkSave ask. On yes the
            // save flow receives "open" to continue with, and on no onPopupAnswer calls it
            // straight away, so refusing to save does not stop the export or share popup.
            ZorvModel::instance().hasChanges = true;
            checkSave(open);
        } else {
            open({});
        }
    } else if (view == Constants::STR_VIEW_DOC_SAVE) {
        m_save->save();
    } else if (view == Constants::STR_VIEW_LOGIN) {
        m_signIn->showLogin(true);
    } else if (view == Constants::STR_VIEW_REGISTER) {
        m_signIn->showRegister();
    }
}

// Runs the action at once when nothing has changed. Otherwise the save question holds the action
// and its arguments until onPopupAnswer, so callers must put what follows into the action and not
// after this call.
void Zorv::checkSave(CallBack action, QVariantList args) {
    if (ZorvModel::instance().hasChanges)
        openQuestion(PopupCustomAlert::STR_TYPE_SAVE_DOC, std::move(action), std::move(args));
    else if (action)
        action(args);
}

// ---- Document list ---------------------------------------------------------

void Zorv::showDocList() {
    showOverlay(MSG_LOADING);
    if (m_editor) {
        // The fade takes 0.8 seconds, in which the editor may be destroyed or replaced. The
        // completion destroys it only if it is still the current one; the rest of the change to
        // the list goes ahead in either case.
        QPointer<ZorvEditorScreen> leaving = m_editor;
        Tween::to(leaving, 0.8, {{QStringLiteral("alpha"), 0}}, after(0, [this, leaving] {
                      if (leaving && leaving == m_editor)
                          destroyEditor();
                      destroyPlay();
                      destroyHelp();
                      hideThemes();
                      bringInDocList(true);
                  }));
        return;
    }
    destroyPlay();
    destroyHelp();
    hideThemes();
    bringInDocList(false);
}

// Brings the list on stage in one of three ways: a new list fades in, a kept list fades in after
// an editor, and otherwise a kept list slides to x 0. All end in docListEntered. On success the
// overlay is left up here, and a later hideOverlay, such as through a progress event, takes it
// down.
void Zorv::bringInDocList(bool afterEditor) {
    if (!m_docList) {
        std::unique_ptr<ZorvDocListScreen> made =
            m_screens->createDocList(m_store ? m_store->controller() : nullptr);
        if (!made) {
            // An empty stage that says why, never a stage blocked by the overlay.
            hideOverlay();
            m_currentView = Constants::STR_VIEW_DOC_LIST;
            notice(MSG_NO_DOC_LIST);
            return;
        }
        // The plain pointer is taken before the unique_ptr is moved into addScreen, as "made" is
        // empty from then on.
        ZorvDocListScreen* list = made.get();
        m_docList = list;
        addScreen(std::move(made));
        list->setOpacity(0);
        listenToScreen(
            list, {EventConstants::EVENT_VIEW_CHANGE, EventConstants::EVENT_PROGRESS_BAR_UPDATE});
        listen(list, EventConstants::EVENT_OPEN_DOC_FROM_DOCLIST,
               [this](Event& e) { m_open->request(e); });
        listen(list, QZEventConstants::EVENT_LOGOUT_SUCCESS,
               [this](Event&) { m_signIn->signedOut(); });
        layoutScreens();
        if (webOptionsShown())
            list->updateWebOptions();
        Tween::to(list, 0.4, {{QStringLiteral("alpha"), 1}},
                  after(0.1, [this] { docListEntered(); }));
        return;
    }
    if (afterEditor)
        Tween::to(m_docList, 0.4, {{QStringLiteral("alpha"), 1}},
                  after(0.1, [this] { docListEntered(); }));
    else
        Tween::to(m_docList, 0.4, {{QStringLiteral("x"), 0}},
                  after(0.1, [this] { docListEntered(); }));
    if (webOptionsShown())
        m_docList->updateWebOptions();
}

// The view name changes only here, when the list has arrived, so Back acts on the leaving screen
// until then. The list may have been destroyed during the tween, hence the test.
void Zorv::docListEntered() {
    if (!m_docList)
        return;
    m_currentView = Constants::STR_VIEW_DOC_LIST;
    m_docList->init(false);
}

// A new child lands on top of its siblings, so it is moved beneath the overlay, which must keep
// covering screens that are still being built.
void Zorv::addScreen(std::unique_ptr<UIView> made) {
    UIView* screen = QZDisplayUtils::addChild(m_container.data(), std::move(made));
    if (m_overlay)
        screen->stackBefore(m_overlay);
}

// ---- Editor ----------------------------------------------------------------

void Zorv::showEditor() {
    // Tested before removePlay, so a refused request leaves a running show in place.
    if (!m_editor && !m_screens->isAvailable(Constants::STR_VIEW_EDITOR)) {
        hideOverlay();
        notice(MSG_NO_EDITOR);
        return;
    }
    removePlay();
    if (!m_editor) {
        std::unique_ptr<ZorvEditorScreen> made = m_screens->createEditor();
        if (!made) {
            hideOverlay();
            notice(MSG_NO_EDITOR);
            return;
        }
        ZorvEditorScreen* editor = made.get();
        m_editor = editor;
        addScreen(std::move(made));
        layoutScreens();
        // The new editor stays hidden until it reports that it is complete; editorCreated then
        // reveals it. The listeners are attached before setData, so a completion raised during
        // that call is not missed.
        editor->setVisible(false);
        editor->setOpacity(0);
        listenToScreen(
            editor, {EventConstants::EVENT_VIEW_CHANGE, EventConstants::EVENT_PROGRESS_BAR_UPDATE});
        listen(editor, EventConstants::EVENT_EDITOR_CREATION_COMPLETE,
               [this](Event&) { editorCreated(); });
        editor->setData(ZorvModel::instance().xmlDocContent);
    } else {
        m_editor->setVisible(true);
        m_editor->setOpacity(1);
        const double seconds =
            m_editor->editorScreen() == Constants::STR_VIEW_SLIDE_EDITOR ? 0.6 : 0.8;
        Tween::to(m_editor, seconds, {{QStringLiteral("x"), 0}}, after(0.2));
        // Only screens at x 0, those on stage, are moved away. On a stage 1024 wide the themes
        // slide to 1024 and are kept hidden, while the list slides to -1024 and is destroyed.
        if (m_themes && m_themes->x() == 0) {
            QPointer<ZorvThemesScreen> themes = m_themes;
            Tween::to(themes, 0.6, {{QStringLiteral("x"), themes->width()}},
                      after(0, [this, themes] {
                          if (themes && themes == m_themes)
                              hideThemes();
                      }));
        }
        if (m_docList && m_docList->x() == 0) {
            QPointer<ZorvDocListScreen> list = m_docList;
            Tween::to(list, 0.6, {{QStringLiteral("x"), -list->width()}}, after(0.2, [this, list] {
                          if (list && list == m_docList)
                              destroyDocList();
                      }));
        }
    }
    m_previousScreen = Constants::STR_VIEW_EDITOR;
    m_currentView = Constants::STR_VIEW_EDITOR;
}

// Swaps the list for the finished editor. The list fades for 0.6 seconds and is then destroyed;
// the editor waits 0.8 seconds before its own 0.6 second fade, so the two do not overlap and the
// editor is fully visible after about 1.4 seconds.
void Zorv::editorCreated() {
    if (!m_editor)
        return;
    if (m_themes)
        m_themes->setX(m_themes->width());
    if (m_docList && m_docList->x() == 0) {
        QPointer<ZorvDocListScreen> list = m_docList;
        Tween::to(list, 0.6, {{QStringLiteral("alpha"), 0}}, after(0, [this, list] {
                      if (list && list == m_docList)
                          destroyDocList();
                  }));
    }
    m_editor->setX(0);
    m_editor->setVisible(true);
    m_editor->setOpacity(0);
    Tween::to(m_editor, 0.6, {{QStringLiteral("alpha"), 1}}, after(0.8));
    m_editor->animate();
}

// ---- Themes ----------------------------------------------------------------

void Zorv::requestThemes() {
    // Asked before the overlay goes up, because this way out has no hideOverlay. The screen is
    // built later as queued work.
    if (!m_themes && !m_screens->isAvailable(Constants::STR_VIEW_THEME)) {
        notice(MSG_NO_THEMES);
        return;
    }
    showOverlay(MSG_LOADING_THEMES, [this](const QVariantList&) { showThemes(); });
}

void Zorv::showThemes() {
    removePlay();
    if (!m_themes) {
        std::unique_ptr<ZorvThemesScreen> made = m_screens->createThemes();
        if (!made) {
            hideOverlay();
            notice(MSG_NO_THEMES);
            return;
        }
        m_previousScreen = Constants::STR_VIEW_THEME;
        m_currentView = Constants::STR_VIEW_THEME;
        ZorvThemesScreen* themes = made.get();
        m_themes = themes;
        addScreen(std::move(made));
        layoutScreens();
        // The width comes from layoutScreens, so this must follow it. The screen waits just beyond
        // the right edge until themesListed slides it in and hides the overlay.
        themes->setX(themes->width());
        listenToScreen(
            themes, {EventConstants::EVENT_VIEW_CHANGE, EventConstants::EVENT_PROGRESS_BAR_UPDATE});
        listen(themes, EventConstants::EVENT_THEME_LIST_CREATION_COMPLETE,
               [this](Event&) { themesListed(); });
        themes->setThemeData();
        return;
    }
    m_previousScreen = Constants::STR_VIEW_THEME;
    // Also on the way back from a show, which asked for "previousView".
    m_currentView = Constants::STR_VIEW_THEME;
    m_themes->setOpacity(1);
    m_themes->setVisible(true);
    m_themes->setEnabled(true);
    swapAboveEditor();
    const auto done = [this] {
        if (!m_themes)
            return;
        m_themes->setOpacity(1);
        m_themes->setX(0);
        hideOverlay();
    };
    // hideThemes does not touch x, so a screen hidden in place is still at 0 and needs no slide;
    // "done" then runs directly and the overlay goes at once.
    if (m_themes->x() != 0)
        Tween::to(m_themes, 0.6, {{QStringLiteral("x"), 0}}, after(0, done));
    else
        done();
}

void Zorv::themesListed() {
    if (!m_themes)
        return;
    Tween::to(m_themes, 0.6, {{QStringLiteral("x"), 0}}, after(0.1, [this] {
                  if (!m_themes)
                      return;
                  m_themes->setOpacity(1);
                  m_themes->setX(0);
                  hideOverlay();
              }));
}

// Keeps the screen and its list for the next visit instead of destroying it. showThemes undoes all
// three settings, so a setting added here needs its counterpart there.
void Zorv::hideThemes() {
    if (!m_themes)
        return;
    m_themes->setVisible(false);
    m_themes->setEnabled(false);
    m_themes->setOpacity(0);
}

// Makes sure the themes screen lies above the editor and leaves the order alone when it already
// does. childItems gives the siblings from bottom to top, so a higher index means nearer the user.
void Zorv::swapAboveEditor() {
    if (!m_themes || !m_editor || !m_container)
        return;
    const QList<QGraphicsItem*> order = m_container->childItems();
    const qsizetype t = order.indexOf(m_themes), e = order.indexOf(m_editor);
    if (t < 0 || e < 0 || t > e)
        return;
    // The themes screen takes the editor's place and the editor its own.
    QGraphicsItem* afterEditor = e + 1 < order.size() ? order.at(e + 1) : nullptr;
    if (afterEditor == m_themes) {
        m_editor->stackBefore(m_themes);
        return;
    }
    m_editor->stackBefore(m_themes);
    if (afterEditor) {
        m_themes->stackBefore(afterEditor);
    } else {
        // The editor was topmost, so the themes must become so. From themes, list, editor the step
        // above gives editor, themes, list; moving each later sibling beneath the themes gives
        // editor, list, themes. The loop walks a copy of the order, so the moves do not disturb
        // it.
        const QList<QGraphicsItem*> now = m_container->childItems();
        for (qsizetype i = now.indexOf(m_themes) + 1; i < now.size(); ++i)
            now.at(i)->stackBefore(m_themes);
    }
}

// ---- Presenting ------------------------------------------------------------

void Zorv::showPlay() {
    if (!m_play && !m_screens->isAvailable(Constants::STR_VIEW_PLAY)) {
        hideOverlay();
        notice(MSG_NO_PLAY);
        return;
    }
    ZorvModel::instance().isImageExport = false;
    // The message is also a marker: closeOnEscape compares it to recognise a show that is still
    // being prepared, so another text here would take away Back's way out.
    showOverlay(MSG_RENDERING);
    // Decides where returnToPrevious leads. With an editor present, a show started from the themes
    // goes back to them and any other goes to the editor; without one it goes to the list.
    if (m_editor)
        m_previousScreen = m_previousScreen == Constants::STR_VIEW_THEME
                               ? Constants::STR_VIEW_THEME
                               : Constants::STR_VIEW_EDITOR;
    else
        m_previousScreen = Constants::STR_VIEW_DOC_LIST;
    if (!m_play) {
        std::unique_ptr<ZorvPlayScreen> made = m_screens->createPlay();
        if (!made) {
            hideOverlay();
            notice(MSG_NO_PLAY);
            return;
        }
        ZorvPlayScreen* play = made.get();
        m_play = play;
        addScreen(std::move(made));
        emit presentingChanged(true);
        listenToScreen(
            play, {EventConstants::EVENT_VIEW_CHANGE, EventConstants::EVENT_PROGRESS_BAR_UPDATE});
        play->init();
        layoutScreens();
        play->setOpacity(0);
        // The list is destroyed only when the show has fully covered it, after about 0.9 seconds.
        // Leaving such a show builds a new list.
        Tween::to(play, 0.5, {{QStringLiteral("alpha"), 1}}, after(0.4, [this] {
                      if (m_docList)
                          destroyDocList();
                  }));
    }
    if (m_editor) {
        UIView* behind = m_previousScreen == Constants::STR_VIEW_EDITOR
                             ? static_cast<UIView*>(m_editor)
                             : static_cast<UIView*>(m_themes);
        if (behind)
            Tween::to(behind, 0.5, {{QStringLiteral("alpha"), 0}}, after(0.4));
    }
}

// Fades the show out, where destroyPlay drops it at once. Both emit presentingChanged(false) only
// if there was a show, which pairs it with the true sent when showPlay created one.
void Zorv::removePlay() {
    if (!m_play)
        return;
    ViewRetirement::retireAfterFade(m_play, this, 0.6);
    emit presentingChanged(false);
}

// Reverses the fade that showPlay applied to the screen behind the show, then brings in the screen
// named by m_previousScreen.
void Zorv::returnToPrevious() {
    if (m_editor) {
        UIView* back = m_previousScreen == Constants::STR_VIEW_EDITOR
                           ? static_cast<UIView*>(m_editor)
                           : static_cast<UIView*>(m_themes);
        if (back)
            Tween::to(back, 0.5, {{QStringLiteral("alpha"), 1}}, after(0.4));
    }
    if (m_previousScreen == Constants::STR_VIEW_EDITOR) {
        const bool existed = m_editor;
        showEditor();
        // A show left before it played leaves its overlay up, and the editor
        // that was there all along brings none of its own to take it down.
        if (existed)
            hideOverlay();
    } else if (m_previousScreen == Constants::STR_VIEW_THEME)
        requestThemes();
    else
        showDocList();
}

// ---- Help ------------------------------------------------------------------

void Zorv::showHelp(int index, bool navblock, const QString& align) {
    // A request while help is open is ignored, so the index it carries does not change the page
    // shown.
    if (m_help)
        return;
    std::unique_ptr<ZorvHelpScreen> made = m_screens->createHelp();
    if (!made) {
        notice(MSG_NO_HELP);
        return;
    }
    ZorvHelpScreen* help = QZDisplayUtils::addChild(m_container.data(), std::move(made)); // on top
    m_help = help;
    listen(help, QZEventConstants::EVENT_CLOSE, [this](Event&) { closeHelp(); });
    help->setOpacity(0);
    layoutScreens();
    help->init(index, navblock, align);
    Tween::to(help, 0.5, {{QStringLiteral("alpha"), 1}});
}

void Zorv::closeHelp() {
    // Back and taps go on to the screen help covered.
    if (m_currentView == Constants::STR_VIEW_HELP)
        m_currentView =
            m_viewUnderHelp.isEmpty() ? QString(Constants::STR_VIEW_DOC_LIST) : m_viewUnderHelp;
    // The name is restored before the screen goes. destroyHelp alone leaves m_currentView as it
    // is, so closing help from its own button has to come through here.
    destroyHelp();
}

// ---- Destroying screens ----------------------------------------------------

void Zorv::destroyDocList() {
    ViewRetirement::retire(m_docList, this);
}

void Zorv::destroyEditor() {
    ViewRetirement::retire(m_editor, this);
}

void Zorv::destroyThemes() {
    ViewRetirement::retire(m_themes, this);
}

void Zorv::destroyPlay() {
    if (!m_play)
        return;
    ViewRetirement::retire(m_play, this);
    emit presentingChanged(false);
}

void Zorv::destroyHelp() {
    ViewRetirement::retire(m_help, this);
}

// The sign-in and registration screens are retired on behalf of the sign-in flow, unlike the other
// screens, which are retired on behalf of the shell.
void Zorv::destroyLogin() {
    ViewRetirement::retire(m_login, m_signIn.get());
}

void Zorv::destroyRegister() {
    ViewRetirement::retire(m_register, m_signIn.get());
}

void Zorv::removeLoginScreen() {
    ViewRetirement::retireAfterFade(m_login, m_signIn.get(), 0.5);
}

void Zorv::removeRegisterScreen() {
    ViewRetirement::retireAfterFade(m_register, m_signIn.get(), 0.5);
}

// Only records the pointer, so that layoutScreens, closeOnEscape and the removal methods can reach
// the screen. It does not add it to the container, lay it out or retire an earlier one.
void Zorv::setLoginScreen(ZorvLoginScreen* screen) {
    m_login = screen;
}
void Zorv::setRegisterScreen(ZorvRegisterScreen* screen) {
    m_register = screen;
}

// ---- Popups ----------------------------------------------------------------

double Zorv::popupWidth(int k) const {
    // A phone gets the full width. Elsewhere the shorter side counts, so turning the device keeps
    // the width: at 1024 by 768 with a pad of 40, k = 4 gives 768 - 160 = 608 in both positions.
    if (ZorvModel::instance().isPhone)
        return m_width;
    return std::min(m_width, m_height) - k * AppScaleValue::INT_PAD_40;
}

double Zorv::panelWidth() const {
    return popupWidth(ManageModel::instance().isIOSVersion ? 4 : 2);
}

// Opens a question whose answer arrives in onPopupAnswer under the given type. The call-back and
// arguments rest on the popup meanwhile. Without a container nothing opens, and neither the
// call-back nor "dismissed" is called.
void Zorv::openQuestion(const QString& type, CallBack funcCallBack, QVariantList arrCallBackArgs,
                        std::function<void()> dismissed) {
    if (!m_container)
        return;
    auto made = std::make_unique<PopupCustomAlert>();
    PopupCustomAlert* question = made.get();
    question->setType(type);
    question->funcCallBack = std::move(funcCallBack);
    question->arrCallBackArgs = std::move(arrCallBackArgs);
    PopupSlot::Hooks hooks = answeringHooks(question, std::move(dismissed));
    m_popups->open(std::move(made), m_container, panelWidth(), std::move(hooks));
}

// Returns false when no prompt could be made. Nothing was opened then and neither function will be
// called, so the caller has to end its own work.
bool Zorv::openNamePrompt(CallBack funcCallBack, QVariantList arrCallBackArgs,
                          std::function<void()> dismissed) {
    std::unique_ptr<FileOptionPopup> made = m_container ? m_screens->createFileOption() : nullptr;
    if (!made)
        return false;
    FileOptionPopup* prompt = made.get();
    prompt->setPopupType(Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME);
    prompt->funcCallBack = std::move(funcCallBack);
    prompt->arrCallBackArgs = std::move(arrCallBackArgs);
    PopupSlot::Hooks hooks = answeringHooks(prompt, std::move(dismissed));
    m_popups->open(std::move(made), m_container, popupWidth(4), std::move(hooks));
    return true;
}

void Zorv::openExport() {
    std::unique_ptr<ZorvExportPopup> made = m_container ? m_screens->createExport() : nullptr;
    if (!made) {
        notice(MSG_NO_EXPORT);
        return;
    }
    // Built in a statement of its own because C++ leaves the order of argument evaluation open;
    // within the call below, made.get() might be read after "made" had given up its popup.
    PopupSlot::Hooks hooks = closingHooks(made.get());
    m_popups->open(std::move(made), m_container, panelWidth(), std::move(hooks));
}

void Zorv::openShare() {
    std::unique_ptr<ZorvSharePopup> made = m_container ? m_screens->createShare() : nullptr;
    if (!made) {
        notice(MSG_NO_SHARE);
        return;
    }
    PopupSlot::Hooks hooks = closingHooks(made.get());
    m_popups->open(std::move(made), m_container, panelWidth(), std::move(hooks));
}

void Zorv::closePopup() {
    m_popups->close();
}

// The type selects what an answer means, and "option" is the yes; a missing value counts as no.
// For the save question, yes passes the held action to the save flow and no runs it without
// saving. An unlisted type does nothing.
void Zorv::onPopupAnswer(const QString& type, const QVariantMap& data, const CallBack& callBack,
                         const QVariantList& args) {
    const bool option = data.value(QStringLiteral("option")).toBool();
    if (type == PopupCustomAlert::STR_TYPE_SAVE_DOC) {
        if (option)
            m_save->save(callBack, args);
        else if (callBack)
            callBack(args);
    } else if (type == PopupCustomAlert::STR_TYPE_INTERNATIONAL_LANG) {
        if (m_editor)
            option ? m_editor->swapFont() : m_editor->removeOtherLang();
    } else if (type == PopupCustomAlert::STR_TYPE_SESSION_ENDED ||
               type == PopupCustomAlert::STR_TYPE_SIGNED_IN_ELSEWHERE) {
        if (option)
            m_signIn->showLogin(true);
    } else if (type == PopupCustomAlert::STR_TYPE_APP_EXIT) {
        if (option)
            leave();
    } else if (type == Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME) {
        if (callBack)
            callBack(args);
    }
}

// ---- Closing the window ------------------------------------------------------

void Zorv::setExitHandler(std::function<void()> handler) {
    // Qt's quit asks every window to close, which comes back to closeRequested.
    m_exit = handler ? std::move(handler) : [] { QCoreApplication::quit(); };
}

// The flag must be set first: quitting asks the windows to close, and closeRequested then has to
// agree instead of asking about changes again.
void Zorv::leave() {
    m_leaving = true;
    m_exit();
}

// True lets the window close, false keeps it open. With unsaved changes the first request returns
// false and asks; the answer leads to leave, which sets m_leaving, and the close request that
// follows returns true.
bool Zorv::closeRequested() {
    if (m_leaving)
        return true;
    // A save under way ends first; its outcome decides what a new close does.
    if (m_save->isSaving())
        return false;
    if (!ZorvModel::instance().hasChanges)
        return true;
    checkSave([this](const QVariantList&) { leave(); });
    return false;
}

// ---- Back key --------------------------------------------------------------

bool Zorv::isAbove(const QGraphicsItem* a, const QGraphicsItem* b) const {
    // The null rules let closeOnEscape use this as a choice between two screens: with only the
    // registration screen it gives true, with only the sign-in screen false, and with both the
    // stacking order decides.
    if (!a || !m_container)
        return false;
    if (!b)
        return true;
    const QList<QGraphicsItem*> order = m_container->childItems();
    return order.indexOf(const_cast<QGraphicsItem*>(a)) >
           order.indexOf(const_cast<QGraphicsItem*>(b));
}

void Zorv::closeOnEscape() {
    // Under the busy overlay the user sees nothing to go back from: what
    // runs there (a save, an opening, a screen coming in) ends first. Only a
    // show still being prepared is left by Back, its one way out.
    if (isOverlayShown()) {
        if (m_play && m_overlay->message() == MSG_RENDERING && !m_popups->isOpen())
            m_play->closeHandler();
        return;
    }
    // The tests run from what lies on top to what lies beneath, and the first match takes the key:
    // a popup, then the sign-in screens, then the current view. Moving a branch changes which of
    // several open things Back closes.
    if (m_popups->closeOnEscape()) {
        // the popup rule wins
    } else if (m_login || m_register) {
        // The one on top: the registration screen stays beneath the sign-in
        // screen its arrow went back to.
        if (isAbove(m_register, m_login))
            m_register->goBack();
        else
            m_login->goBack();
    } else if (m_currentView == Constants::STR_VIEW_DOC_LIST && m_docList) {
        // Back on the list closes the list's own popup first; only a further press asks about
        // leaving the app.
        if (m_docList->hasPopUp())
            m_docList->closePopup();
        else
            openQuestion(PopupCustomAlert::STR_TYPE_APP_EXIT);
    } else if (m_currentView == Constants::STR_VIEW_HELP) {
        closeHelp();
    } else if (m_play) {
        m_play->closeHandler();
    } else if (m_currentView == Constants::STR_VIEW_THEME) {
        showEditor();
    } else if (m_currentView == Constants::STR_VIEW_EDITOR && m_editor && !m_editor->hasPopUp()) {
        checkSave([this](const QVariantList&) { showDocList(); });
    }
    // Reached after any of the branches above, though not under the busy overlay, which returned
    // earlier. A popup of the themes screen and an open help screen thus go along with whatever
    // Back has just closed.
    if (m_themes)
        m_themes->closePopup();
    if (m_help)
        destroyHelp();
}

} // namespace zorv
