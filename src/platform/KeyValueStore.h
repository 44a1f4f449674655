#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zorv {

// A per-app key-value store, one JSON file per store name in the storage
// folder. Never holds secrets: those go to the CredentialStore.
class KeyValueStore {
public:
    explicit KeyValueStore(QString name);

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    bool contains(const QString& key) const { return m_data.contains(key); }
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void clear();
    // Writes the store; false when the file could not be written.
    bool flush();

    const QVariantMap& data() const { return m_data; }
    QString filePath() const;

private:
    void load();
    QString m_name;
    QVariantMap m_data;
};

} // namespace zorv
