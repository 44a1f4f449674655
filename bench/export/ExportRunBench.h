#pragma once

#include <QString>

namespace zorv::bench {

// Folders under `folder`, the source tree's resources and the hand-driven
// clock for the export run benchmarks.
void prepareExportRun(const QString& folder);

} // namespace zorv::bench
