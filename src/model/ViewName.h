#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <cstddef>
#include <optional>

namespace zorv {

class ViewNameTable;

// The name of a view or popup the shell can be asked for (the `screen` of a
// view change request, a name prompt's type). Names are made only by the
// table in Constants from string literals, so a misspelt name does not
// compile; text that arrives at run time becomes a name through find, which
// answers none for a name the app does not know.
class ViewName {
public:
    static std::optional<ViewName> find(const QString& text);
    // Literals belong in the table, not at the runtime door.
    template <std::size_t N> static std::optional<ViewName> find(const char (&)[N]) = delete;
    template <std::size_t N> static std::optional<ViewName> find(const char16_t (&)[N]) = delete;

    // Every name of the table.
    static const QList<ViewName>& all();

    const QString& toString() const { return m_name; }
    // For event data, logs and calls that want the plain string.
    operator const QString&() const { return m_name; }

    friend bool operator==(const ViewName& a, const ViewName& b) { return a.m_name == b.m_name; }
    friend bool operator!=(const ViewName& a, const ViewName& b) { return !(a == b); }
    friend size_t qHash(const ViewName& n, size_t seed = 0) noexcept {
        return qHash(n.m_name, seed);
    }

private:
    friend class ViewNameTable;
    explicit ViewName(QString name) : m_name(std::move(name)) {}
    QString m_name;
};

// Base of the table of view names: only it turns a literal into a name.
class ViewNameTable {
protected:
    template <std::size_t N> static ViewName view(const char16_t (&literal)[N]) {
        static_assert(N > 1, "a view name is not empty");
        return ViewName(QString::fromRawData(reinterpret_cast<const QChar*>(literal), N - 1));
    }
};

} // namespace zorv
