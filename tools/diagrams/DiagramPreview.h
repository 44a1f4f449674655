#pragma once

#include <QDomElement>
#include <QImage>

// A review picture of one library entry: its design colours, the edit style
// with the first presenting step shown, and a dark theme.
QImage renderDiagramPreview(const QDomElement& entry);
