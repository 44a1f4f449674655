/*
 * Keeps the process's one store, chosen on first use unless setInstance came earlier, and the
 * listener that store classes call through reportDeclined.
 */
#include "platform/CredentialStore.h"

#include "platform/KeychainCredentialStore.h"
#include "platform/MemoryCredentialStore.h"

namespace zorv {

namespace {
std::unique_ptr<CredentialStore>& slot() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}
} // namespace

CredentialStore& CredentialStore::instance() {
    auto& s = slot();
    if (!s) {
        if (qgetenv("ZORV_CREDENTIALS") == "memory" || !KeychainCredentialStore::available())
            s = std::make_unique<MemoryCredentialStore>();
        else
            s = std::make_unique<KeychainCredentialStore>();
    }
    return *s;
}

// The old store is destroyed here, so no reference from instance() may be kept across the call;
// after a null store, the next instance() chooses again.
void CredentialStore::setInstance(std::unique_ptr<CredentialStore> store) {
    slot() = std::move(store);
}

namespace {
std::function<void()>& declinedListener() {
    static std::function<void()> listener;
    return listener;
}
} // namespace

void CredentialStore::setDeclinedListener(std::function<void()> listener) {
    declinedListener() = std::move(listener);
}

void CredentialStore::reportDeclined() {
    if (const auto& listener = declinedListener())
        listener();
}

} // namespace zorv
