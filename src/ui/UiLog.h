#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.ui": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.ui.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcUi)

} // namespace zorv
