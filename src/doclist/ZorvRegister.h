#pragma once

#include "doclist/ZorvRegisterScreen.h"
#include "platform/EventName.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QPointer>

namespace zorv {

class Event;

// The registration screen: checks the fields, registers, then signs in.
class ZorvRegister : public ZorvRegisterScreen {
    Q_OBJECT
public:
    explicit ZorvRegister(QGraphicsItem* parent = nullptr);
    ~ZorvRegister() override;

    void clear() override;
    void goBack() override;

    // The e-mail rule, decided in one pass over the text.
    static bool isValidEmail(const QString& text);
    // The notice key of the first failing check, or empty when all pass.
    static QString firstFailedCheck(const QString& email, const QString& pass,
                                    const QString& retyped);

    SpriteTextFeild* emailField() const { return m_email; }
    SpriteTextFeild* passwordField() const { return m_password; }
    SpriteTextFeild* retypeField() const { return m_retype; }
    UIButton* registerButton() const { return m_register; }
    UIButton* backButton() const { return m_back; }

    void startRegistration();

protected:
    void sizeChanged() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    void layout();
    bool hasKeyboard() const;
    void dispatch(const EventName& type, const QVariantMap& data = {}, bool bubbles = false);
    void onLoginSuccess(Event& e);
    void onLoginFailure(Event& e);
    void stopWatchingLogin();
    void setReady(bool ready);

    QPointer<UIButton> m_back;
    QPointer<UILabel> m_product;
    QPointer<UILabel> m_title;
    QPointer<SpriteTextFeild> m_email;
    QPointer<SpriteTextFeild> m_password;
    QPointer<SpriteTextFeild> m_retype;
    QPointer<UIButton> m_register;
    bool m_cleared = false;
};

} // namespace zorv
