#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace zorv {

// The outcome of a file or package operation. Three cases: a value; nothing
// (a missing file, a refused name: not a failure); or a failure with a message
// the caller can show or log.
template <typename T> struct PackageResult {
    std::optional<T> value;
    QString error;

    bool ok() const { return error.isEmpty(); }
    bool failed() const { return !error.isEmpty(); }
    bool hasValue() const { return ok() && value.has_value(); }

    static PackageResult of(T v) { return PackageResult{std::move(v), {}}; }
    static PackageResult none() { return PackageResult{}; }
    static PackageResult fail(QString message) {
        return PackageResult{std::nullopt, std::move(message)};
    }
};

} // namespace zorv
