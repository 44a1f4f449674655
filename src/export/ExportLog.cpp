/*
 * Holds the single definition behind the category that the header declares.
 */
#include "export/ExportLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcExport, "zorv.export", QtWarningMsg)

} // namespace zorv
