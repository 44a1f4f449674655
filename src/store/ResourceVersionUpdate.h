#pragma once

#include "platform/Result.h"

#include <QDomDocument>
#include <QString>

namespace zorv {

// Refreshes the theme resources in the storage folder from the app
// package's "projectResources" when "appInfo.xml" is missing or records
// another resource version. The version is recorded first, so a copy that
// fails is not tried again at the next start.
//
// The copy merges: files of the app package replace their copies, a theme
// folder of the app package replaces its copy whole, and everything else in
// the storage copy stays - downloaded theme folders, and their entries in
// "ThemeList.xml", which are carried over into the package's new list.
class ResourceVersionUpdate {
public:
    // Whether the resources were copied; a failure's message is for the
    // trace line.
    static Result<bool> run(const QString& appFolder, const QString& storageFolder,
                            const QString& version);

    // The app package's theme list with the entries of the installed list
    // that it lacks (by id) put at the head of their category.
    static QDomDocument mergeThemeLists(const QDomDocument& packaged,
                                        const QDomDocument& installed);

    // Copies projectResources as described above.
    static QString mergeCopy(const QString& source, const QString& target);
};

} // namespace zorv
