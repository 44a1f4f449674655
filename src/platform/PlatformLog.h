#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.platform": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.platform.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

} // namespace zorv
