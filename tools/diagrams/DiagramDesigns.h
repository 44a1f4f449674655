#pragma once

#include <QDomDocument>

// The 19 diagrams of the library, as one nondatachart document.
QDomDocument buildDiagramLibrary();
