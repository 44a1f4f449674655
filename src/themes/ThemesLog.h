#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.themes": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.themes.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcThemes)

} // namespace zorv
