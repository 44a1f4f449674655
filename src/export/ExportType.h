#pragma once

#include "export/ExportButtonRow.h"

namespace zorv {

// The type row for a location: zorv (not for the documents folder), Pdf,
// PowerPoint. A tap dispatches "exportTypeChange" {type}.
class ExportType : public ExportButtonRow {
    Q_OBJECT
public:
    explicit ExportType(const QString& location, QGraphicsItem* parent = nullptr);
};

} // namespace zorv
