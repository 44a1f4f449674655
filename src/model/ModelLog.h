#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.model": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.model.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcModel)

} // namespace zorv
