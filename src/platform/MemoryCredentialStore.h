/*
 * Keeps secrets in a hash owned by the object, so each instance starts empty and its contents go
 * when it does.
 */
#pragma once

#include "platform/CredentialStore.h"

#include <QHash>

namespace zorv {

class MemoryCredentialStore : public CredentialStore {
public:
    bool write(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool remove(const QString& key) override;
    int count() const { return int(m_values.size()); }

private:
    QHash<QString, QString> m_values;
};

} // namespace zorv
