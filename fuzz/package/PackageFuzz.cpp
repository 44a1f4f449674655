// Arbitrary bytes as a presentation package: unpacked into a working folder,
// every XML part parsed, and a package that unpacked is packed and unpacked
// again. Aborts when anything lands outside the working folder, a staging
// folder is left behind, or a package we wrote does not read back.
#include "platform/Xml.h"
#include "store/package/PackageZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace zorv;

namespace {

void fail(const char* why, const QString& detail) {
    std::fprintf(stderr, "fuzz_package: %s: %s\n", why, qPrintable(detail));
    std::abort();
}

QStringList topLevel(const QString& root) {
    return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* root = new QTemporaryDir();
    const QString work = root->path() + QStringLiteral("/veskTemp");
    const QString again = root->path() + QStringLiteral("/again");
    // Small limits keep each run quick; the checks are the same.
    const PackageLimits limits{500, 8 << 20};

    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto unpacked = PackageZip::unpackBytes(bytes, work, limits);
    if (unpacked.failed() && unpacked.error().isEmpty())
        fail("failure without a message", QString());

    const QStringList top = topLevel(root->path());
    if (!(top.isEmpty() || top == QStringList{QStringLiteral("veskTemp")}))
        fail("something outside the working folder", top.join(QLatin1Char(',')));

    if (unpacked.hasValue()) {
        QDirIterator it(work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".xml"))) {
                QFile f(path);
                if (f.open(QIODevice::ReadOnly))
                    (void)Xml::parse(f.readAll());
            }
        }
        const auto repacked = PackageZip::pack(work);
        if (!repacked.hasValue())
            fail("cannot repack", repacked.error());
        const auto back = PackageZip::unpackBytes(repacked.value(), again);
        if (!back.hasValue())
            fail("our own package does not unpack", back.error());
        if (!back.value().skipped.isEmpty())
            fail("our own package has names that leave the folder", back.value().skipped.join(','));
    }
    QDir(work).removeRecursively();
    QDir(again).removeRecursively();
    return 0;
}
