#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

namespace zorv {

// Moves the packages an older version left in the storage folder's "docs/"
// into the documents folder. A package of the same name already there is
// never replaced: an identical copy stays in "docs/", a different one moves
// under a free name ("Plan (2).zorv"). The first error ends the moving; what
// was moved stays moved; "docs/" itself stays.
class DocsFolderMigration {
public:
    struct Moves {
        QStringList moved; // names in the documents folder
        QStringList kept;  // identical copies left in docs/
    };

    // A failure holds the error that ended the moving and what was done before it.
    static Result<Moves> run(const QString& storageFolder, const QString& documentsFolder,
                             const QStringList& extensions);
};

} // namespace zorv
