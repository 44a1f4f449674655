#pragma once

#include <QString>

namespace zorv {

// The file a writer that writes files itself (the PDF and PPTX writers) fills
// for an export: a new file beside the target, renamed over it in one step
// once complete, so a failed export never leaves a broken file or destroys
// the previous copy.
class ExportOutput {
public:
    // A new empty file beside `path` (empty, with the reason, when none can
    // be made there).
    static QString reserveBeside(const QString& path, QString* error = nullptr);
    // The written file renamed over `path`; on failure it is removed.
    static bool replace(const QString& written, const QString& path, QString* error = nullptr);
};

} // namespace zorv
