#pragma once

#include "platform/Result.h"
#include "store/package/PackageZip.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomNode>
#include <QString>
#include <variant>

namespace zorv {

// The file operations the whole app uses. All synchronous; failures come back
// in the result, never as exceptions. Missing folders are created, and a name
// that would leave the folder it is given under is refused (nothing written,
// nothing returned, not a failure).
class AIRWebUtils {
public:
    // What writeFileToDisk writes: nothing, bytes as they are, or an XML tree
    // as its compact UTF-8 text without a declaration.
    using FileData = std::variant<std::monostate, QByteArray, QDomNode>;

    // The whole file as UTF-8 text; nothing when the file does not exist.
    static Result<QString> readFile(const QString& file);
    static Result<QByteArray> readBytes(const QString& file);
    // The whole file parsed as XML (white-space-only text dropped unless told
    // otherwise); nothing when the file does not exist; text that is not
    // well-formed fails with the parser's message.
    static Result<QDomDocument> readXMLFile(const QString& file, bool ignoreWhitespace = true);

    // Writes one file under folder; name may hold folder parts. A name ending
    // in "/" only creates that folder and returns nothing. Without data,
    // nothing is written and the file is returned all the same. A replaced
    // file is swapped in only once the new one is complete.
    static Result<QString> writeFileToDisk(const QString& folder, const QString& name,
                                           const FileData& data = {});

    // The zip of a folder tree (see PackageZip for the form).
    static Result<QByteArray> doFileZip(const QString& folder);
    // Unpacks a package into a folder; a broken package leaves it as it was.
    static Result<PackageZip::Unpacked> doFileUnzip(const QString& zipFile, const QString& folder);
    // Packs a folder into a package file, replacing it only when complete.
    static Result<QString> writePackage(const QString& folder, const QString& packageFile);

    // Deletes the folder with all its contents and creates it empty.
    static Result<QString> resetFolder(const QString& folder);
};

} // namespace zorv
