#pragma once

#include <QByteArray>
#include <QString>

namespace zorv {

// What one HTTP request ended with. Either an answer arrived (status and
// body), or the transfer failed without a complete answer (refused address,
// no connection, dropped connection, time-out, certificate refused).
struct HttpResult {
    bool transportFailure = false;
    int status = 0;  // the HTTP status of an answer
    QByteArray body; // the answer's body
    QByteArray contentType;
    QString error; // why the transfer failed; never holds the address's query

    bool answered() const { return !transportFailure; }
    bool ok() const { return !transportFailure && status >= 200 && status < 300; }
};

} // namespace zorv
