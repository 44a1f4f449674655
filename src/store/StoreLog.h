#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.store": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.store.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcStore)

} // namespace zorv
