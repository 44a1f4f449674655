/*
 * Defines the category once for all users of the header.
 */
#include "render/RenderLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcRender, "zorv.render", QtWarningMsg)

} // namespace zorv
