#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace zorv {

// Puts a whole file in place at once: written beside the target, synced to
// disk and renamed over it, so a failed write leaves the previous file as it
// was and never a broken one. The folder must exist. A failure says
// "Cannot write <name>: <why>", the name being the file's native path unless
// the caller gives another ("the package /a/b.zorv").
class AtomicFile {
public:
    static Result<void> write(const QString& path, const QByteArray& bytes,
                              const QString& name = {});

    // For content made in pieces. produce hands each piece to put, which is
    // false once a write failed; produce answers an empty text when all went
    // well, otherwise why it stopped, and the file is abandoned.
    using Put = std::function<bool(const char* data, qint64 size)>;
    static Result<void> write(const QString& path,
                              const std::function<QString(const Put&)>& produce,
                              const QString& name = {});

    // The bytes of `from` over `to`, whole or not at all.
    static Result<void> copy(const QString& from, const QString& to, const QString& name = {});

    // For a writer that writes a file by its name itself (the PDF and zip
    // libraries): a new empty file beside `path` for it to fill, then
    // replace() puts it over `path`; whoever gives up on it removes it.
    static Result<QString> reserveBeside(const QString& path, const QString& name = {});
    // The complete file `written`, beside `path`, synced and renamed over it
    // with the rights of the file it replaces. On failure `written` is
    // removed and `path` stays as it was.
    static Result<void> replace(const QString& written, const QString& path,
                                const QString& name = {});
};

} // namespace zorv
