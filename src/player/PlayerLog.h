#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.player": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.player.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)

} // namespace zorv
