#pragma once

#include <QString>
#include <optional>

namespace zorv {

// Where a presentation goes in the documents folder when it is saved there.
class LocalPackageName {
public:
    // The name with every character a file name cannot hold on the systems
    // the app runs on ("/", "\", ":", "*", "?", quotes, angle brackets, "|",
    // control characters) replaced by "-", without leading dots and without
    // blanks or dots at either end; "Untitled" when nothing is left.
    static QString fileSafe(const QString& name);

    // The server id the package's "docInfo.xml" names, or empty (no package,
    // no such part, or one that cannot be read).
    static QString serverIdOf(const QString& packageFile);

    // The package in the documents folder that holds server presentation
    // docId (by its "docInfo.xml"), whatever its name; empty when none does.
    static QString findByServerId(const QString& documents, const QString& docId,
                                  const QString& extension);

    // The package for an offline save of server presentation docId named
    // name: "<safe name>.<extension>" when that file is free or holds this
    // very presentation, else the first of "<safe name> 2", "<safe name> 3",
    // ... that is. Never an unrelated package.
    static std::optional<QString> forServerPresentation(const QString& documents,
                                                        const QString& name, const QString& docId,
                                                        const QString& extension);
};

} // namespace zorv
