#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace zorv::test {

// How a loopback server answers an endpoint instead of its usual reply. Each
// server speaks the kinds in its own protocol: a refusal as its own error
// body, a hang answered once let go, a drop as a connection that closes.
struct LoopbackFault {
    enum class Kind { None, Status1, Status2, NotXml, Body, HttpError, Hang, Drop };
    Kind kind = Kind::None;
    QString code;
    QString msg;
    QByteArray body;
    int httpStatus = 500;
    int times = -1; // how many requests it answers; -1: all of them

    // The document server's failure replies: status 1 with a code, status 2.
    static LoopbackFault status1(const QString& code, const QString& msg = {});
    static LoopbackFault status2(const QString& msg);
    // A reply cut off inside the document.
    static LoopbackFault notXml();
    // This body in place of the reply, with the reply's content type.
    static LoopbackFault withBody(const QByteArray& body);
    static LoopbackFault httpError(int status = 500);
    static LoopbackFault hang();
    static LoopbackFault drop();
    LoopbackFault once() const;
};

// The faults a server was told to answer with, per endpoint.
template <class Endpoint> class LoopbackFaults {
public:
    void set(const Endpoint& endpoint, const LoopbackFault& fault) {
        m_faults.insert(endpoint, fault);
    }
    void clear() { m_faults.clear(); }
    // The endpoint's fault while it still answers, counted as one answer.
    std::optional<LoopbackFault> take(const Endpoint& endpoint) {
        const auto it = m_faults.find(endpoint);
        if (it == m_faults.end() || it->times == 0)
            return std::nullopt;
        const LoopbackFault fault = *it;
        if (it->times > 0)
            --it->times;
        return fault;
    }

private:
    QMap<Endpoint, LoopbackFault> m_faults;
};

} // namespace zorv::test
