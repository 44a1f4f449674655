/*
 * Defines the log category, with warnings as its lowest default level.
 */
#include "platform/PlatformLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcPlatform, "zorv.platform", QtWarningMsg)

} // namespace zorv
