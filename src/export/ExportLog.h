#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.export": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.export.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcExport)

} // namespace zorv
