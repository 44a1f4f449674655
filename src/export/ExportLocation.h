#pragma once

#include "export/ExportButtonRow.h"

namespace zorv {

// The location row: Local, Mail, Dropbox. A tap dispatches
// "exportLocationChange" {location}.
class ExportLocation : public ExportButtonRow {
    Q_OBJECT
public:
    explicit ExportLocation(QGraphicsItem* parent = nullptr);
};

} // namespace zorv
