/*
 * Each operation acts directly on the hash, so write and remove report success every time, even
 * when the key to remove was not there.
 */
#include "platform/MemoryCredentialStore.h"

namespace zorv {

bool MemoryCredentialStore::write(const QString& key, const QString& secret) {
    m_values.insert(key, secret);
    return true;
}

std::optional<QString> MemoryCredentialStore::read(const QString& key) {
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool MemoryCredentialStore::remove(const QString& key) {
    m_values.remove(key);
    return true;
}

} // namespace zorv
