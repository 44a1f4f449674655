/*
 * Defines the category; QtWarningMsg keeps debug and info messages off by default.
 */
#include "native/NativeLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcNative, "zorv.native", QtWarningMsg)

} // namespace zorv
