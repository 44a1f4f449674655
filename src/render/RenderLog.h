#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.render": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.render.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcRender)

} // namespace zorv
