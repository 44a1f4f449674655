#pragma once

#include "platform/CredentialStore.h"

namespace zorv {

// The system keychain through QtKeychain (Secret Service on Linux). Each call
// waits for its job, so callers stay simple; the jobs are short.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("zorv"));
    bool write(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool remove(const QString& key) override;
    static bool available();

private:
    QString m_service;
};

} // namespace zorv
