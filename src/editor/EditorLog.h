#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.editor": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.editor.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcEditor)

} // namespace zorv
