/*
 * Holds a map in memory that is read from its JSON file once, at construction, and written back
 * only by flush. The setters change the map alone, so edits not flushed are gone with the object,
 * and two objects of the same name do not see each other's changes.
 */
#include "platform/KeyValueStore.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zorv {

KeyValueStore::KeyValueStore(QString name) : m_name(std::move(name)) {
    // Store names are ours, but keep them to plain file names all the same.
    m_name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    // The file path is built from m_name, so the name has to be cleaned before this call.
    load();
}

QString KeyValueStore::filePath() const {
    return Paths::instance().storageFolder() + QStringLiteral("/") + m_name + QStringLiteral(".kv.json");
}

void KeyValueStore::load() {
    QFile f(filePath());
    // A file that cannot be opened leaves the map empty, as does one that does not parse to a JSON
    // object.
    if (!f.open(QIODevice::ReadOnly))
        return;
    const auto doc = QJsonDocument::fromJson(f.readAll());
    if (doc.isObject())
        m_data = doc.object().toVariantMap();
}

QVariant KeyValueStore::value(const QString& key, const QVariant& fallback) const {
    return m_data.value(key, fallback);
}

void KeyValueStore::setValue(const QString& key, const QVariant& value) { m_data.insert(key, value); }

void KeyValueStore::remove(const QString& key) { m_data.remove(key); }

void KeyValueStore::clear() { m_data.clear(); }

bool KeyValueStore::flush() {
    return AtomicFile::write(
               filePath(),
               QJsonDocument(QJsonObject::fromVariantMap(m_data)).toJson(QJsonDocument::Compact))
        .ok();
}

} // namespace zorv
