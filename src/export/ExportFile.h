#pragma once

#include <QByteArray>
#include <QString>

namespace zorv {

// Puts an exported file on disk: written to a temporary file beside the
// target and renamed over it, so a failed write never leaves a broken file
// or destroys the previous copy.
class ExportFile {
public:
    static bool save(const QString& path, const QByteArray& bytes, QString* error = nullptr);
};

} // namespace zorv
