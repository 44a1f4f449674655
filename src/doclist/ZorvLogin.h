#pragma once

#include "doclist/ZorvLoginScreen.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QPointer>

namespace zorv {

class Event;

// The password sign-in screen. The remembered account is written only after
// a successful sign-in; its password goes to the credential store alone.
class ZorvLogin : public ZorvLoginScreen {
    Q_OBJECT
public:
    explicit ZorvLogin(QGraphicsItem* parent = nullptr);
    ~ZorvLogin() override;

    void clear() override;

    // For tests and the shell's keyboard handling.
    SpriteTextFeild* emailField() const { return m_email; }
    SpriteTextFeild* passwordField() const { return m_password; }
    UIButton* loginButton() const { return m_login; }
    UIButton* skipButton() const { return m_skip; }
    UIButton* backButton() const { return m_back; }
    UIButton* registerButton() const { return m_register; }
    QList<UIButton*> providerButtons() const { return m_providers; }

    void startLogin();
    void skip();

protected:
    void sizeChanged() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    void build();
    void layout();
    bool hasKeyboard() const;
    void dispatch(const QString& type, const QVariantMap& data = {}, bool bubbles = false);
    void onLoginSuccess(Event& e);
    void onLoginFailure(Event& e);
    void stopWatchingLogin();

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
    bool m_cleared = false;
};

} // namespace zorv
