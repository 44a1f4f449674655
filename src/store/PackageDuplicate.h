#pragma once

#include "platform/Result.h"

#include <QString>

namespace zorv {

// A copy of a presentation package that is a presentation of its own: the
// parts that tie a package to a presentation on the server (its details and
// the record of the pictures the server holds) are left out, so that saving
// the copy never writes over the original on the server.
class PackageDuplicate {
public:
    // Writes the copy of from to to, which must not exist yet; returns to.
    static Result<QString> make(const QString& from, const QString& to);
};

} // namespace zorv
