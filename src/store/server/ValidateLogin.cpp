/*
 * Carries sign-in, registration and sign-out to the server as chains of requests, and keeps the
 * account on disk and in the credential store. Sign-in and registration both start in
 * startExchange(): keyResultHandler() turns the key reply into an encrypted pass and sends the
 * login or register request according to m_registering. A successful registration goes on to a
 * normal sign-in, and failures of these chains end in fail(). The chains share m_controller, so a
 * new request replaces the one in flight, and they read userName and password, which must be set
 * before the exchange starts.
 */
#include "store/server/ValidateLogin.h"

#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/QZConstants.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/AtomicFile.h"
#include "platform/CredentialStore.h"
#include "platform/EventDispatcher.h"
#include "platform/KeyValueStore.h"
#include "platform/Xml.h"
#include "store/StoreLog.h"
#include "store/server/DataController.h"
#include "store/server/SessionConstants.h"
#include "store/server/ValidateResponse.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>

namespace zorv {

// The application object owns the instance. The QPointer turns null when that object deletes it,
// so a call under a later application object builds a new one instead of returning a dangling
// reference.
ValidateLogin& ValidateLogin::instance() {
    static QPointer<ValidateLogin> login;
    if (!login) {
        login = new ValidateLogin(Lock{});
        login->setParent(QCoreApplication::instance());
    }
    return *login;
}

// Clears the state in memory alone: the stored and remembered accounts stay, so a fresh run can
// still find them.
void ValidateLogin::resetState() {
    dropController();
    isLoggedIn = false;
    webEnable = false;
    userName.clear();
    password.clear();
    m_registering = false;
}

// ---- the exchange -------------------------------------------------------

namespace {
// Only the server's own refusal speaks about the credentials; a lost
// connection, an unreadable answer or a session matter says nothing about
// them, so the stored account stays for the next start.
bool refusesCredentials(const QVariantMap& result) {
    // Faults built without a parsed reply, such as those of transportFailure(), have no xmlResult.
    if (!result.contains(ValidateResponse::KEY_XML_RESULT))
        return false;
    // A reply with a success status has no type and passes both comparisons, so a registration
    // turned down that way counts as a refusal, as does a constraint violation.
    const QString type = result.value(ValidateResponse::KEY_TYPE).toString();
    return type != ValidateResponse::STR_SESSION_TIME_OUT &&
           type != ValidateResponse::STR_DUPLICATE_LOGIN;
}
} // namespace

void ValidateLogin::loginUser(const QString& name, const QString& pass, bool, bool) {
    // Only the account that is signed in may skip the exchange: any other
    // name or password is checked by the server.
    if (isLoggedIn && name == userName && pass == password) {
        UIEvent success(QZEventConstants::EVENT_LOGIN_SUCCESS, false, false,
                        {{QStringLiteral("userName"), userName},
                         {QStringLiteral("password"), password},
                         {QStringLiteral("userId"), ManageModel::instance().strUserId.value()}});
        EventDispatcher::instance().dispatchEvent(this, success);
        return;
    }
    userName = name;
    password = pass;
    startExchange(false);
}

void ValidateLogin::registerUser(const QString& email, const QString& pass, bool, bool) {
    isLoggedIn = false;
    userName = email;
    password = pass;
    startExchange(true);
}

// Drops the current controller and its listeners first, so a late answer to an earlier request
// cannot reach a handler. The caller sends on the returned controller.
DataController* ValidateLogin::newController(void (ValidateLogin::*handler)(UIEvent&)) {
    dropController();
    m_controller = new DataController(this);
    EventDispatcher::instance().addEventListener(m_controller.data(),
                                                 QZEventConstants::EVENT_REQ_RESULT, this, handler);
    return m_controller;
}

// Does nothing without a controller, so a handler can call it and then newController(), which
// calls it again. deleteLater() is needed because handlers get here while the controller is still
// dispatching its result.
void ValidateLogin::dropController() {
    if (!m_controller)
        return;
    m_controller->cancel();
    EventDispatcher::instance().removeAllListenersOn(m_controller.data());
    m_controller->deleteLater();
    m_controller = nullptr;
}

void ValidateLogin::startExchange(bool registration) {
    m_registering = registration;
    newController(&ValidateLogin::keyResultHandler)
        ->send(DataController::address(ManageConstants::STR_URL_AUTHKEY,
                                       {{QStringLiteral("cet"), DataController::timeStampText()}}));
}

void ValidateLogin::keyResultHandler(UIEvent& event) {
    const QVariantMap result = event.data;
    dropController();
    if (!ValidateResponse::isSuccess(result)) {
        // A failed key request says nothing about the password, so the stored account is kept.
        fail(result, false, false);
        return;
    }
    const QDomElement reply = ValidateResponse::xmlResult(result);
    const QString n = Xml::child(reply, QStringLiteral("n")).text();
    // Both requests below carry the result of encPass() together with the n it was made from, not
    // the plain password.
    const QString pass =
        ManageModel::encPass(n, password, userName, Xml::child(reply, QStringLiteral("pm")).text(),
                             Xml::child(reply, QStringLiteral("pe")).text());
    if (n.isEmpty() || pass.isEmpty()) {
        // No usable key: nothing is sent, and the account is not in question.
        qCDebug(lcStore) << "sign-in: the key reply holds no usable key";
        fail(ValidateResponse::fault(ValidateResponse::STR_SERVER_FAILURE,
                                     SessionConstants::STR_MSG_CHECK_SERVER_CONNECTION),
             false, false);
        return;
    }
    const QString appType = ManageModel::instance().strAppType;
    if (m_registering) {
        newController(&ValidateLogin::registerResultHandler)
            ->send(DataController::address(ManageConstants::STR_URL_REGISTER_REQUEST,
                                           {{QStringLiteral("email"), userName},
                                            {QStringLiteral("pass"), pass},
                                            {QStringLiteral("n"), n},
                                            {QStringLiteral("mobileApp"), QStringLiteral("true")},
                                            {QStringLiteral("loginApp"), appType}}));
    } else {
        // No name field goes along here; userName takes part through encPass(), whereas
        // registration also sends it as email.
        newController(&ValidateLogin::loginResultHandler)
            ->send(DataController::address(ManageConstants::STR_URL_USER_LOGIN,
                                           {{QStringLiteral("pass"), pass},
                                            {QStringLiteral("n"), n},
                                            {QStringLiteral("mobileApp"), QStringLiteral("true")},
                                            {QStringLiteral("loginApp"), appType}}));
    }
}

void ValidateLogin::loginResultHandler(UIEvent& event) {
    const QVariantMap result = event.data;
    dropController();
    if (!ValidateResponse::isSuccess(result)) {
        fail(result, true, refusesCredentials(result));
        return;
    }
    const QDomElement reply = ValidateResponse::xmlResult(result);
    auto& model = ManageModel::instance();
    isLoggedIn = true;
    webEnable = true;
    m_registering = false;
    // The model must hold the name and id before writeStoredAccount() runs, because that reads
    // both from there and not from this object.
    model.strUserName = userName;
    model.strUserId = Xml::child(reply, QStringLiteral("user")).attribute(QStringLiteral("id"));
    model.strSessionId = Xml::child(reply, QStringLiteral("authKey")).text();
    writeStoredAccount(password);
    UIEvent success(QZEventConstants::EVENT_LOGIN_SUCCESS, false, false,
                    {{QStringLiteral("userName"), userName},
                     {QStringLiteral("password"), password},
                     {QStringLiteral("userId"), model.strUserId.value()}});
    EventDispatcher::instance().dispatchEvent(this, success);
}

void ValidateLogin::registerResultHandler(UIEvent& event) {
    const QVariantMap result = event.data;
    dropController();
    m_registering = false;
    isLoggedIn = false;
    const QString message =
        Xml::child(ValidateResponse::xmlResult(result), QStringLiteral("message")).text();
    // A success status is not enough; the message must match too. Then a second exchange fetches a
    // new key reply and signs in with the userName and password kept from registerUser(), so
    // listeners hear of the registration through that sign-in's event.
    if (ValidateResponse::isSuccess(result) && message == QZConstants::REGISTER_SUCCESS_MESSAGE) {
        startExchange(false);
        return;
    }
    fail(result, true, refusesCredentials(result));
}

// Builds the failure data from two layouts of the reply. A msg attribute on the root replaces the
// whole result: a reply with msg "Locked" and type sessionTimeOut is reported as type Failure with
// message "Locked" and without xmlResult. Otherwise the result is kept, and a message child that
// is not empty overrides its message. Callers work out refused from the untouched result, because
// the type may be lost here.
void ValidateLogin::fail(const QVariantMap& result, bool withReply, bool refused) {
    const QDomElement root = withReply ? ValidateResponse::xmlResult(result) : QDomElement();
    const QString msg = root.attribute(QStringLiteral("msg"));
    const QString message = Xml::child(root, QStringLiteral("message")).text();
    QVariantMap data;
    if (!msg.isEmpty()) {
        data = {{ValidateResponse::KEY_RESULT, ManageConstants::STR_FAULT},
                {ValidateResponse::KEY_TYPE, QStringLiteral("Failure")},
                {ValidateResponse::KEY_MESSAGE, msg}};
    } else {
        data = result;
        if (!message.isEmpty())
            data.insert(ValidateResponse::KEY_MESSAGE, message);
    }
    // A refused registration may come with a success status: still a failure.
    data.insert(ValidateResponse::KEY_RESULT, ManageConstants::STR_FAULT);
    data.insert(KEY_CREDENTIALS_REFUSED, refused);

    m_registering = false;
    isLoggedIn = false;
    // Deleted before the event goes out, so a listener that asks hasStoredAccount() sees the
    // outcome.
    if (refused)
        deleteStoredAccount();
    UIEvent failure(QZEventConstants::EVENT_LOGIN_FAILURE, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, failure);
}

// ---- sign-out -----------------------------------------------------------

void ValidateLogin::logoutUser() {
    // The local sign-out comes first and does not wait for the server, so it holds even if the
    // request then fails. With isLoggedIn false, loginUser() has to run the exchange again, also
    // for the same name and password.
    dropController();
    forgetRememberedAccount();
    ManageModel::instance().signOut();
    isLoggedIn = false;
    webEnable = false;
    deleteStoredAccount();
    newController(&ValidateLogin::logoutResultHandler)
        ->send(DataController::address(ManageConstants::STR_URL_USER_LOGOUT,
                                       {{QStringLiteral("v"), DataController::timeStampText()}}));
}

// The answer is not looked at: a fault ends in logoutSuccess too, since the local state was
// cleared before the request went out.
void ValidateLogin::logoutResultHandler(UIEvent&) {
    dropController();
    isLoggedIn = false;
    UIEvent done(QZEventConstants::EVENT_LOGOUT_SUCCESS);
    EventDispatcher::instance().dispatchEvent(this, done);
}

// ---- the stored account -------------------------------------------------

QString ValidateLogin::storedAccountFile() {
    return ManageModel::instance().appStorageDirectory.path() + QLatin1Char('/') +
           ManageConstants::FILE_USER_INFO;
}

// Checks the file alone; storedAccountPassword() can still come back without a value, so callers
// need to handle that too.
bool ValidateLogin::hasStoredAccount() {
    return QFile::exists(storedAccountFile());
}

std::optional<QString> ValidateLogin::storedAccountPassword() {
    return CredentialStore::instance().read(STR_ACCOUNT_PASSWORD_ENTRY);
}

void ValidateLogin::writeStoredAccount(const QString& pass) {
    const auto& model = ManageModel::instance();
    if (model.strUserName.isEmpty()) {
        deleteStoredAccount();
        return;
    }
    // Reads the file first so that children other than those changed below survive the rewrite.
    auto parsed = Xml::parseFile(storedAccountFile(), false);
    QDomDocument doc = parsed.value();
    QDomElement root = parsed.value().documentElement();
    // Without a usable root a new tree starts. doc is replaced together with root, because
    // setChild creates its elements from doc.
    if (!parsed.ok() || root.isNull()) {
        doc = QDomDocument();
        root = doc.createElement(QStringLiteral("userInfo"));
        doc.appendChild(root);
    }
    const auto setChild = [&](const QString& name, const QString& text) {
        QDomElement child = Xml::child(root, name);
        if (child.isNull()) {
            child = doc.createElement(name);
            root.appendChild(child);
        }
        // Old content is removed first, or a name changed from ann to bob would read annbob.
        while (child.hasChildNodes())
            child.removeChild(child.firstChild());
        child.appendChild(doc.createTextNode(text));
    };
    setChild(ManageConstants::STR_USERINFO_NAME, model.strUserName);
    setChild(ManageConstants::STR_USERINFO_USERID, model.strUserId);
    // The password belongs in the credential store only, also when an older
    // file carried one.
    for (QDomElement old = Xml::child(root, ManageConstants::STR_USERINFO_PWD); !old.isNull();
         old = Xml::child(root, ManageConstants::STR_USERINFO_PWD))
        root.removeChild(old);

    // The file goes before the password: if it cannot be written, the credential store keeps its
    // old entry, and the new password is not paired with an old name.
    const Result<void> written = AtomicFile::write(storedAccountFile(), Xml::toCompactBytes(root));
    if (written.failed()) {
        qCDebug(lcStore).noquote()
            << "sign-in: the stored account could not be written -" << written.error();
        return;
    }
    CredentialStore::instance().write(STR_ACCOUNT_PASSWORD_ENTRY, pass);
}

void ValidateLogin::deleteStoredAccount() {
    QFile::remove(storedAccountFile());
    CredentialStore::instance().remove(STR_ACCOUNT_PASSWORD_ENTRY);
}

// ---- the remembered account ---------------------------------------------

void ValidateLogin::rememberAccount(const QString& name, const QString& pass) {
    KeyValueStore store(ManageConstants::SO_USER_DATA);
    store.setValue(STR_REMEMBERED_NAME_KEY, name);
    store.flush();
    CredentialStore::instance().write(STR_REMEMBERED_PASSWORD_ENTRY, pass);
}

QString ValidateLogin::rememberedUserName() {
    return KeyValueStore(ManageConstants::SO_USER_DATA).value(STR_REMEMBERED_NAME_KEY).toString();
}

std::optional<QString> ValidateLogin::rememberedPassword() {
    return CredentialStore::instance().read(STR_REMEMBERED_PASSWORD_ENTRY);
}

// Counts data under whatever key, not just the name, which is why forgetRememberedAccount() clears
// the whole store instead of removing one value.
bool ValidateLogin::hasRememberedAccount() {
    return !KeyValueStore(ManageConstants::SO_USER_DATA).data().isEmpty();
}

void ValidateLogin::forgetRememberedAccount() {
    KeyValueStore store(ManageConstants::SO_USER_DATA);
    store.clear();
    store.flush();
    CredentialStore::instance().remove(STR_REMEMBERED_PASSWORD_ENTRY);
}

} // namespace zorv
