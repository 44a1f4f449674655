#pragma once

#include "platform/CredentialStore.h"
#include "platform/KeychainJobQueue.h"

#include <QHash>
#include <QObject>

namespace zorv {

class KeychainAccess;

// The system keychain (Secret Service on Linux), without ever waiting for
// it: preload reads the secrets the app needs with the keychain's
// asynchronous jobs; read answers from what was read or written since;
// write and remove take effect for read at once and reach the keychain
// through jobs of their own, one at a time. A key that was never preloaded or
// written reads as none. Once the user declines the keychain's question,
// nothing more goes to it in the run (the secrets stay readable from memory)
// and the decline is reported.
//
// The keychain's libraries are loaded on first use only. A list of the keys
// that hold a secret (names only, in the key-value store) tells preload
// which to read, so a run with nothing stored loads no keychain at all.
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
    // The key-value store of the names of the keys that hold a secret.
    static QString keyListStore(const QString& service);

private:
    KeychainAccess* access();
    void noteStored(const QString& key, bool stored);

    QString m_service;
    QHash<QString, std::optional<QString>> m_known;
    KeychainJobQueue m_queue; // writes and removes, one at a time
    QObject m_jobs;           // parent of the running jobs' connections
};

} // namespace zorv
