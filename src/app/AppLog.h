#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.app": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.app.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcApp)

} // namespace zorv
