#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zorv {

// The protected store for secrets (passwords, tokens). Keys are plain names
// ("userData.password"); values never touch a file of ours.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool remove(const QString& key) = 0;

    // Makes the secrets of these keys readable without waiting, then calls
    // done (at once where reads never wait). The app does it before its
    // start-up chain begins, so no read ever waits inside the chain.
    virtual void preload(const QStringList& keys, std::function<void()> done) {
        Q_UNUSED(keys);
        done();
    }

    // The store of the run: the system keychain, or an in-memory store when
    // ZORV_CREDENTIALS=memory (tests) or no keychain was built in.
    static CredentialStore& instance();
    static void setInstance(std::unique_ptr<CredentialStore> store);

    // Told once a run when the user declines the store (cancels the
    // system's question to unlock or make it): from then on the secrets of
    // the run stay in memory only and the question is not asked again.
    static void setDeclinedListener(std::function<void()> listener);

protected:
    static void reportDeclined();
};

} // namespace zorv
