#pragma once

#include <QString>
#include <functional>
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

    // The first of "<stem>.<extension>", "<stem> 2.<extension>", ... in the
    // documents folder that is free or that mayReplace accepts; none when
    // the stem leaves the folder or no candidate is left.
    static std::optional<QString> firstFree(const QString& documents, const QString& stem,
                                            const QString& extension,
                                            const std::function<bool(const QString&)>& mayReplace);

    // Whether two paths name the same existing file (links resolved).
    static bool sameFile(const QString& a, const QString& b);
};

} // namespace zorv
