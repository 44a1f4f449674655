/*
 * Defines the store's logging category, with warnings as its default threshold.
 */
#include "store/StoreLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcStore, "zorv.store", QtWarningMsg)

} // namespace zorv
