#pragma once

#include "platform/Result.h"

#include <QByteArray>

namespace zorv {

// An answer to one HTTP request. A request ends with Result<HttpReply>: ok
// for an answer with a 2xx status; a failure with the status as its code
// ("HTTP 404") that keeps the answer, for any other status; a failure with
// code 0 and no answer when the transfer failed (refused address, no
// connection, dropped connection, time-out, certificate refused), its
// message never holding the address's query.
struct HttpReply {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

} // namespace zorv
