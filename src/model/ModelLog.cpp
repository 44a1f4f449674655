/*
 * Defines the model log category with warnings as its default threshold.
 */
#include "model/ModelLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcModel, "zorv.model", QtWarningMsg)

} // namespace zorv
