/*
 * Defines the lcThemes logging category, enabled from warning level upwards by default.
 */
#include "themes/ThemesLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcThemes, "zorv.themes", QtWarningMsg)

} // namespace zorv
