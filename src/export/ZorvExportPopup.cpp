/*
 * Builds the concrete export popup, so callers need only the abstract type.
 */
#include "export/ZorvExportPopup.h"

#include "export/ZorvExport.h"

namespace zorv {

std::unique_ptr<ZorvExportPopup> ZorvExportPopup::create() {
    return std::make_unique<ZorvExport>();
}

bool ZorvExportPopup::isAvailable() {
    return true;
}

} // namespace zorv
