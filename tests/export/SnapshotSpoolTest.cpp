/*
 * Checks that a spool appends snapshots to one file, finds each again by its span and removes the
 * file when it is destroyed, and that it reports why no file could be made.
 */
#include "export/SnapshotSpool.h"

#include "export/ExportTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zorv;
using namespace zorv::test;

namespace {

TEST(SnapshotSpool, KeepsEachSnapshotInItsFileAndReadsItBack) {
    QTemporaryDir dir;
    QString file;
    {
        SnapshotSpool spool(dir.path());
        ASSERT_TRUE(spool.ok()) << qPrintable(spool.error());
        // The name is kept outside the inner scope because the last check needs it after the spool
        // is gone.
        file = spool.fileName();
        EXPECT_EQ(QFileInfo(file).path(), dir.path());
        // The single byte in the middle gives the neighbours different sizes, so a wrong offset or
        // length shows up when they are read back.
        const QList<QByteArray> shots = {snapshotJpeg(0), QByteArray("x"), snapshotJpeg(1)};
        for (const QByteArray& shot : shots)
            ASSERT_TRUE(spool.append(shot));
        ASSERT_EQ(spool.count(), 3);
        EXPECT_EQ(spool.bytes(), shots[0].size() + shots[1].size() + shots[2].size());
        EXPECT_EQ(QFileInfo(file).size(), spool.bytes());
        // Read back in any order, each from its own span.
        for (int i : {2, 0, 1}) {
            EXPECT_EQ(spool.read(i), shots[i]) << "snapshot " << i;
            EXPECT_EQ(spool.span(i).size, shots[i].size());
        }
        EXPECT_EQ(spool.span(1).offset, shots[0].size());
    }
    EXPECT_FALSE(QFileInfo::exists(file)) << "the file goes with the spool";
}

TEST(SnapshotSpool, AFolderThatTakesNoFileRefusesEverySnapshotWithTheReason) {
    QTemporaryDir dir;
    SnapshotSpool spool(dir.filePath(QStringLiteral("no/such/folder")));
    EXPECT_FALSE(spool.ok());
    EXPECT_TRUE(spool.error().contains(QLatin1String("folder"))) << qPrintable(spool.error());
    EXPECT_FALSE(spool.append(snapshotJpeg(0)));
    EXPECT_EQ(spool.count(), 0);
}

} // namespace
