/*
 * Defines the document list's log category, with warnings as its default threshold.
 */
#include "doclist/DocListLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcDocList, "zorv.doclist", QtWarningMsg)

} // namespace zorv
