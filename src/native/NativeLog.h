#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.native": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.native.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcNative)

} // namespace zorv
