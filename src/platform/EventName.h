#pragma once

#include <QHashFunctions>
#include <QString>
#include <cstddef>

namespace zorv {

class EventNameTable;

// The name of an event travelling through the EventDispatcher. Names are made
// only by the constant tables (classes deriving from EventNameTable) from
// string literals, so a misspelt name does not compile; a name that arrives at
// run time goes through fromRuntime. It holds the literal's own characters:
// copying, hashing and comparing cost what a QStringLiteral does.
class EventName {
public:
    // A name read from outside (a native module's report code, a test's
    // parameter) rather than from a table.
    static EventName fromRuntime(QString name) { return EventName(std::move(name)); }
    // Literals belong in a table, not at the runtime door.
    template <std::size_t N> static EventName fromRuntime(const char (&)[N]) = delete;
    template <std::size_t N> static EventName fromRuntime(const char16_t (&)[N]) = delete;

    const QString& toString() const { return m_name; }
    // For logs, comparisons and calls that want the plain string.
    operator const QString&() const { return m_name; }

    friend bool operator==(const EventName& a, const EventName& b) { return a.m_name == b.m_name; }
    friend bool operator!=(const EventName& a, const EventName& b) { return !(a == b); }
    friend size_t qHash(const EventName& n, size_t seed = 0) noexcept {
        return qHash(n.m_name, seed);
    }

private:
    friend class EventNameTable;
    explicit EventName(QString name) : m_name(std::move(name)) {}
    QString m_name;
};

// Base of every table of event names: only a table turns a literal into a name.
class EventNameTable {
protected:
    template <std::size_t N> static EventName name(const char16_t (&literal)[N]) {
        static_assert(N > 1, "an event name is not empty");
        return EventName(QString::fromRawData(reinterpret_cast<const QChar*>(literal), N - 1));
    }
};

} // namespace zorv
