#pragma once

#include <QString>
#include <QStringList>

namespace zorv::gallery {

// Renders the toolkit's widgets, each in its states, into PNG sheets in the
// folder (created when missing), drawn at the given device pixel ratio.
// Returns the files written; the style sheet and fonts are loaded first.
QStringList renderAll(const QString& folder, double pixelRatio = 2);

} // namespace zorv::gallery
