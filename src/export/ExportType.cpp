/*
 * Fills the shared button row with the file formats on offer for one destination.
 */
#include "export/ExportType.h"

#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/EventConstants.h"

namespace zorv {

// The location is compared once, here, and not kept. The zorv button is created either way and
// merely hidden, so button() still finds it.
ExportType::ExportType(const QString& location, QGraphicsItem* parent)
    : ExportButtonRow(
          {{QStringLiteral("zorv"), Constants::STR_EXPORT_TYPE_ZORV,
            QStringLiteral("ico_export_zorv"), location != Constants::STR_EXPORT_LOC_DOCUMENT},
           {QStringLiteral("Pdf"), Constants::STR_EXPORT_TYPE_PDF,
            QStringLiteral("ico_export_pdf")},
           {QStringLiteral("PowerPoint"), Constants::STR_EXPORT_TYPE_PPTX,
            QStringLiteral("ico_export_ppt")}},
          AppScaleValue::INT_PAD_10, EventConstants::EVENT_EXPORT_TYPE_CHANGE,
          QStringLiteral("type"), parent) {}

} // namespace zorv
