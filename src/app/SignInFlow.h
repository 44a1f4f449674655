#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace zorv {

class Event;
class UIView;
class Zorv;

// The shell's side of signing in and out: the sign-in request (offline: a
// notice and the document list; a remembered account: a silent sign-in;
// otherwise the sign-in screen), the registration screen, and what follows a
// sign-in, a closed sign-in screen and a sign-out (the theme catalogue step).
class SignInFlow : public QObject {
    Q_OBJECT
public:
    explicit SignInFlow(Zorv& shell);
    ~SignInFlow() override;

    // byUser: asked for from a screen ("loginView"), not by start-up.
    void showLogin(bool byUser);
    void showRegister();
    // "logoutSuccess" from the document list.
    void signedOut();
    bool silentSignInRunning() const { return m_silent; }

private:
    void openLoginScreen(bool byUser);
    void bringIn(std::unique_ptr<UIView> screen);
    void listenScreen(UIView* screen);
    void startSilentSignIn(const QString& password);
    void onSilentSuccess(Event& e);
    void onSilentFailure(Event& e);
    void stopSilent();
    void succeeded();
    void failed(const Event& e, bool silent);
    void closed();

    Zorv& m_shell;
    bool m_silent = false;
};

} // namespace zorv
