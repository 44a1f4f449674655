// Arbitrary bytes as an animation module (".zam") with its path data, parsed
// within the module limits. Looks for memory errors, undefined behaviour,
// hangs and refusals without a message.
#include "FuzzApp.h"
#include "render/module/ModuleDocument.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdint>

using namespace zorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensureApp();
    static QTemporaryDir* folder = new QTemporaryDir();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto parsed = ModuleDocument::parse(bytes, folder->path());
    if (!parsed.ok() && parsed.error().isEmpty())
        fuzz::fail("a module refused without a message");
    return 0;
}
