#include "export/ZorvExportPopup.h"

#include "export/ZorvExport.h"

namespace zorv {

ZorvExportPopup* ZorvExportPopup::create() {
    return new ZorvExport();
}

bool ZorvExportPopup::isAvailable() {
    return true;
}

} // namespace zorv
