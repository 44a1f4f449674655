#pragma once

#include <QString>
#include <QStringList>

namespace zorv::gallery {

// Renders the slide editor's menus and panes, each in its states (toggles on
// and off, tabs, modes, the more-options popup, the graphics chooser, outline
// rows), into PNG sheets in the folder. Returns the files written.
QStringList renderEditor(const QString& folder, double pixelRatio = 2);

} // namespace zorv::gallery
