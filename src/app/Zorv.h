#pragma once

#include "doclist/ZorvDocListScreen.h"
#include "doclist/ZorvHelpScreen.h"
#include "doclist/ZorvLoginScreen.h"
#include "doclist/ZorvRegisterScreen.h"
#include "editor/ZorvEditorScreen.h"
#include "model/Constants.h"
#include "model/ViewName.h"
#include "platform/EventName.h"
#include "player/ZorvPlayScreen.h"
#include "themes/ZorvThemesScreen.h"
#include "ui/ProgressBar.h"
#include "ui/UIView.h"
#include "ui/panels/CallBack.h"

#include <QGraphicsObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace zorv {

class Event;
class OpenFlow;
class PopupSlot;
class SaveFlow;
class ScreenFactory;
class ShellStore;
class SignInFlow;
class StartUpFlow;
class ThemeCatalogueRequest;

// The main view controller: owns every full-screen view, the one popup slot
// and the busy overlay, switches screens by view name, applies the Back key
// rules and lays everything out. Screens never call it: it listens on each
// screen it makes ("viewChangeHandler", "progressBarUpdate" and the screen's
// own events) and calls their operations downward. Start-up, sign-in, the
// theme catalogue, open and save are flows of their own that it holds.
class Zorv : public QObject {
    Q_OBJECT
public:
    using StoreMaker = std::function<std::unique_ptr<ShellStore>()>;

    inline static const QString MSG_LOADING = QStringLiteral("Loading..");
    inline static const QString MSG_LOADING_THEMES = QStringLiteral("Loading themes");
    inline static const QString MSG_RENDERING = QStringLiteral("Rendering..");
    inline static const QString MSG_OPENING = QStringLiteral("Opening...");
    inline static const QString MSG_SAVING = QStringLiteral("Saving...");

    // The system keychain was declined: signed in, nothing kept.
    inline static const QString MSG_KEYCHAIN_DECLINED =
        QStringLiteral("Your password is not kept: you stay signed in until Zorv closes");

    // Notices for screens this build does not have yet.
    inline static const QString MSG_NO_DOC_LIST =
        QStringLiteral("The document list is not available yet");
    inline static const QString MSG_NO_EDITOR = QStringLiteral("The editor is not available yet");
    inline static const QString MSG_NO_THEMES =
        QStringLiteral("The themes screen is not available yet");
    inline static const QString MSG_NO_PLAY = QStringLiteral("Presenting is not available yet");
    inline static const QString MSG_NO_HELP = QStringLiteral("Help is not available yet");
    inline static const QString MSG_NO_LOGIN = QStringLiteral("Sign-in is not available yet");
    inline static const QString MSG_NO_EXPORT = QStringLiteral("Export is not available yet");
    inline static const QString MSG_NO_SHARE = QStringLiteral("Sharing is not available yet");
    inline static const QString MSG_NO_NAME_PROMPT =
        QStringLiteral("Naming a presentation is not available yet");

    // The application view holds the screen container; screens come from the
    // factory (default: the app's own) and the store from the maker (default:
    // the app's document store).
    explicit Zorv(QGraphicsObject* application, std::unique_ptr<ScreenFactory> screens = {},
                  StoreMaker makeStore = {});
    ~Zorv() override;

    // ---- Called by the application object ------------------------------
    void init();
    void resize(double width, double height);
    void resizePopup();
    void closeOnEscape();
    void closePopup();
    // The window is to close: true when nothing is unsaved. Otherwise false,
    // and the "saveDoc" question decides: the app exits after a save that
    // succeeded or on No, and stays when the question is dismissed or the
    // save fails.
    bool closeRequested();
    // The view the shell stands on, as the request that brought it there
    // named it: a name the app does not know is kept too, and no Back rule
    // applies to it.
    QString currentView() const { return m_currentView; }

    // ---- Shared with the flows -----------------------------------------
    void applyLocalization();
    // The theme catalogue step, which ends with the document list.
    void loadThemes();
    // Closes the popup slot and hides the overlay; a server failure shows
    // "serverfailure", a failed connection "nointernetconnection", a session
    // the server refused "sessionended".
    void checkValidateResponse(const std::optional<QVariantMap>& result = std::nullopt);

    void showOverlay(const QString& message = MSG_LOADING, CallBack work = {},
                     QVariantList args = {});
    void hideOverlay();
    bool isOverlayShown() const;
    bool hasQueuedWork() const { return bool(m_queued); }

    void showDocList();
    void showEditor();
    // The overlay "Loading themes", then the themes screen.
    void requestThemes();
    void showThemes();
    void showPlay();
    void returnToPrevious();
    void showHelp(int index, bool navblock, const QString& align);
    // Help goes and the screen beneath it is current again.
    void closeHelp();
    // Fades the presenting screen out and destroys it.
    void removePlay();
    // Runs the action at once, or after the "saveDoc" question when there are
    // unsaved changes.
    void checkSave(CallBack action, QVariantList args = {});
    // The yes/no question of the type in the popup slot.
    // dismissed runs when it goes without an answer (a press outside, Back).
    void openQuestion(const QString& type, CallBack funcCallBack = {},
                      QVariantList arrCallBackArgs = {}, std::function<void()> dismissed = {});
    // The name prompt "createWithName"; false when the app has none.
    bool openNamePrompt(CallBack funcCallBack, QVariantList arrCallBackArgs,
                        std::function<void()> dismissed);
    void openExport();
    void openShare();
    // The notice of the key; message, when given, in place of the key's text.
    void notice(const QString& key, const QString& message = {});

    // ---- Screens and state ---------------------------------------------
    ScreenFactory& screens() { return *m_screens; }
    ShellStore* store() const { return m_store.get(); }
    UIView* screenContainer() const;
    QGraphicsObject* application() const { return m_application; }
    ZorvDocListScreen* docList() const;
    ZorvEditorScreen* editor() const;
    ZorvThemesScreen* themes() const;
    ZorvPlayScreen* play() const;
    ZorvHelpScreen* help() const;
    ZorvLoginScreen* login() const;
    ZorvRegisterScreen* registerScreen() const;
    ProgressBar* progressBar() const;
    PopupSlot& popupSlot() { return *m_popups; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    ViewName previousScreen() const { return m_previousScreen; }
    void setPreviousScreen(const ViewName& name) { m_previousScreen = name; }
    void setCurrentView(const QString& name) { m_currentView = name; }

    // What leaving the app does once the user chose to (Yes on the exit
    // question, Don't save or a save that succeeded on the window's close);
    // empty: the application quits.
    void setExitHandler(std::function<void()> handler);

    SignInFlow& signIn() { return *m_signIn; }
    SaveFlow& saveFlow() { return *m_save; }
    OpenFlow& openFlow() { return *m_open; }
    StartUpFlow& startUp() { return *m_startUp; }

    // Places a screen in the container, directly beneath the overlay when one is shown.
    void addScreen(std::unique_ptr<UIView> screen);
    void listen(QObject* target, const EventName& type, std::function<void(Event&)> handler);

    // Destroying a screen: the shell's listeners off, clear(), out of the container.
    void destroyDocList();
    void destroyEditor();
    void destroyThemes();
    void destroyPlay();
    void destroyHelp();
    void destroyLogin();
    void destroyRegister();
    // Fades the sign-in and the registration screens out, then destroys them.
    void removeLoginScreen();
    void removeRegisterScreen();
    // The sign-in flow makes these two screens; the shell holds them.
    void setLoginScreen(ZorvLoginScreen* screen);
    void setRegisterScreen(ZorvRegisterScreen* screen);

    // "viewChangeHandler" and "progressBarUpdate" from any screen or popup.
    void handleViewChange(Event& e);
    void handleProgress(Event& e);

signals:
    // A presenting screen came (true) or went (false).
    void presentingChanged(bool presenting);

private:
    void onPopupAnswer(const QString& type, const QVariantMap& data, const CallBack& callBack,
                       const QVariantList& args);
    void bringInDocList(bool afterEditor);
    void docListEntered();
    void editorCreated();
    void themesListed();
    void hideThemes();
    void swapAboveEditor();
    void layoutScreens();
    void paintBackground();
    double popupWidth(int k) const;
    // The width of the question, export and share popups.
    double panelWidth() const;
    void runQueued();
    // a is shown above b among the screens (true when only a is there).
    bool isAbove(const QGraphicsItem* a, const QGraphicsItem* b) const;
    // The user chose to leave: a close that follows is let through, so the
    // quit does not end in the save question again.
    void leave();
    void listenToScreen(QObject* screen, const QList<EventName>& types);

    QPointer<QGraphicsObject> m_application;
    std::unique_ptr<ScreenFactory> m_screens;
    StoreMaker m_makeStore;
    std::unique_ptr<ShellStore> m_store;
    QPointer<UIView> m_container;

    QPointer<ZorvDocListScreen> m_docList;
    QPointer<ZorvEditorScreen> m_editor;
    QPointer<ZorvThemesScreen> m_themes;
    QPointer<ZorvPlayScreen> m_play;
    QPointer<ZorvHelpScreen> m_help;
    QPointer<ZorvLoginScreen> m_login;
    QPointer<ZorvRegisterScreen> m_register;

    QPointer<ProgressBar> m_overlay;
    CallBack m_queued;
    QString m_pendingNotice;
    QString m_pendingMessage;
    QVariantList m_queuedArgs;

    QString m_currentView;
    QString m_viewUnderHelp;
    ViewName m_previousScreen = Constants::STR_VIEW_EDITOR;
    double m_width = 0;
    double m_height = 0;
    std::function<void()> m_exit;
    bool m_leaving = false;

    std::unique_ptr<PopupSlot> m_popups;
    std::unique_ptr<StartUpFlow> m_startUp;
    std::unique_ptr<SignInFlow> m_signIn;
    std::unique_ptr<ThemeCatalogueRequest> m_catalogue;
    std::unique_ptr<OpenFlow> m_open;
    std::unique_ptr<SaveFlow> m_save;
};

} // namespace zorv
