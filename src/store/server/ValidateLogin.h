#pragma once

#include <QDomElement>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zorv {

class DataController;
class UIEvent;

// Signs a user in to the document server, registers new accounts and signs
// out. Each sign-in fetches a one-time value and an RSA key and sends only the
// encrypted one-time pass. Events on this object, not bubbling:
// "loginSuccess" {userName, password, userId}, "loginFailure" {type, message},
// "logoutSuccess". Passwords live only in memory and in the credential store.
class ValidateLogin : public QObject {
    Q_OBJECT
    struct Lock {};

public:
    // In the data of "loginFailure": true when the server refused the user
    // name or password, false for a server or connection failure.
    inline static const QString KEY_CREDENTIALS_REFUSED = QStringLiteral("credentialsRefused");
    // Credential store entries of the stored account ("userData.xml") and of
    // the remembered account ("QZAIRStatus").
    inline static const QString STR_ACCOUNT_PASSWORD_ENTRY =
        QStringLiteral("userData.xml/password");
    inline static const QString STR_REMEMBERED_PASSWORD_ENTRY =
        QStringLiteral("QZAIRStatus/userPass");
    inline static const QString STR_REMEMBERED_NAME_KEY = QStringLiteral("userName");

    static ValidateLogin& instance();
    explicit ValidateLogin(Lock) {}

    bool isLoggedIn = false;
    bool webEnable = false;
    QString userName;
    QString password;

    // Answers at once when this very account is signed in already; otherwise
    // runs the key exchange and sign-in. The two flags change nothing.
    void loginUser(const QString& name, const QString& pass, bool remember = false,
                   bool encrypted = false);
    void registerUser(const QString& email, const QString& pass, bool remember = false,
                      bool encrypted = false);
    void logoutUser();

    // The stored account: "userData.xml" in the storage folder, its password
    // in the credential store.
    static QString storedAccountFile();
    static bool hasStoredAccount();
    static std::optional<QString> storedAccountPassword();
    // Writes ManageModel's user name and id and keeps the password; with no
    // user name the stored account is deleted instead.
    static void writeStoredAccount(const QString& pass);
    static void deleteStoredAccount();

    // The remembered account of the sign-in and registration screens.
    static void rememberAccount(const QString& name, const QString& pass);
    static QString rememberedUserName();
    static std::optional<QString> rememberedPassword();
    static bool hasRememberedAccount();
    static void forgetRememberedAccount();

    // Back to the state at start (a fresh run); drops a request in flight.
    void resetState();

private:
    void startExchange(bool registration);
    void keyResultHandler(UIEvent& event);
    void loginResultHandler(UIEvent& event);
    void registerResultHandler(UIEvent& event);
    void logoutResultHandler(UIEvent& event);
    void fail(const QVariantMap& result, bool withReply, bool refused);
    DataController* newController(void (ValidateLogin::*handler)(UIEvent&));
    void dropController();

    bool m_registering = false;
    QPointer<DataController> m_controller;
};

} // namespace zorv
