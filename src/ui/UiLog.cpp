#include "ui/UiLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcUi, "zorv.ui", QtWarningMsg)

} // namespace zorv
