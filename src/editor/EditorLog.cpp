/*
 * Defines the logging category that the editor's sources share by declaration.
 */
#include "editor/EditorLog.h"

namespace zorv {

Q_LOGGING_CATEGORY(lcEditor, "zorv.editor", QtWarningMsg)

} // namespace zorv
