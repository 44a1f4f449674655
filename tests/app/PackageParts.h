#pragma once

// A package made on disk from its parts, for tests that need packages of
// their own (names, pictures, server details).
#include "store/package/PackageZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zorv::test {

// parts: the path of each part in the package and its bytes.
inline ::testing::AssertionResult packParts(const QString& file,
                                            const QMap<QString, QByteArray>& parts) {
    QTemporaryDir dir;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        const QString path = dir.path() + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    const auto packed = PackageZip::packToFile(dir.path(), file);
    if (!packed.ok())
        return ::testing::AssertionFailure() << packed.error().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace zorv::test
