#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace zorv {

// The system keychain's side of the credential store. It lives in the
// "keychain" module (QtKeychain and the Secret Service stack below it),
// loaded the first time a secret is read or written; it knows none of our
// code, so everything here is inline.
class KeychainAccess {
public:
    // Declined: the user cancelled the keychain's question (to unlock or make it).
    enum class Status { Found, NotFound, Failed, Declined };
    // status, the secret (when found), the keychain's message (when failed).
    using Done = std::function<void(Status, const QString&, const QString&)>;

    virtual ~KeychainAccess() = default;
    // Each job answers on the event loop, never from within the call, and
    // not at all once `context` is gone.
    virtual void read(const QString& service, const QString& key, QObject* context, Done done) = 0;
    virtual void write(const QString& service, const QString& key, const QString& secret,
                       QObject* context, Done done) = 0;
    virtual void remove(const QString& service, const QString& key, QObject* context,
                        Done done) = 0;
};

// The module's one entry point: the access of the run.
using KeychainAccessOfRun = KeychainAccess* (*)();
inline constexpr const char* kKeychainModule = "keychain";
inline constexpr const char* kKeychainAccessOfRun = "zorv_keychain_access";

} // namespace zorv
