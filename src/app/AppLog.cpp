/*
 * Defines the lcApp logging category with warnings as its default threshold.
 */
#include "app/AppLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcApp, "zorv.app", QtWarningMsg)

} // namespace zorv
