/*
 * Fills the shared button row with the export destinations; layout, taps and dispatch stay in the
 * base class.
 */
#include "export/ExportLocation.h"

#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/EventConstants.h"

namespace zorv {

// The constant in each choice becomes both the button's object name and the event's location
// value. None sets shown, so all three start visible.
ExportLocation::ExportLocation(QGraphicsItem* parent)
    : ExportButtonRow({{QStringLiteral("Local"), Constants::STR_EXPORT_LOC_DOCUMENT,
                        QStringLiteral("ico_export_download")},
                       {QStringLiteral("Mail"), Constants::STR_EXPORT_LOC_MAIL,
                        QStringLiteral("ico_export_mail")},
                       {QStringLiteral("Dropbox"), Constants::STR_EXPORT_LOC_DROPBOX,
                        QStringLiteral("ico_export_dropbox")}},
                      AppScaleValue::INT_PAD_30, EventConstants::EVENT_EXPORT_LOC_CHANGE,
                      QStringLiteral("location"), parent) {}

} // namespace zorv
