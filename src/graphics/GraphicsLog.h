#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.graphics": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.graphics.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcGraphics)

} // namespace zorv
