#pragma once

#include <QStringList>

namespace zorv {

// The app's resource tables: tooltips, labels, notices, diagram library,
// chart catalogue (application folder) and the installed theme list
// (storage folder), read and parsed without whitespace-only text.
class ResourceTables {
public:
    // Reads the six files in order; a missing or unreadable file leaves its
    // field as it was. Returns the files that were not read.
    static QStringList load();
    // The installed theme list in the storage folder.
    static QString themeListFile();
};

} // namespace zorv
