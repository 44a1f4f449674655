#pragma once

#include "doclist/SocialSignIn.h"
#include "doclist/ZorvLoginScreen.h"
#include "platform/EventName.h"
#include "ui/ProgressBar.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QPointer>

namespace zorv {

class Event;

// The sign-in screen: the password sign-in, whose account is remembered only
// after it succeeded (its password in the credential store alone), and the
// social sign-in through the provider buttons, which remembers nothing.
class ZorvLogin : public ZorvLoginScreen {
    Q_OBJECT
public:
    explicit ZorvLogin(QGraphicsItem* parent = nullptr);
    ~ZorvLogin() override;

    void clear() override;
    void goBack() override;

    // For tests and the shell's keyboard handling.
    SpriteTextFeild* emailField() const { return m_email; }
    SpriteTextFeild* passwordField() const { return m_password; }
    UIButton* loginButton() const { return m_login; }
    UIButton* skipButton() const { return m_skip; }
    UIButton* backButton() const { return m_back; }
    UIButton* registerButton() const { return m_register; }
    QList<UIButton*> providerButtons() const { return m_providers; }
    SocialSignIn* social() const { return m_social; }
    // The small busy indicator of the social sign-in, while it is shown.
    ProgressBar* busyIndicator() const { return m_busy; }

    // The sign-in button's one label, before and after a failed attempt.
    inline static const QString LABEL_LOGIN = QStringLiteral("Login");
    inline static const QString MSG_NO_SOCIAL =
        QStringLiteral("Social sign-in is not available on this device");

    void startLogin();
    void skip();
    void startSocial(int provider);

protected:
    void sizeChanged() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    void build();
    void layout();
    bool hasKeyboard() const;
    void dispatch(const EventName& type, const QVariantMap& data = {}, bool bubbles = false);
    void onLoginSuccess(Event& e);
    void onLoginFailure(Event& e);
    void stopWatchingLogin();
    void showBusy(bool show);
    QRectF webViewPort() const;

    QPointer<UIButton> m_back;
    QPointer<UILabel> m_product;
    QPointer<UIButton> m_skip;
    QPointer<UILabel> m_title;
    QPointer<SpriteTextFeild> m_email;
    QPointer<SpriteTextFeild> m_password;
    QPointer<UIButton> m_login;
    QPointer<UILabel> m_caption;
    QList<UIButton*> m_providers;
    QPointer<UIButton> m_register;
    QPointer<SocialSignIn> m_social;
    QPointer<ProgressBar> m_busy;
    bool m_cleared = false;
};

} // namespace zorv
