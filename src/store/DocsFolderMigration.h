#pragma once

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
    struct Outcome {
        QStringList moved; // names in the documents folder
        QStringList kept;  // identical copies left in docs/
        QString error;     // the error that ended the moving
    };

    static Outcome run(const QString& storageFolder, const QString& documentsFolder,
                       const QStringList& extensions);
};

} // namespace zorv
