#pragma once

#include "platform/CredentialStore.h"
#include "platform/KeychainJobQueue.h"

#include <QHash>
#include <QObject>

namespace zorv {

// The system keychain through QtKeychain (Secret Service on Linux), without
// ever waiting for it: preload reads the secrets the app needs with the
// keychain's asynchronous jobs; read answers from what was read or written
// since; write and remove take effect for read at once and reach the
// keychain through jobs of their own. A key that was never preloaded or
// written reads as none. Writes and removes reach the keychain one at a time;
// once the user declines its question, nothing more goes to it in the run
// (the secrets stay readable from memory) and the decline is reported.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("zorv"));
    ~KeychainCredentialStore() override;
    bool write(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool remove(const QString& key) override;
    // done also runs when the keychain has not answered within kPreloadLimitMs
    // (a locked keychain that asks the user): the keys not read count as none.
    void preload(const QStringList& keys, std::function<void()> done) override;
    static bool available();

    static constexpr double kPreloadLimitMs = 15000;

private:
    QString m_service;
    QHash<QString, std::optional<QString>> m_known;
    KeychainJobQueue m_queue; // writes and removes, one at a time
    QObject m_jobs;           // parent of the running jobs' connections
};

} // namespace zorv
