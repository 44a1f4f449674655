#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <memory>
#include <utility>

namespace zorv {

// The data record of an event: one map shared by the event and every copy
// or clone of it, so that a field set through one is seen through the others.
// Reads as a QVariantMap; taken into a QVariantMap it becomes a copy of its own.
class EventData {
public:
    EventData() : m_d(std::make_shared<QVariantMap>()) {}
    EventData(QVariantMap map) : m_d(std::make_shared<QVariantMap>(std::move(map))) {}
    EventData(std::initializer_list<std::pair<QString, QVariant>> fields)
        : EventData(QVariantMap(fields)) {}
    EventData& operator=(const QVariantMap& map) {
        *m_d = map;
        return *this;
    }

    operator const QVariantMap&() const { return *m_d; }
    const QVariantMap& map() const { return *m_d; }
    QVariantMap& map() { return *m_d; }

    QVariant value(const QString& key, const QVariant& fallback = {}) const {
        return m_d->value(key, fallback);
    }
    bool contains(const QString& key) const { return m_d->contains(key); }
    bool isEmpty() const { return m_d->isEmpty(); }
    qsizetype size() const { return m_d->size(); }
    QStringList keys() const { return m_d->keys(); }
    QVariantMap::iterator insert(const QString& key, const QVariant& value) {
        return m_d->insert(key, value);
    }
    qsizetype remove(const QString& key) { return m_d->remove(key); }
    void clear() { m_d->clear(); }
    QVariant& operator[](const QString& key) { return (*m_d)[key]; }
    QVariant operator[](const QString& key) const { return m_d->value(key); }
    QVariantMap::const_iterator begin() const { return m_d->cbegin(); }
    QVariantMap::const_iterator end() const { return m_d->cend(); }

    // Whether two records are one and the same.
    bool sharedWith(const EventData& other) const { return m_d == other.m_d; }

private:
    std::shared_ptr<QVariantMap> m_d;
};

} // namespace zorv
