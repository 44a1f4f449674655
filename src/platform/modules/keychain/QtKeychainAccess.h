/*
 * Declares the overrides that read, write and remove a secret under a service and key; the outcome
 * comes through the Done callback, not a return value.
 */
#pragma once

#include "platform/KeychainAccess.h"

namespace zorv {

// The keychain through QtKeychain's asynchronous jobs.
class QtKeychainAccess : public KeychainAccess {
public:
    void read(const QString& service, const QString& key, QObject* context, Done done) override;
    void write(const QString& service, const QString& key, const QString& secret, QObject* context,
               Done done) override;
    void remove(const QString& service, const QString& key, QObject* context, Done done) override;
};

} // namespace zorv
