#pragma once

#include <QString>
#include <utility>

namespace zorv {

// What an operation ended with: a value, or a failure with a message the
// caller can show or log (and a code where the source has one, such as an
// HTTP status). A success may carry no value (a missing file, a refused
// name: nothing to do, not a failure). A failure may keep what there was
// (an error page's answer, the part done before the error).
template <typename T> class Result;

template <> class Result<void> {
public:
    Result() = default; // success

    static Result fail(QString message, int code = 0) {
        Result r;
        r.m_failed = true;
        r.m_error = std::move(message);
        r.m_code = code;
        return r;
    }

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    const QString& error() const { return m_error; } // empty on success
    int code() const { return m_code; }              // 0 when the source gives none

private:
    bool m_failed = false;
    QString m_error;
    int m_code = 0;
};

template <typename T> class Result {
public:
    Result() = default; // a success without a value

    static Result of(T value) {
        Result r;
        r.m_value = std::move(value);
        r.m_hasValue = true;
        return r;
    }
    static Result none() { return Result(); }
    static Result fail(QString message, int code = 0) {
        Result r;
        r.m_status = Result<void>::fail(std::move(message), code);
        return r;
    }
    static Result failKeeping(T partial, QString message, int code = 0) {
        Result r = of(std::move(partial));
        r.m_status = Result<void>::fail(std::move(message), code);
        return r;
    }

    bool ok() const { return m_status.ok(); }
    bool failed() const { return m_status.failed(); }
    bool hasValue() const { return m_hasValue; }
    // Without a value, a default one, never undefined.
    const T& value() const& { return m_value; }
    T& value() & { return m_value; }
    T value() && { return std::move(m_value); }
    const T* operator->() const { return &m_value; }
    T* operator->() { return &m_value; }
    const T& operator*() const& { return m_value; }
    T& operator*() & { return m_value; }

    const QString& error() const { return m_status.error(); }
    int code() const { return m_status.code(); }

private:
    Result<void> m_status;
    T m_value{};
    bool m_hasValue = false;
};

} // namespace zorv
