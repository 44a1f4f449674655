#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

class QGraphicsScene;

namespace zorv::gallery {

// Renders the toolkit's widgets, each in its states, into PNG sheets in the
// folder (created when missing), drawn at the given device pixel ratio.
// Returns the files written; the style sheet and fonts are loaded first.
QStringList renderAll(const QString& folder, double pixelRatio = 2);

// Draws the area of the scene over the backdrop colour into a PNG at path;
// returns the path, or nothing when it could not be written.
QString saveScene(QGraphicsScene& scene, const QRectF& area, unsigned backdrop, const QString& path,
                  double pixelRatio);

} // namespace zorv::gallery
