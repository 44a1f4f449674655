#pragma once

#include <QLoggingCategory>

namespace zorv {

// The log of this library, "zorv.doclist": warnings show, debug lines only when
// turned on (QT_LOGGING_RULES="zorv.doclist.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcDocList)

} // namespace zorv
