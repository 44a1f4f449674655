/*
 * Defines the log category once, with info messages off by default too.
 */
#include "graphics/GraphicsLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcGraphics, "zorv.graphics", QtWarningMsg)

} // namespace zorv
